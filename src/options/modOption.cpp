#include "options/modOption.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"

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

void Write(const std::string& key, bool value)
{
    Write(key, std::string(value ? "1" : "0"));
}

bool ReadBool(const std::string& key, bool absent)
{
    return Read(key, absent ? "1" : "0") == "1";
}

// A stored value that is no number of the option's width stops the load at that option.
struct BadOptionValue : std::runtime_error {
    BadOptionValue(const std::string& key, const std::string& value)
        : std::runtime_error("Ungültiger Wert \"" + value + "\" für \"" + key + "\"")
    {
    }
};

template <typename T>
T ReadNumber(const std::string& key, T absent)
{
    const std::string text = Read(key, std::to_string(absent));
    std::int64_t value = 0;
    if (!ParseOptionNumber(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
        throw BadOptionValue(key, text);
    return static_cast<T>(value);
}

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

void SetDefaultOptions()
{
    gOptions = Options{};
    AutoDetectOn = false;
}

void SetDefaultSearchOptions()
{
    gSearchOptions = SearchOptions{};
}

void LoadOptions()
{
    if (gDebugMode)
        WriteProtocol("LoadOptions ...");
    Options& o = gOptions;
    try {
        o.TopWindow = ReadBool("TopWindow", false);
        o.SnapSound = ReadBool("SnapSound", false);
        o.SoundFile = Read("SoundFile", "");
        o.EditPropAfterSnap = ReadBool("EditPropAfterSnap", true);
        o.IconAfterSnap = ReadBool("IconAfterSnap", false);
        o.ShowInTray = ReadBool("ShowInTray", true);
        o.StartAsIcon = ReadBool("StartAsIcon", false);
        o.ShowTooltips = ReadBool("ShowTooltips", true);
        o.LockEdit = ReadBool("LockEdit", false);
        o.ShowSplash = ReadBool("ShowSplash", true);
        AutoDetectOn = false;
        o.UserInfo = Read("UserInfo", "");
        o.NewTextMode = ReadNumber<std::int16_t>("NewTextMode", 0);
        o.NewMaxLen = ReadNumber<std::int32_t>("NewMaxLen", 20);
        o.SetClipByDblClick = ReadBool("SetClipByDblClick", true);
        o.IconAfterSetClip = ReadBool("IconAfterSetClip", false);
        o.SetBeep = ReadBool("SetBeep", false);
        o.MaxClipSize = ReadNumber<std::int32_t>("MaxClipSize", 0);
        o.ActionUnknownSet = ReadNumber<std::int16_t>("ActionUnknownSet", 1);
        o.UnknownFormats = ReadNumber<std::int16_t>("UnknownFormats", 5);
        o.UnknownSet = Read("UnknownSet", "Clip");
        o.KeyActivate = Read("KeyActivate", "L");
        o.AutoDetectAtStart = ReadBool("AutoDetectAtStart", false);
    } catch (const std::exception& error) {
        if (gDebugMode) {
            platform::MessageBox("Fehlerhafter Eintrag in der Registry.\n"
                                 "Standardeinstellungen wurden gesetzt und werden beim schliessen des Programmes\n"
                                 "gesichert.",
                                 platform::MB_OK, platform::kApplicationTitle);
            WriteProtocol(std::string("LoadOptions: ") + error.what() + "\nmodOption.LoadOptions");
        }
        return;
    }
    // One letter; the dialog stores upper case, but a stored lower-case letter is kept.
    if (o.KeyActivate.size() != 1)
        o.KeyActivate.assign(1, 'L');
    if (gDebugMode)
        WriteProtocol("LoadOptions beendet");
}

void SaveOptions()
{
    const Options& o = gOptions;
    Write("TopWindow", o.TopWindow);
    Write("SnapSound", o.SnapSound);
    Write("SoundFile", o.SoundFile);
    Write("EditPropAfterSnap", o.EditPropAfterSnap);
    Write("IconAfterSnap", o.IconAfterSnap);
    Write("ShowInTray", o.ShowInTray);
    Write("StartAsIcon", o.StartAsIcon);
    Write("ShowTooltips", o.ShowTooltips);
    Write("LockEdit", o.LockEdit);
    Write("ShowSplash", o.ShowSplash);
    Write("UserInfo", o.UserInfo);
    Write("NewTextMode", std::to_string(o.NewTextMode));
    Write("NewMaxLen", std::to_string(o.NewMaxLen));
    Write("SetClipByDblClick", o.SetClipByDblClick);
    Write("IconAfterSetClip", o.IconAfterSetClip);
    Write("SetBeep", o.SetBeep);
    Write("MaxClipSize", std::to_string(o.MaxClipSize));
    Write("ActionUnknownSet", std::to_string(o.ActionUnknownSet));
    Write("UnknownFormats", std::to_string(o.UnknownFormats));
    Write("UnknownSet", o.UnknownSet);
    Write("KeyActivate", o.KeyActivate);
    Write("AutoDetectAtStart", o.AutoDetectAtStart);
}
