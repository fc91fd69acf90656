// Text inside the program is UTF-8. Every 8-bit text in a file and the data of "Text" is
// Windows-1252; "OemText" is code page 850. Characters a code page lacks become "?".
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp850(std::string_view utf8);
std::string Cp850ToUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8); // invalid sequences become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);
// One code point appended in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// Whether the text survives the way through Windows-1252 unchanged: no character becomes "?".
bool Windows1252HoldsExactly(std::string_view utf8);

} // namespace platform
