#include "platform/qt/pictures/PictureSignature.h"

#include <array>

namespace platform
{

namespace
{

struct Signature {
    std::string_view type;
    std::string_view prefix;
    std::size_t offset = 0;
};

using namespace std::string_view_literals;

// BMP's "BM" is a text's start as well: it is checked under its type, never to tell text apart.
constexpr std::array kSignatures = {
    Signature{"image/png", "\x89PNG\r\n\x1a\n"sv},
    Signature{"image/jpeg", "\xff\xd8\xff"sv},
    Signature{"image/gif", "GIF87a"sv},
    Signature{"image/gif", "GIF89a"sv},
    Signature{"image/webp", "RIFF"sv},
    Signature{"image/webp", "WEBP"sv, 8},
    Signature{"image/tiff", "II*\0"sv},
    Signature{"image/tiff", "MM\0*"sv},
    Signature{"image/x-icon", "\0\0\1\0"sv},
    Signature{"image/vnd.microsoft.icon", "\0\0\1\0"sv},
    Signature{"image/bmp", "BM"sv},
    Signature{"image/x-bmp", "BM"sv},
};

bool Has(std::string_view bytes, const Signature& s)
{
    return bytes.size() >= s.offset + s.prefix.size() && bytes.substr(s.offset, s.prefix.size()) == s.prefix;
}

} // namespace

bool MatchesPictureType(std::string_view bytes, std::string_view mimeType)
{
    bool known = false;
    // WebP needs both of its parts; the other types one of theirs.
    bool webp = mimeType == "image/webp";
    bool matched = webp;
    for (const Signature& s : kSignatures) {
        if (s.type != mimeType) continue;
        known = true;
        if (webp)
            matched = matched && Has(bytes, s);
        else
            matched = matched || Has(bytes, s);
    }
    return !known || matched;
}

bool StartsAsBinaryPicture(std::string_view bytes)
{
    for (const Signature& s : kSignatures) {
        if (s.type.ends_with("bmp") || s.type == "image/webp") continue;
        if (Has(bytes, s)) return true;
    }
    return Has(bytes, kSignatures[4]) && Has(bytes, kSignatures[5]);
}

} // namespace platform

namespace platform
{

namespace
{

bool ValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

bool IsTextTarget(std::string_view type)
{
    return type == "text/plain" || type.starts_with("text/plain;") || type == "UTF8_STRING" || type == "STRING" ||
           type == "TEXT" || type == "COMPOUND_TEXT";
}

} // namespace

bool BytesFitType(std::string_view bytes, std::string_view mimeType)
{
    if (mimeType.starts_with("image/")) return MatchesPictureType(bytes, mimeType);
    if (IsTextTarget(mimeType)) return !StartsAsBinaryPicture(bytes) || ValidUtf8(bytes);
    return true;
}

} // namespace platform
