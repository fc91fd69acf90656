#include "tree/StrayClipFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/modMain.h"
#include "platform/SyncEngineFiles.h"

namespace fs = std::filesystem;

std::int32_t ClipFileNumber(const std::string& name)
{
    constexpr std::string_view suffix = ".zvc";
    if (name.size() < 2 + suffix.size() || name[0] != 'C' || name[1] < '1' || name[1] > '9' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 || platform::IsSyncEngineFile(name))
        return 0;
    std::int32_t number = 0;
    const char* first = name.data() + 1;
    const char* last = name.data() + name.size() - suffix.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    return ec == std::errc() && end == last ? number : 0;
}

std::vector<std::int32_t> StrayClipNumbers(const std::string& directory, const std::set<std::int32_t>& named)
{
    std::vector<std::int32_t> strays;
    std::error_code error;
    for (fs::directory_iterator it(AddBackslash(directory), error), end; !error && it != end; it.increment(error)) {
        const std::int32_t number = ClipFileNumber(it->path().filename().string());
        std::error_code kind;
        if (number != 0 && !named.count(number) && it->is_regular_file(kind) && !it->is_symlink(kind))
            strays.push_back(number);
    }
    std::sort(strays.begin(), strays.end());
    return strays;
}
