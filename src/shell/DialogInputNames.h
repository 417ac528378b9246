#pragma once
// The inputs of a dialog of the system's (the file dialog, the print dialog) that it left
// without a name for a reader: a drop-down list, spin box, edit box or list whose caption is a
// label beside it that is not attached to it ("Look in:", "Files of type:"). Such an input is
// named by that label's text as it shows, as a caption names an input of a screen; the few
// that stand without any caption (the page setup's units) by a name of their own.
class QWidget;

namespace ovix::shell {

// Names `input` by the label before it in its row of the dialog's layout (a grid's row, a
// form's row, or the line of a box layout, looked for outward through the layouts that hold
// it), when it has no name of its own and no label is attached to it; an uncaptioned one of
// the system's dialogs by its name. Nothing for an input of the main window (the screens name
// their inputs) or one that is not of those kinds.
void NameInputByItsLabel(QWidget* input);

}  // namespace ovix::shell
