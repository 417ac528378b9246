#pragma once
// What the depreciation and pool screens share: the worksheet group a screen serves
// (DepreciationWorksheet) and the captions that follow from it, the boxes the screens
// work out themselves, the light yellow of the boxes still to be completed, the Yes/No
// pairs kept in two check fields, and the year tags of their texts.
#include <functional>
#include <initializer_list>
#include <string>

#include "shell/ChildForm.h"

class QCheckBox;
class QPalette;
class QWidget;

namespace ovix::shell {

class TTaxEdit;
class TTextLbl;

// The caption of item 14's screens, which every depreciation screen of section 17 takes.
constexpr const char* BusinessItemCaption = "14 - Income - Net Income or Loss from Business";

// The caption of a depreciation screen: the business caption in section 17, else the
// caption of its worksheet group (`work`: D5's, `business`: kinds 11 and 12, `rental`:
// kinds 180 to 199, `other`: any other kind).
struct TKindCaptions {
  const char* work;
  const char* primary;
  const char* nonPrimary;
  const char* other;
  const char* rental;
};
std::string DepreciationCaption(int kind, const TKindCaptions& captions);

// Gives a control a palette, passing over one it already has (setting a palette works out
// the control's inherited palette again, and the refreshes set the same one over and over).
void ApplyPalette(QWidget* control, const QPalette& palette);

// A box the screen works out: read-only, in the colour of computed amounts.
void ShowAsComputed(TTaxEdit* box);
// A box the user may type in again, in the window colour.
void ShowAsEditable(TTaxEdit* box);
// Paints a control light yellow (still to be completed) or in the window colour.
void Highlight(QWidget* control, bool yellow);

// Two check fields that answer one question: ticking one unticks the other.
void PairChecks(QCheckBox* yes, QCheckBox* no, std::function<void()> changed = {});

// Reloads the bound controls of the screen from their fields, except the box with the
// focus while its field still holds what it shows (so that typing is not disturbed).
void ReloadControls(TChildForm* form);

// Label tag 99997 shows `tag99997`; other value tags show their field's text (the years
// 99998 and 99999 as on every label).
void InstallYearTags(TTextLbl* label, const std::string& tag99997 = "");

}  // namespace ovix::shell
