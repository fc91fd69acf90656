// Texts from outside the program — format names, clip names and text, file names, window
// titles — as Qt shows them unchanged. Qt takes a tool tip (and a label or message box of
// automatic format) for rich text when its first line looks like markup, and rich text may name
// files that Qt opens on the window's thread; a menu entry takes "&" for a mnemonic and a tab
// for its shortcut column. Labels and message boxes that show such a text are of plain format.
#pragma once

#include <QString>

namespace platform
{

// Rich text that shows text as it is: nothing taken for markup, blanks and line ends kept.
QString RichTextOf(const QString& text);
// A tool tip that shows text as it is; a text Qt shows plain anyway stays as it is.
QString PlainToolTip(const QString& text);
// A menu entry that shows text as it is.
QString PlainMenuText(const QString& text);

} // namespace platform
