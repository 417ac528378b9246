#pragma once
// A list of files on a screen, each entry a whole path: drawn with the file's name first and
// its folder after it, the folder shortened in the middle to what the list's width leaves, so
// that files in long folders, and files of one name in different folders, can be told apart
// at a glance. The entry's text stays the whole path: what is chosen, what a screen reader
// reads, and the tooltip of the entry the mouse rests on.
class QAbstractItemView;
class QFontMetrics;
class QString;

namespace ovix::shell {

// Draws the entries of `view` (a list, or a tree of one column whose entries stand at its
// side) so, from now on, without a scroll bar to the side.
void ListFilesByName(QAbstractItemView* view);

// An entry as it is drawn in `width` pixels of `metrics`: "name - folder", the folder
// shortened in the middle (the name too when it alone does not fit).
QString FileByName(const QString& path, const QFontMetrics& metrics, int width);

}  // namespace ovix::shell
