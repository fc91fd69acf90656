#include "clipboard/modClipboard.h"

#include <algorithm>
#include <array>

#include "app/modUtil.h"
#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/TextCodec.h"

std::shared_ptr<CFormats> gRenderFormats;
std::string gRenderFile;

namespace {

struct PredefinedName {
    std::uint32_t id;
    const char* name;
};

constexpr std::array<PredefinedName, 22> kPredefinedNames{{
    {1, "Text"},          {2, "Bitmap"},        {3, "Metafile"},
    {4, "Sylk"},          {5, "DIF"},           {6, "TIFF"},
    {7, "OemText"},       {8, "DIB"},           {9, "Palette"},
    {10, "PenData"},      {11, "RIFF"},         {12, "Wave"},
    {13, "Unicode"},      {14, "Enhanced Metafile"}, {15, "Files"},
    {16, "LOCALE"},       {17, "MAX"},          {128, "OWNERDISPLAY"},
    {129, "DSPTEXT"},     {130, "DSPBITMAP"},   {131, "DSPMETAFILEPICT"},
    {142, "DSPENHMETAFILE"},
}};

std::uint64_t clipDataLoads = 0;

} // namespace

std::string GetFormatName(std::uint32_t id)
{
    for (const auto& entry : kPredefinedNames) {
        if (entry.id == id)
            return entry.name;
    }
    // Whole: desktop targets carry long names (office object descriptors run to ~300 characters).
    const std::string name = StripNull(platform::ClipboardFormatName(id));
    return name.empty() ? std::string(kUnknownFormatName) : name;
}

bool IsStandardFormat(std::uint32_t id)
{
    return id < 17 || id == 128 || id == 129 || id == 130 || id == 131 || id == 142;
}

bool IsClipSizeAllowed(std::int64_t size)
{
    return size >= 1 && (gOptions.MaxClipSize == 0 || size <= gOptions.MaxClipSize);
}

bool IsDecodedPictureSizeAllowed(std::uint32_t id, std::int64_t size)
{
    return (id != platform::CF_DIB && id != platform::CF_BITMAP) || size <= kMaxDecodedPictureSize;
}

std::string GetTextFromMemory(const void* address, std::int64_t size, std::int64_t maxLength)
{
    if (size < 1 || address == nullptr)
        return "";
    std::int64_t n = size;
    if (maxLength > 0 && maxLength < size)
        n = maxLength;
    return platform::Windows1252ToUtf8(
        std::string_view(static_cast<const char*>(address), static_cast<std::size_t>(n)));
}

std::string GetUnicodeTextFromMemory(const void* address, std::int64_t size, std::int64_t maxLength)
{
    if (size < 2 || address == nullptr)
        return "";
    const auto* bytes = static_cast<const unsigned char*>(address);
    const auto unitAt = [bytes](std::int64_t i) {
        return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    const std::int64_t units = size / 2;
    std::u16string text;
    std::int64_t characters = 0;
    for (std::int64_t i = 0; i < units && (maxLength <= 0 || characters < maxLength); ++i, ++characters) {
        const char16_t unit = unitAt(i);
        if (unit == 0)
            break;
        text += unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text += low;
                ++i;
            }
        }
    }
    return platform::Utf16ToUtf8(text);
}

void RenderFormat(platform::UINT id)
{
    if (gRenderFile.empty() || !gRenderFormats)
        return;
    CFormat* record = gRenderFormats->SearchFormatIdByName(id);
    if (record == nullptr)
        return;
    record->SetClipboardFromFile(gRenderFile);
}

void RenderAllFormats(platform::HWND mainWindow)
{
    if (mainWindow == 0 || platform::GetClipboardOwner() != mainWindow)
        return;
    if (!platform::OpenClipboard(mainWindow))
        return;
    // Asking for each format makes the platform send a render request for every one still owed.
    for (platform::UINT id = platform::EnumClipboardFormats(0); id != 0; id = platform::EnumClipboardFormats(id))
        platform::GetClipboardData(id);
    platform::CloseClipboard();
}

std::uint64_t ClipDataLoadCount()
{
    return clipDataLoads;
}

void NoteClipDataLoad()
{
    ++clipDataLoads;
}
