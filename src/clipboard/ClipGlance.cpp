#include "clipboard/ClipGlance.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "clipboard/CFormat.h"
#include "platform/FileHandle.h"
#include "platform/TextCodec.h"
#include "platform/Win32Types.h"

namespace {

// Enough of a picture's start for its header to tell the size.
constexpr std::size_t kPictureHeadBytes = 64 * 1024;
// The first step of a text read in steps, and how much each further step reads more.
constexpr std::size_t kFirstTextBytes = 512;
constexpr std::size_t kTextStepFactor = 4;

struct Place {
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
    {
        int error = 0;
        handle = platform::CreateFile(path, false, error);
    }
    ~OpenFile()
    {
        if (handle != platform::INVALID_FILE)
            platform::CloseHandle(handle);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    platform::FILEHANDLE handle = platform::INVALID_FILE;
};

std::optional<std::string> ReadAt(platform::FILEHANDLE file, const Place& place, std::size_t bytes)
{
    bytes = std::min<std::size_t>(bytes, static_cast<std::size_t>(place.size));
    if (platform::SetFilePointer(file, place.offset) != place.offset)
        return std::nullopt;
    std::string data(bytes, '\0');
    std::uint32_t got = 0;
    if (bytes > 0 && (!platform::ReadFile(file, data.data(), static_cast<std::uint32_t>(bytes), got) || got != bytes))
        return std::nullopt;
    return data;
}

// The text up to its zero; `cut` tells whether it goes on past the bytes that were read.
std::string UpToZero(std::string bytes, bool& cut, std::int64_t recordSize)
{
    if (const auto zero = bytes.find('\0'); zero != std::string::npos)
        bytes.resize(zero);
    else
        cut = recordSize > static_cast<std::int64_t>(bytes.size());
    return bytes;
}

std::string Utf16LeText(const std::string& bytes, bool& cut, std::int64_t recordSize)
{
    cut = recordSize > static_cast<std::int64_t>(bytes.size());
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == 0) {
            cut = false;
            break;
        }
        units.push_back(unit);
    }
    // The bound may have cut a pair in two.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF)
        units.pop_back();
    return platform::Utf16ToUtf8(units);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Rank of a picture record, lower first; 0 for none.
int PictureRank(const CFormat& record)
{
    if (record.ID == platform::CF_DIB)
        return 3;
    if (record.ID == platform::CF_BITMAP)
        return 4;
    if (record.ID < platform::CF_FIRST_REGISTERED)
        return 0;
    const std::string name = Lower(record.Name);
    if (name == "png" || name == "image/png")
        return 1;
    if (name.starts_with("image/"))
        return 2;
    return 0;
}

} // namespace

ClipGlanceData ReadClipGlance(const std::string& clipFile, std::size_t maxTextChars, std::size_t maxPictureBytes,
                              const GlanceTextEnough& enough)
{
    ClipGlanceData glance;
    try {
        OpenFile file(clipFile);
        if (file.handle == platform::INVALID_FILE)
            return glance;
        const std::int64_t fileSize = platform::GetFileSize(file.handle);
        if (fileSize < 0)
            return glance;

        std::optional<Place> unicode, text, oem, picture;
        int pictureRank = 0;
        std::string pictureName;
        std::int64_t position = 0;
        while (position < fileSize) {
            // The record reader checks every length against what the file holds.
            CFormat record;
            if (!record.LoadFromFile(file.handle))
                return glance;
            const Place place{record.FileOffset, record.Size};
            if (record.ID == platform::CF_UNICODETEXT && !unicode)
                unicode = place;
            else if (record.ID == platform::CF_TEXT && !text)
                text = place;
            else if (record.ID == platform::CF_OEMTEXT && !oem)
                oem = place;
            else if (const int rank = PictureRank(record); rank > 0 && (pictureRank == 0 || rank < pictureRank)) {
                pictureRank = rank;
                picture = place;
                pictureName = record.ID == platform::CF_DIB ? "DIB" : record.ID == platform::CF_BITMAP ? "Bitmap" : record.Name;
            }
            const std::int64_t next = platform::SetFilePointer(file.handle, 0, true);
            if (next <= position)
                return glance;
            position = next;
        }

        // Reads the text record up to `bound` bytes, in steps while `enough` wants more.
        const auto readText = [&](const Place& place, std::size_t bound, const auto& decode) {
            std::size_t step = enough ? std::min(kFirstTextBytes, bound) : bound;
            while (true) {
                const auto bytes = ReadAt(file.handle, place, step);
                if (!bytes)
                    return false;
                glance.text = decode(*bytes);
                // textCut: the record goes on past the bytes read.
                if (!glance.textCut || step >= bound || enough(glance.text))
                    return true;
                step = std::min(step * kTextStepFactor, bound);
            }
        };
        if (unicode) {
            if (!readText(*unicode, maxTextChars * 2,
                          [&](const std::string& bytes) { return Utf16LeText(bytes, glance.textCut, unicode->size); }))
                return glance;
            glance.hasText = true;
        } else if (text || oem) {
            const Place& place = text ? *text : *oem;
            const bool windows1252 = text.has_value();
            if (!readText(place, maxTextChars, [&](const std::string& bytes) {
                    const std::string start = UpToZero(bytes, glance.textCut, place.size);
                    return windows1252 ? platform::Windows1252ToUtf8(start) : platform::Cp850ToUtf8(start);
                }))
                return glance;
            glance.hasText = true;
        } else if (picture) {
            glance.pictureComplete = static_cast<std::uint64_t>(picture->size) <= maxPictureBytes;
            const auto bytes =
                ReadAt(file.handle, *picture, glance.pictureComplete ? static_cast<std::size_t>(picture->size) : kPictureHeadBytes);
            if (!bytes)
                return glance;
            glance.picture = *bytes;
            glance.pictureFormat = pictureName;
        }
        glance.readable = true;
        return glance;
    } catch (...) {
        return ClipGlanceData{};
    }
}
