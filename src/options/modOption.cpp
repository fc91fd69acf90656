#include "options/modOption.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "app/Language.h"
#include "app/modMain.h"
#include "app/modProt.h"
#include "options/OptionTable.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/Translate.h"

Options gOptions;
bool AutoDetectOn = false;
SearchOptions gSearchOptions;

namespace {

constexpr const char* kSection = "Settings";

std::string Read(const std::string& key, const std::string& absent)
{
    return platform::GetSetting(platform::kApplicationTitle, kSection, key, absent);
}

void Write(const std::string& key, const std::string& value)
{
    platform::SaveSetting(platform::kApplicationTitle, kSection, key, value);
}

// A stored value that is no number of the option's range stops the load at that option.
struct BadOptionValue : std::runtime_error {
    BadOptionValue(const std::string& key, const std::string& value)
        : std::runtime_error("Ungültiger Wert \"" + value + "\" für \"" + key + "\"")
    {
    }
};

} // namespace

bool ParseOptionNumber(const std::string& text, std::int64_t minValue, std::int64_t maxValue, std::int64_t& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
    while (i < n && blank(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::numeric_limits<std::int32_t>::max() + std::int64_t(1))
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && blank(i))
        ++i;
    if (i != n)
        return false;
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result < minValue || result > maxValue)
        return false;
    value = result;
    return true;
}

Options::Options()
{
    for (const OptionRow& row : OptionTable())
        SetInitialValue(row, *this);
}

void SetDefaultOptions()
{
    gOptions = Options{};
    AutoDetectOn = false;
}

namespace {

// The search dialog's settings start every run from these. A new user's look in names and text
// contents, with "enthält", and go round the whole tree; they are written with the options at the
// end of the first run, so that later runs start from them too. Stores written before know none
// of these keys and keep the original start: names only, from the start of the text, no going round.
constexpr const char* kSearchSection = "Search";
constexpr std::int16_t kNewUserSearchFields = 1 | 4;

std::string SearchDefault(const char* key, const std::string& absent)
{
    return platform::GetSetting(platform::kApplicationTitle, kSearchSection, key, absent);
}

} // namespace

void DecideNewUser()
{
    gNewUser = platform::settingsBackend().holdsNothing(platform::kApplicationTitle);
}

void SetDefaultSearchOptions()
{
    gSearchOptions = SearchOptions{};
    if (gNewUser) {
        gSearchOptions.Fields = kNewUserSearchFields;
        gSearchOptions.Prefix = false;
        gSearchOptions.Wrap = true;
        return;
    }
    std::int64_t fields = 0;
    if (ParseOptionNumber(SearchDefault("Fields", ""), 1, 7, fields))
        gSearchOptions.Fields = static_cast<std::int16_t>(fields);
    gSearchOptions.Prefix = SearchDefault("Prefix", "1") != "0";
    gSearchOptions.Wrap = SearchDefault("Wrap", "0") == "1";
}

void LoadOptions()
{
    if (gDebugMode)
        WriteProtocol("LoadOptions ...");
    // Never stored: off after every start, whatever it was at the last exit.
    AutoDetectOn = false;
    try {
        for (const OptionRow& row : OptionTable()) {
            const std::string text = Read(row.key, MissingText(row, gNewUser));
            if (!TakeStoredText(row, text, gOptions))
                throw BadOptionValue(row.key, text);
        }
    } catch (const std::exception& error) {
        if (gDebugMode) {
            platform::MessageBox(TrText("modOption", "Fehlerhafter Eintrag in der Registry.\n"
                                 "Standardeinstellungen wurden gesetzt und werden beim schliessen des Programmes\n"
                                 "gesichert."),
                                 platform::MB_OK, platform::kApplicationTitle);
            WriteProtocol(std::string("LoadOptions: ") + error.what() + "\nmodOption.LoadOptions");
        }
        return;
    }
    if (gDebugMode)
        WriteProtocol("LoadOptions beendet");
}

void SaveOptions()
{
    for (const OptionRow& row : OptionTable())
        Write(row.key, StoredText(row, gOptions));
    if (gNewUser) {
        const std::string app = platform::kApplicationTitle;
        platform::SaveSetting(app, kSearchSection, "Fields", std::to_string(kNewUserSearchFields));
        platform::SaveSetting(app, kSearchSection, "Prefix", "0");
        platform::SaveSetting(app, kSearchSection, "Wrap", "1");
    }
}

std::string UserLanguage(const platform::EnvironmentLookup& environment)
{
    std::int64_t option = 0;
    const OptionValues<std::int16_t>& language = OptionValuesOf(&Options::Language);
    if (!ParseOptionNumber(Read("Language", std::to_string(language.absent)), std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max(), option))
        option = language.absent;
    return ChooseLanguage(static_cast<std::int16_t>(option), environment);
}
