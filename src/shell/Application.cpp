/*
 * Shows one empty titled window and runs Qt's event loop; the loop's exit code is the result.
 */
#include "shell/Application.h"

#include <QApplication>
#include <QMainWindow>

namespace ovix::shell {

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ovix 2007");
  QMainWindow window;
  window.setWindowTitle("Ovix 2007");
  window.show();
  return app.exec();
}

}  // namespace ovix::shell
