#pragma once
// The final screen: a second form of the application, created at start-up.
#include <QWidget>

namespace ovix::shell {

class TFinalScr : public QWidget {
 public:
  explicit TFinalScr(QWidget* parent = nullptr);
};

}  // namespace ovix::shell
