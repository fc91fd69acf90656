#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "platform/qt/pictures/PictureSignature.h"

using platform::BytesFitType;
using namespace std::string_literals;

namespace
{

const std::string kPng = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
const std::string kJpeg = "\xff\xd8\xff\xe0\0\x10JFIF"s;
const std::string kWebp = "RIFF\x24\0\0\0WEBPVP8 "s;
const std::string kText = "Grüße aus Köln";

struct Case {
    std::string bytes;
    std::string type;
    bool fits;
};

} // namespace

// A bridge that copies only text hands the same bytes out under every type it names.
TEST(PictureSignature, BytesFitTheirTypeOnlyWhenTheyAreWhatItSays)
{
    const Case cases[] = {
        {kPng, "image/png", true},
        {kText, "image/png", false},          // text under the picture's type
        {kJpeg, "image/png", false},          // another picture format
        {kJpeg, "image/jpeg", true},
        {kWebp, "image/webp", true},
        {"RIFF\x24\0\0\0WAVEfmt "s, "image/webp", false}, // RIFF, but no WebP
        {"BM\x36\0\0\0"s, "image/bmp", true},
        {kText, "image/svg+xml", true},       // a text format of its own: no signature to check
        {kPng, "text/plain;charset=utf-8", false}, // the picture's bytes under a text type
        {kPng, "UTF8_STRING", false},
        {kJpeg, "STRING", false},
        {kText, "UTF8_STRING", true},
        {"GIF89a ist ein Bildformat", "text/plain", true}, // valid UTF-8 is text whatever it starts with
        {"BMW", "text/plain", true},
        {kPng, "application/octet-stream", true},
        {"", "image/png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesFitType(c.bytes, c.type), c.fits) << c.type << " with " << c.bytes.size() << " bytes";
}
