#include "platform/qt/pictures/PictureTypeNames.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace platform
{

namespace
{

using namespace std::string_view_literals;

constexpr std::array kBitmapFile = {"image/bmp"sv, "image/x-bmp"sv, "image/x-MS-bmp"sv, "image/x-ms-bmp"sv};
constexpr std::array kIcon = {"image/x-icon"sv, "image/x-ico"sv,  "image/x-win-bitmap"sv, "image/vnd.microsoft.icon"sv,
                              "application/ico"sv, "image/ico"sv, "image/icon"sv,         "text/ico"sv};

template <typename Names> bool Holds(const Names& names, std::string_view type)
{
    return std::find(names.begin(), names.end(), type) != names.end();
}

template <typename Names> std::vector<std::string_view> OthersThan(const Names& names, std::string_view type)
{
    std::vector<std::string_view> others;
    for (const std::string_view name : names)
        if (name != type) others.push_back(name);
    return others;
}

} // namespace

std::vector<std::string_view> PictureTypeAliases(std::string_view mimeType)
{
    if (Holds(kBitmapFile, mimeType)) return OthersThan(kBitmapFile, mimeType);
    if (Holds(kIcon, mimeType)) return OthersThan(kIcon, mimeType);
    return {};
}

bool IsBitmapFileType(std::string_view mimeType)
{
    return Holds(kBitmapFile, mimeType);
}

} // namespace platform
