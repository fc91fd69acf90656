#include "tree/ClipTrash.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/modMain.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTrashSuffix = ".geloescht";

// The clip number of a trashed file name "C<n>.zvc.geloescht"; 0 for any other name.
std::int32_t TrashedNumber(const std::string& name)
{
    const std::string tail = std::string(".zvc") + kTrashSuffix;
    if (name.size() <= tail.size() + 1 || name[0] != 'C' || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    std::int32_t number = 0;
    const char* first = name.data() + 1;
    const char* last = name.data() + name.size() - tail.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    return ec == std::errc() && end == last && number > 0 ? number : 0;
}

} // namespace

std::string TrashedClipFile(const std::string& clipFile) { return clipFile + kTrashSuffix; }

bool PutClipFileAside(const std::string& clipFile)
{
    std::error_code error;
    fs::rename(clipFile, TrashedClipFile(clipFile), error);
    return !error;
}

bool BringClipFileBack(const std::string& clipFile)
{
    std::error_code error;
    if (fs::exists(clipFile, error) || !fs::exists(TrashedClipFile(clipFile), error))
        return false;
    fs::rename(TrashedClipFile(clipFile), clipFile, error);
    return !error;
}

void RemoveTrashedClipFile(const std::string& clipFile)
{
    std::error_code error;
    fs::remove(TrashedClipFile(clipFile), error);
}

void SettleClipTrash(const std::string& directory, const std::set<std::int32_t>& keep)
{
    std::error_code error;
    const std::string folder = AddBackslash(directory);
    std::set<std::int32_t> trashed;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (const std::int32_t number = TrashedNumber(it->path().filename().string()))
            trashed.insert(number);
    for (const std::int32_t number : trashed) {
        const std::string clipFile = folder + "C" + std::to_string(number) + ".zvc";
        // A file that cannot go back stays where it is rather than be lost.
        if (!keep.count(number) || fs::exists(clipFile, error))
            RemoveTrashedClipFile(clipFile);
        else
            BringClipFileBack(clipFile);
    }
}
