// Which records of a clipboard snapshot a capture writes to the clip file.
#pragma once

#include <string>

class CFormat;
class CFormats;

// The matched set's save mark (set 1 or more), or for content of no set the option UnknownFormats.
bool IsFormatSaved(int set, const std::string& formatName);

// IsFormatSaved, and the "Unicode" record besides wherever that keeps "Text" but Windows-1252
// cannot hold the text exactly: "Text" alone would turn every character it lacks into "?". A
// text that Windows-1252 holds is stored as the marks say. Reads the Unicode text from the open
// clipboard, and only for a "Unicode" record the marks leave out.
bool IsRecordSaved(const CFormats& snapshot, int set, const CFormat& record);
