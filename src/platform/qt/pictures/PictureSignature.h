// The leading bytes every file of a picture format starts with. A compositor that bridges only
// text between Wayland and X hands out whatever it got under any target: text under image/png,
// a picture under UTF8_STRING. The signature tells which one the bytes are.
#pragma once

#include <string_view>

namespace platform
{

// Whether the bytes may be of the MIME image type: false only for a type whose signature is known
// (PNG, JPEG, GIF, BMP, WebP, TIFF, ICO) and bytes that do not start with it.
bool MatchesPictureType(std::string_view bytes, std::string_view mimeType);

// Whether the bytes start as a binary picture file of one of those formats (never true for text).
bool StartsAsBinaryPicture(std::string_view bytes);

} // namespace platform

namespace platform
{

// Whether bytes a foreign owner sent under a type can be what the type says: a picture type's
// bytes carry its signature, a text's bytes are no binary picture (valid UTF-8 always is text).
bool BytesFitType(std::string_view bytes, std::string_view mimeType);

} // namespace platform
