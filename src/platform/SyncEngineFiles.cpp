#include "platform/SyncEngineFiles.h"

#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kConflictMark = ".sync-conflict-";

std::string_view BaseName(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
}

bool Wraps(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

} // namespace

bool IsSyncConflictCopy(const std::string& name)
{
    const std::string_view base = BaseName(name);
    const std::size_t mark = base.find(kConflictMark);
    // Syncthing keeps the stem in front of the mark; a name that starts with it is no copy.
    return mark != std::string_view::npos && mark > 0;
}

bool IsSyncEngineFile(const std::string& name)
{
    const std::string_view base = BaseName(name);
    return IsSyncConflictCopy(name) || Wraps(base, ".syncthing.", ".tmp") || Wraps(base, "~syncthing~", ".tmp");
}

bool IsSyncConflictCopyOf(const std::string& name, const std::string& original)
{
    const std::string_view base = BaseName(name);
    const std::string_view wanted = BaseName(original);
    const std::size_t dot = wanted.rfind('.');
    const std::string_view stem = dot == std::string_view::npos || dot == 0 ? wanted : wanted.substr(0, dot);
    const std::string_view extension = stem.size() == wanted.size() ? std::string_view() : wanted.substr(dot);
    if (!base.starts_with(stem) || !base.substr(stem.size()).starts_with(kConflictMark))
        return false;
    const std::string_view rest = base.substr(stem.size() + kConflictMark.size());
    if (rest.empty())
        return false;
    if (extension.empty())
        return rest.find('.') == std::string_view::npos;
    // The date, time and device part holds no dot: the extension follows it directly.
    return rest.size() > extension.size() && rest.ends_with(extension) &&
           rest.substr(0, rest.size() - extension.size()).find('.') == std::string_view::npos;
}

} // namespace platform
