// What the serving process is told and what it serves: the description of the targets, the
// records read from the open clip file, and which bytes the hand-over takes from the clip file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/qt/serving/ServedFormats.h"
#include "platform/qt/serving/ServedMimeData.h"
#include "platform/qt/serving/ServingHandOver.h"
#include "support/TempDir.h"

using namespace platform;

namespace
{

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

std::string ReadAt(int fd, std::int64_t offset, std::int64_t size)
{
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), offset);
    return got == size ? bytes : std::string("<short read>");
}

const std::string kUtf16 = std::string("H\0\xfc\0\0\0", 6); // "Hü", zero-terminated

} // namespace

TEST(ServedFormats, DescriptionCarriesEveryNameAndPlace)
{
    const std::vector<ServedFormat> formats = {
        {QStringLiteral("text/plain;charset=utf-8"), ServedSource::ClipFile, 26, 6, Conversion::TextUtf16},
        {QStringLiteral("Rich Text Format"), ServedSource::ClipFile, 0, 0, Conversion::Bytes},
        {QStringLiteral("zwei\nZeilen 100% %41"), ServedSource::Copy, 4, 2147483647, Conversion::Png},
        {QStringLiteral("Grüße"), ServedSource::Copy, 9000000000, 1, Conversion::Bmp},
        {QStringLiteral("image/png"), ServedSource::ClipFile, 10, 70, Conversion::PngOfBitmapFile},
    };
    const auto parsed = ParseServedFormats(DescribeServedFormats(formats));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, formats);
}

TEST(ServedFormats, MalformedDescriptionServesNothing)
{
    EXPECT_EQ(ParseServedFormats(""), std::vector<ServedFormat>{});
    for (const char* description : {
             "clip 0 4 bytes text/plain",            // cut off: no line end
             "disk 0 4 bytes text/plain\n",          // unknown source
             "clip -1 4 bytes text/plain\n",         // negative offset
             "clip 0 +4 bytes text/plain\n",         // signed size
             "clip 0 4 gzip text/plain\n",           // unknown conversion
             "clip 0 4 bytes \n",                    // no name
             "clip 0 4 bytes text/plain extra\n",    // a field too many
             "clip 9223372036854775807 1 bytes a\n", // offset + size past the file's range
             "clip 0 4 bytes a\nclip 0 x bytes b\n", // a bad line after a good one
         })
        EXPECT_FALSE(ParseServedFormats(description).has_value()) << description;
}

TEST(ServedMimeData, ReadsEachRecordFromTheOpenFileAsTheProgramConvertedIt)
{
    testing_support::TempDir dir;
    const std::string large(3000, 'g');
    dir.write("C1.zvc", "head" + kUtf16 + "rtf!" + large);
    dir.write("copy", std::string("\x01\0\0\0", 4)); // the marker, which no clip file holds
    Descriptor clip(::open(dir.file("C1.zvc").c_str(), O_RDONLY | O_CLOEXEC));
    Descriptor copy(::open(dir.file("copy").c_str(), O_RDONLY | O_CLOEXEC));
    // Deleted or moved after the hand-over: the open file serves on.
    ASSERT_EQ(::unlink(dir.file("C1.zvc").c_str()), 0);

    const ServedMimeData data(
        clip.fd, copy.fd,
        {{QStringLiteral("text/plain;charset=utf-8"), ServedSource::ClipFile, 4, 6, Conversion::TextUtf16},
         {QStringLiteral("text/rtf"), ServedSource::ClipFile, 10, 4, Conversion::Bytes},
         {QStringLiteral("application/x-gross"), ServedSource::ClipFile, 14, 3000, Conversion::Bytes},
         {QStringLiteral("application/x-zorvex"), ServedSource::Copy, 0, 4, Conversion::Bytes},
         {QStringLiteral("application/x-lost"), ServedSource::ClipFile, 3010, 10, Conversion::Bytes}});
    EXPECT_EQ(data.formats(), QStringList({"text/plain;charset=utf-8", "text/rtf", "application/x-gross",
                                           "application/x-zorvex", "application/x-lost"}));
    EXPECT_EQ(data.data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("H\xc3\xbc"));
    EXPECT_EQ(data.data(QStringLiteral("text/rtf")), QByteArray("rtf!"));
    EXPECT_EQ(data.data(QStringLiteral("application/x-zorvex")), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(data.data(QStringLiteral("application/x-gross")).toStdString(), large);
    // A record the file no longer holds in full gives nothing rather than a part.
    EXPECT_TRUE(data.data(QStringLiteral("application/x-lost")).isEmpty());
    EXPECT_FALSE(data.hasFormat(QStringLiteral("text/html")));

    // Only unchanged types above the limit go out in chunks; the rest is Qt's.
    const auto chunked = data.BytesPastQt(QStringLiteral("application/x-gross"), 1000);
    ASSERT_TRUE(chunked.has_value());
    ASSERT_EQ(chunked->size, large.size());
    // Read piece by piece, out of order, as transfers running side by side would.
    std::string buffer(1000, '\0');
    std::string whole(large.size(), '\0');
    for (const std::size_t at : {2000u, 0u, 1000u}) {
        const char* piece = chunked->read(at, 1000, buffer.data());
        ASSERT_NE(piece, nullptr);
        whole.replace(at, 1000, piece, 1000);
    }
    EXPECT_EQ(whole, large);
    EXPECT_FALSE(data.BytesPastQt(QStringLiteral("application/x-lost"), 1).has_value());
    EXPECT_FALSE(data.BytesPastQt(QStringLiteral("application/x-gross"), 3000).has_value());
    EXPECT_FALSE(data.BytesPastQt(QStringLiteral("text/plain;charset=utf-8"), 1).has_value());
}

TEST(ServedMimeData, TextTargetsQtWouldConvertGoPastQtAsTheClipHoldsThem)
{
    testing_support::TempDir dir;
    // A stored UTF8_STRING with LF and a text/plain with CR LF, and "Unicode" holding "Öl ✓".
    const std::u16string unicode = u"\u00d6l \u2713";
    std::string utf16(reinterpret_cast<const char*>(unicode.data()), unicode.size() * 2);
    utf16.append(2, '\0');
    dir.write("C1.zvc", std::string("a\nb") + "a\r\nb" + utf16);
    Descriptor clip(::open(dir.file("C1.zvc").c_str(), O_RDONLY | O_CLOEXEC));
    const ServedMimeData data(clip.fd, -1,
                              {{QStringLiteral("UTF8_STRING"), ServedSource::ClipFile, 0, 3, Conversion::Bytes},
                               {QStringLiteral("text/plain"), ServedSource::ClipFile, 3, 4, Conversion::Bytes},
                               {QStringLiteral("STRING"), ServedSource::ClipFile, 7, 10, Conversion::TextUtf16},
                               {QStringLiteral("TEXT"), ServedSource::ClipFile, 7, 10, Conversion::TextUtf16}});
    const auto bytes = [&](const char* type) {
        const auto got = data.BytesPastQt(QString::fromLatin1(type), 1000);
        if (!got) return std::string("<Qt>");
        std::string buffer(got->size, '\0');
        const char* piece = got->read(0, got->size, buffer.data());
        return piece ? std::string(piece, got->size) : std::string("<lost>");
    };
    EXPECT_EQ(bytes("UTF8_STRING"), "a\nb");
    EXPECT_EQ(bytes("text/plain"), "<Qt>");
    // Beyond Latin-1: UTF-8, as the text is read back in.
    EXPECT_EQ(bytes("STRING"), "\xc3\x96l \xe2\x9c\x93");
    EXPECT_EQ(bytes("TEXT"), "\xc3\x96l \xe2\x9c\x93");
}

TEST(ServingHandOver, TakesFromTheClipFileOnlyWhatItHoldsExactly)
{
    testing_support::TempDir dir;
    dir.write("C1.zvc", "aaaa" + kUtf16 + "stale");
    ServingHandOver handOver(dir.file("C1.zvc"));
    const std::string unicode = kUtf16;
    const std::string rtf = "fresh"; // the file holds other bytes of this size there
    const std::string marker("\x01\0\0\0", 4);
    handOver.Add({QStringLiteral("text/plain;charset=utf-8"), CF_UNICODETEXT, Conversion::TextUtf16}, unicode.data(),
                 unicode.size(), 4);
    handOver.Add({QStringLiteral("text/plain"), CF_UNICODETEXT, Conversion::TextUtf16}, unicode.data(), unicode.size(),
                 4);
    handOver.Add({QStringLiteral("text/rtf"), 0xC001, Conversion::Bytes}, rtf.data(), rtf.size(), 10);
    handOver.Add({QStringLiteral("application/x-zorvex"), 0xC002, Conversion::Bytes}, marker.data(), marker.size(), -1);
    handOver.Add({QStringLiteral("application/x-leer"), 0xC003, Conversion::Bytes}, marker.data(), 0, -1);

    const std::vector<ServedFormat> expected = {
        {QStringLiteral("text/plain;charset=utf-8"), ServedSource::ClipFile, 4, 6, Conversion::TextUtf16},
        {QStringLiteral("text/plain"), ServedSource::ClipFile, 4, 6, Conversion::TextUtf16},
        {QStringLiteral("text/rtf"), ServedSource::Copy, 0, 5, Conversion::Bytes},
        {QStringLiteral("application/x-zorvex"), ServedSource::Copy, 5, 4, Conversion::Bytes},
    };
    EXPECT_EQ(handOver.Formats(), expected);
    ASSERT_GE(handOver.CopyDescriptor(), 0);
    EXPECT_EQ(ReadAt(handOver.CopyDescriptor(), 0, 9), rtf + marker);
}

TEST(ServingHandOver, WithoutTheClipFileEverythingGoesInTheCopy)
{
    testing_support::TempDir dir;
    ServingHandOver handOver(dir.file("verschoben.zvc"));
    const std::string unicode = kUtf16;
    handOver.Add({QStringLiteral("text/plain"), CF_UNICODETEXT, Conversion::TextUtf16}, unicode.data(), unicode.size(),
                 4);
    ASSERT_EQ(handOver.Formats().size(), 1u);
    EXPECT_EQ(handOver.Formats()[0].source, ServedSource::Copy);
    EXPECT_EQ(ReadAt(handOver.CopyDescriptor(), handOver.Formats()[0].offset, 6), unicode);
}
