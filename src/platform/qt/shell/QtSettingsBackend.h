// The settings store on QSettings in INI form: ~/.config/Zorvex/<application>.conf (or under
// $XDG_CONFIG_HOME). Section and key names are found without regard to letter case, whatever
// case the file was written in. The file is the user's alone (0600), and so is its directory when
// the store makes it (0700).
#pragma once

#include "platform/Settings.h"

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
};

} // namespace platform
