// The registration forms of the Medicare branch of the pre-fill wizard: the first-time
// lodger (6313) and the prior lodger (6314) prove their identity to the Fiscora and receive
// the password for the Medicare statement. They work as the lodgment's registration forms
// (RegistrationForms.h) do; the first-time form adds a note on the statement, the prior
// lodger form takes its texts as tab stops, and both name some controls their own way and
// hold their boxes to fewer characters.
#include "lodgment/screens/RegistrationForms.h"
#include "shell/ScreenCatalogue.h"

namespace ovix::shell {

namespace medicareidentityforms_cpp {

using registrationforms::kNameChars;
using registrationforms::TLodgeScrD;
using registrationforms::TLodgeScrE;

// Letters, digits, the blank and every printable sign but ~ ^ * + < >.
constexpr const char* kEmailChars = R"([ !"#$%&'(),\-./0-9:;=?@A-Z\[\\\]_`a-z{|}]*)";

void AllowOnly(QLineEdit* edit, const char* pattern) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Each word of the box starts with a capital letter.
void CapitaliseWords(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
      if (i == 0 || out[i - 1] == QChar(' ')) out[i] = out[i].toUpper();
    }
    if (out == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(out);
    edit->setCursorPosition(cursor);
  });
}

// Names a label of the form, moving a label that its creation order named the same out of
// the way.
void NameLabel(TChildForm* form, TTextLbl* label, const char* name) {
  for (TTextLbl* other : form->TextLabels()) {
    if (other != label && other->objectName() == name) other->setObjectName(QString(name) + "Heading");
  }
  label->setObjectName(name);
}

class THICLodgeScrD : public TLodgeScrD {
 public:
  explicit THICLodgeScrD(QWidget* owner) : TLodgeScrD(owner) {
    NameLabel(this, ConnectingText, "TextLbl1");
    TScreenBuilder b(this);
    b.at(10, FormBottom + 6);
    TextLbl5 = b.note(tlkAttention,
                      {"<s1>Once the Fiscora has checked these details, it gives you a password with which Ovix "
                       "downloads your Medicare financial tax statement."});
    NameLabel(this, TextLbl5, "TextLbl5");
    AllowOnly(edEmail, kEmailChars);
    CapitaliseWords(edFamily);
  }
  void FormShow() override {
    TLodgeScrD::FormShow();
    TextLbl5->SetCurrentSection(1);
    TextLbl5->show();
  }
  TTextLbl* TextLbl5 = nullptr;
};

class THICLodgeScrE : public TLodgeScrE {
 public:
  explicit THICLodgeScrE(QWidget* owner) : TLodgeScrE(owner) {
    edCfmGiven->setObjectName("edCfmName");
    DateComboBox1->setObjectName("DateComboBox");
    MthComboBox1->setObjectName("MonthComboBox");
    Button1->setObjectName("PostalAddressDetailsButton");
    ConnectingText->setObjectName("ConnectToInternetTextLbl");
    AllowOnly(edName, kNameChars);
    AllowOnly(edCfmGiven, kNameChars);
    AllowOnly(edEmail, kEmailChars);
    SetAutoTabOrder(false);
  }
  void FormShow() override {
    TLodgeScrE::FormShow();
    // The form's texts are read in turn with its boxes, whether or not the screen reader
    // mode is on.
    for (TTextLbl* label : TextLabels()) label->setFocusPolicy(Qt::StrongFocus);
  }
};

}  // namespace medicareidentityforms_cpp

void RegisterMedicareIdentityForms() {
  using namespace medicareidentityforms_cpp;
  RegisterScreenClass("THICLodgeScrD", [](QWidget* owner) { return CreateScreen<THICLodgeScrD>(owner, "THICLodgeScrD"); });
  RegisterScreenClass("THICLodgeScrE", [](QWidget* owner) { return CreateScreen<THICLodgeScrE>(owner, "THICLodgeScrE"); });
}

}  // namespace ovix::shell
