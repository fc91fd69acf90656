// The per-user settings store: text values addressed by application, section and key.
// Key and section names are compared without regard to letter case. The desktop half installs
// the QSettings backend; until then (and in plain tests) an in-memory store serves.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace platform {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<std::string> get(const std::string& application, const std::string& section,
                                           const std::string& key) = 0;
    virtual void save(const std::string& application, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    virtual void deleteSection(const std::string& application, const std::string& section) = 0;
    // Nothing stored for the application yet: a user who has never run the program.
    virtual bool holdsNothing(const std::string& application) = 0;
    // Between these, saves may be held back and written together at the end: a store on disk
    // then rewrites its file once instead of once per key. Gets see the held values.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Keys are kept in lower case, so any letter case of a name finds the value.
class MemorySettingsBackend final : public SettingsBackend {
public:
    std::optional<std::string> get(const std::string& application, const std::string& section,
                                   const std::string& key) override;
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override;
    void deleteSection(const std::string& application, const std::string& section) override;
    bool holdsNothing(const std::string& application) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

void SetSettingsBackend(SettingsBackend* backend); // nullptr restores the in-memory store
SettingsBackend& settingsBackend();

std::string GetSetting(const std::string& application, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value);
void DeleteSetting(const std::string& application, const std::string& section);

// The saves made while one lives reach the store's file together when the outermost one ends.
class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsBackend& backend; // the one begun on, ended on even if another is installed meanwhile
};

} // namespace platform
