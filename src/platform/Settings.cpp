#include "platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

namespace platform {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::optional<std::string> MemorySettingsBackend::get(const std::string& application, const std::string& section,
                                                      const std::string& key)
{
    const auto found = values.find({lower(application), lower(section), lower(key)});
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void MemorySettingsBackend::save(const std::string& application, const std::string& section, const std::string& key,
                                 const std::string& value)
{
    values[{lower(application), lower(section), lower(key)}] = value;
}

void MemorySettingsBackend::deleteSection(const std::string& application, const std::string& section)
{
    const std::string app = lower(application), sec = lower(section);
    std::erase_if(values, [&](const auto& entry) {
        return std::get<0>(entry.first) == app && std::get<1>(entry.first) == sec;
    });
}

bool MemorySettingsBackend::holdsNothing(const std::string& application)
{
    const std::string app = lower(application);
    return std::none_of(values.begin(), values.end(), [&](const auto& entry) { return std::get<0>(entry.first) == app; });
}

namespace {
MemorySettingsBackend gMemory;
SettingsBackend* gBackend = &gMemory;
} // namespace

void SetSettingsBackend(SettingsBackend* backend) { gBackend = backend ? backend : &gMemory; }

SettingsBackend& settingsBackend() { return *gBackend; }

std::string GetSetting(const std::string& application, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    return gBackend->get(application, section, key).value_or(defaultValue);
}

void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value)
{
    gBackend->save(application, section, key, value);
}

void DeleteSetting(const std::string& application, const std::string& section)
{
    gBackend->deleteSection(application, section);
}

SettingsBatch::SettingsBatch() : backend(*gBackend) { backend.beginBatch(); }

SettingsBatch::~SettingsBatch() { backend.endBatch(); }

} // namespace platform
