// The format catalogue, the clip size limit, and the delayed rendering of the clip that the
// program last put on the clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Win32Types.h"

class CFormats;

inline constexpr const char* kUnknownFormatName = "<unbekannt>";

std::string GetFormatName(std::uint32_t id);
bool IsStandardFormat(std::uint32_t id);

// A size n is storable when n >= 1 and MaxClipSize is 0 or n <= MaxClipSize.
bool IsClipSizeAllowed(std::int64_t size);

// "DIB" and "Bitmap" are, on this platform, the program's own decoding of a picture whose file
// the clip keeps as well: a PNG of a few hundred kilobytes decodes to gigabytes. Each of them is
// written only up to this size (the DIB of 8192 × 8192 pixels); the picture's own format is
// always written.
inline constexpr std::int64_t kMaxDecodedPictureSize = 40 + (std::int64_t{256} << 20);
// False for a "DIB" or "Bitmap" beyond kMaxDecodedPictureSize; true for any other.
bool IsDecodedPictureSizeAllowed(std::uint32_t id, std::int64_t size);

// size bytes from address as 8-bit (Windows-1252) characters, returned as UTF-8; zero bytes
// are kept. maxLength > 0 limits the number of bytes taken.
std::string GetTextFromMemory(const void* address, std::int64_t size, std::int64_t maxLength);
// size bytes from address as UTF-16 (little-endian, the "Unicode" format), returned as UTF-8, up
// to the first zero character. maxLength > 0 limits the number of characters taken; a character
// outside the BMP (two units) is one character and never cut in half.
std::string GetUnicodeTextFromMemory(const void* address, std::int64_t size, std::int64_t maxLength);

// The records and the clip file of the clip last put on the clipboard (set by the main window's
// PrepareClipboard).
extern std::shared_ptr<CFormats> gRenderFormats;
extern std::string gRenderFile;

// Serves the platform's render request for format id: loads that one record from gRenderFile
// and places it into the clipboard that the requester holds open.
void RenderFormat(platform::UINT id);
// While mainWindow owns the clipboard, has every format still announced without data rendered.
void RenderAllFormats(platform::HWND mainWindow);

// Number of record data loads from clip files since start (LoadDataFromFile calls that reached
// the file); lets diagnosis and tests see how many records a paste really read.
std::uint64_t ClipDataLoadCount();
void NoteClipDataLoad(); // called by the record reader
