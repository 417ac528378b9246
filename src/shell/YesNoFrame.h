#pragma once
// A Yes/No answer placed once per question and bound to a field: 0 neither box ticked,
// 1 Yes, 2 No. At most one box is ticked; clicking the ticked box clears it.
#include <QWidget>
#include <functional>

class QCheckBox;

namespace ovix::shell {

class TYesNoFrame : public QWidget {
 public:
  explicit TYesNoFrame(QWidget* parent = nullptr);

  int GetState() const;
  void SetState(int value);
  void Clear();
  bool IsYesChecked() const;
  bool IsNoChecked() const;
  void SetYesChecked(bool value);
  void SetNoChecked(bool value);
  void SetOnChange(std::function<void(QObject*)> handler) { OnChange_ = std::move(handler); }

  void YesCheckBoxClick();
  void NoCheckBoxClick();

  QCheckBox* YesCheckBox = nullptr;
  QCheckBox* NoCheckBox = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void FireChange();
  std::function<void(QObject*)> OnChange_;
  bool yesGuard_ = false;
  bool noGuard_ = false;
};

}  // namespace ovix::shell
