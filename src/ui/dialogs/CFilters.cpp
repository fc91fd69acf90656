#include "ui/dialogs/CFilters.h"

#include <algorithm>

std::shared_ptr<CFilter> CFilters::Add(const std::string& description, const std::string& pattern,
                                       const std::string& key)
{
    if (!key.empty() && Item(key))
        return nullptr;
    auto filter = std::make_shared<CFilter>();
    filter->Description = description;
    filter->Pattern = pattern;
    filters.push_back(filter);
    keys.push_back(key);
    return filter;
}

std::shared_ptr<CFilter> CFilters::Item(std::int32_t index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    return filters[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CFilter> CFilters::Item(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? nullptr : filters[static_cast<std::size_t>(found - keys.begin())];
}

bool CFilters::Remove(std::int32_t index)
{
    if (index < 1 || index > Count())
        return false;
    filters.erase(filters.begin() + (index - 1));
    keys.erase(keys.begin() + (index - 1));
    return true;
}

bool CFilters::Remove(const std::string& key)
{
    if (key.empty())
        return false;
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return false;
    return Remove(static_cast<std::int32_t>(found - keys.begin()) + 1);
}

void CFilters::Clear()
{
    filters.clear();
    keys.clear();
}
