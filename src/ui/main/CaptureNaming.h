// How a capture names and dates its clip. A clip file found after a crash, which no tree names,
// is named and dated the same way from what it holds.
#pragma once

#include <string>

// The format set's name for content that set `set` of the table matches; for content of no set
// (set < 1), the name of unknown content (UnknownSet).
bool IsKnownFormatSet(int set);
std::string FormatSetClipName(int set);
// The clip file's last-modified time in the program's date and time form (now, when the file
// cannot be asked).
std::string ClipFileTimeText(const std::string& file);
// The text of a "Text" record, as it names a clip: up to its first zero character.
std::string TextBeforeZero(const std::string& text);
// The name: the text of the "Unicode" record, else that of the "Text" record, else the one of
// the format set (or of unknown content). Texts are given only where NewTextMode asks for them.
std::string CaptureClipName(const std::string& setName, const std::string& unicodeText, const std::string& text);
