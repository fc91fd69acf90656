#include "tree/CProfiles.h"

#include <charconv>

#include "platform/Desktop.h"
#include "platform/Settings.h"

CProfiles gProfiles;

namespace {

constexpr const char* kSection = "Profiles";

// Keys a reader of only Count, Name and File passes over; absent for a profile without rules.
ProfileClipRules LoadRules(const std::string& app, const std::string& n)
{
    ProfileClipRules rules;
    const std::string limit = platform::GetSetting(app, kSection, "MaxClips" + n, "0");
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(limit.data(), limit.data() + limit.size(), value);
    if (ec == std::errc() && end == limit.data() + limit.size() && value > 0)
        rules.MaxClips = value;
    rules.JoinEqualCopy = platform::GetSetting(app, kSection, "JoinEqual" + n, "0") == "1";
    return rules;
}

void SaveRules(const std::string& app, const std::string& n, const ProfileClipRules& rules)
{
    if (rules.MaxClips > 0)
        platform::SaveSetting(app, kSection, "MaxClips" + n, std::to_string(rules.MaxClips));
    if (rules.JoinEqualCopy)
        platform::SaveSetting(app, kSection, "JoinEqual" + n, "1");
}

} // namespace

std::string ProfileKey(const std::string& directory)
{
    // ASCII and the Latin-1 letters of UTF-8, so "ä" and "Ä" meet as they would on the old system.
    std::string key = directory;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 'a' && c <= 'z') {
            key[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < key.size()) {
            const auto d = static_cast<unsigned char>(key[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7)
                key[i + 1] = static_cast<char>(d - 0x20);
            ++i;
        }
    }
    return key;
}

CProfilePtr CProfiles::Add(const std::string& name, const std::string& directory, bool changed,
                           const TreeNodePtr& node)
{
    if (SearchDir(directory) != 0)
        return nullptr;
    auto entry = std::make_shared<CProfile>();
    entry->Name = name;
    entry->Directory = directory;
    entry->Changed = changed;
    entry->Node = node;
    entries.push_back(entry);
    return entry;
}

CProfilePtr CProfiles::Item(std::int32_t position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return entries[static_cast<std::size_t>(position - 1)];
}

CProfilePtr CProfiles::Item(const std::string& key) const { return GetProfile(key); }

bool CProfiles::Remove(std::int32_t position)
{
    if (position < 1 || position > Count())
        return false;
    entries.erase(entries.begin() + (position - 1));
    return true;
}

bool CProfiles::Remove(const std::string& key) { return Remove(SearchDir(key)); }

std::int32_t CProfiles::SearchDir(const std::string& directory) const
{
    const std::string key = ProfileKey(directory);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ProfileKey(entries[i]->Directory) == key)
            return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

CProfilePtr CProfiles::GetProfile(const std::string& directory) const { return Item(SearchDir(directory)); }

std::vector<CProfiles::Listed> CProfiles::ReadStoredList()
{
    const std::string app = platform::kApplicationTitle;
    // A count that is not a decimal number in 0..32767 reads as no profiles.
    std::string countText = platform::GetSetting(app, kSection, "Count", "0");
    countText.erase(0, countText.find_first_not_of(' '));
    countText.erase(countText.find_last_not_of(' ') + 1);
    int count = 0;
    const auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (ec != std::errc() || end != countText.data() + countText.size() || count < 0 || count > 32767)
        count = 0;
    std::vector<Listed> listed;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        listed.push_back({platform::GetSetting(app, kSection, "Name" + n, ""),
                          platform::GetSetting(app, kSection, "File" + n, ""), LoadRules(app, n)});
    }
    return listed;
}

void CProfiles::LoadRegistry()
{
    Clear();
    const std::vector<Listed> listed = ReadStoredList();
    for (const Listed& profile : listed)
        if (const CProfilePtr entry = Add(profile.name, profile.directory, false, nullptr))
            entry->Rules = profile.rules;
    seen = listed;
}

void CProfiles::SaveRegistry() const
{
    const std::string app = platform::kApplicationTitle;
    std::vector<Listed> writing;
    for (const CProfilePtr& entry : entries)
        writing.push_back({entry->Name, entry->Directory, entry->Rules});
    // Another program wrote the list since it was read here: the profiles it added are kept
    // beside this program's; those this program took out (or never had) since stay out.
    if (seen) {
        if (const std::vector<Listed> stored = ReadStoredList(); stored != *seen) {
            const auto listedIn = [](const std::vector<Listed>& list, const std::string& directory) {
                const std::string key = ProfileKey(directory);
                for (const Listed& profile : list)
                    if (ProfileKey(profile.directory) == key) return true;
                return false;
            };
            for (const Listed& profile : stored)
                if (!listedIn(writing, profile.directory) && !listedIn(*seen, profile.directory))
                    writing.push_back(profile);
        }
    }
    // Each step is tried on its own; the store's failures must not end the program's exit.
    try {
        platform::DeleteSetting(app, kSection);
    } catch (...) {
    }
    try {
        platform::SaveSetting(app, kSection, "Count", std::to_string(writing.size()));
    } catch (...) {
    }
    for (std::size_t i = 0; i < writing.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        try {
            platform::SaveSetting(app, kSection, "Name" + n, writing[i].name);
            platform::SaveSetting(app, kSection, "File" + n, writing[i].directory);
            SaveRules(app, n, writing[i].rules);
        } catch (...) {
        }
    }
    seen = writing;
}

void InitProfiles() { gProfiles = CProfiles(); }

void LoadProfileRegistry() { gProfiles.LoadRegistry(); }
