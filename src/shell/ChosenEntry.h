#pragma once
// The entry a list or tree of the window stands on (the navigator's topic of the screen shown,
// the worksheet shown in the worksheet list beside the screens) is the view's selection. It is
// the view's current entry, the one a screen reader hears as the focus and the arrow keys move
// from, only while the view holds the keyboard: a view the user is not in, or that does not
// show, reports no entry focused. (Qt's own interface reports a view's current entry focused
// whether the view holds the keyboard or shows at all, and a reader that looks for the focus by
// walking the window, as Orca does as it starts and for its where-am-I, found the entry of a
// list hidden beside another screen.)
#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace ovix::shell {

// Makes `view` one whose current entry follows the keyboard: the chosen entry becomes current
// as the keys take the view (a click makes the entry under the mouse current itself), and none
// is current once the view has lost the keyboard. The entry chosen stays the same: the view
// sends no signal of a new current entry for it.
void CurrentEntryFollowsKeyboard(QAbstractItemView* view);

// Chooses the entry at `index` (none when invalid): it is selected alone, and current while
// the view holds the keyboard.
void ChooseEntry(QAbstractItemView* view, const QModelIndex& index);

// The entry chosen (the first selected), invalid when none is.
QModelIndex ChosenEntry(const QAbstractItemView* view);

// Enter and the space bar on `view` (without Ctrl or Alt) open the entry the keys landed on,
// as a click or double-click does: `open` is given the chosen entry (invalid when none is), and
// the key goes no further.
void OpenChosenEntryByKey(QAbstractItemView* view, std::function<void(const QModelIndex&)> open);

}  // namespace ovix::shell
