// The settings store on QSettings in INI form: ~/.config/Zorvex/<application>.conf (or under
// $XDG_CONFIG_HOME). Section and key names are found without regard to letter case, whatever
// case the file was written in. The file is the user's alone (0600), and so is its directory when
// the store makes it (0700). In a batch the store stays open and writes its file once, at the end.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Settings.h"

class QSettings;

namespace platform
{

class QtSettingsBackend final : public SettingsBackend
{
public:
    std::optional<std::string> get(const std::string& application, const std::string& section,
                                   const std::string& key) override;
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override;
    void deleteSection(const std::string& application, const std::string& section) override;
    bool holdsNothing(const std::string& application) override;
    void beginBatch() override;
    void endBatch() override;
    QtSettingsBackend();
    ~QtSettingsBackend() override;

private:
    // The store to write to: the one held for the batch, else a new one kept in own.
    QSettings& Writable(const std::string& application, std::unique_ptr<QSettings>& own);
    // Writes the file, unless the store is held for the batch.
    void Written(const std::string& application, QSettings& store);

    int batchDepth = 0;
    std::map<std::string, std::unique_ptr<QSettings>> held; // by application, while a batch runs
};

} // namespace platform
