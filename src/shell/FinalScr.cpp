/*
 * Builds a named widget that starts hidden.
 */
#include "shell/FinalScr.h"

namespace ovix::shell {

TFinalScr::TFinalScr(QWidget* parent) : QWidget(parent) {
  setObjectName("FinalScr");
  // Hidden explicitly, it stays hidden when its parent shows.
  hide();
}

}  // namespace ovix::shell
