#include "options/OptionTable.h"

#include <limits>

#include "options/modOption.h"

namespace {

constexpr OptionRange kAnyLength{0, std::numeric_limits<std::int64_t>::max()};
// The hotkey's letter; the dialog stores it in upper case, but a stored lower-case one is kept.
constexpr OptionRange kOneCharacter{1, 1};
// The quick pick's letter; none switches its hotkey off.
constexpr OptionRange kNoneOrOneCharacter{0, 1};
// A profile lease renewed less often than every second, or given more than a day, helps no one.
constexpr OptionRange kLeaseTime{2, 86400};
// Terminals paste the clipboard with Shift+Insert (Ctrl+V is a control character there).
constexpr const char* kTerminalClasses =
    "xterm, uxterm, urxvt, rxvt, konsole, gnome-terminal-server, xfce4-terminal, mate-terminal, "
    "lxterminal, qterminal, terminator, tilix, sakura, terminology, alacritty, kitty, foot, wezterm";

OptionRow ForNewUsers(OptionRow row, const char* newUser)
{
    row.newUser = newUser;
    return row;
}

OptionRow Boolean(const char* key, bool Options::*member, bool initial, bool absent)
{
    return {key, OptionValues<bool>{member, initial, absent}, {}};
}

OptionRow Text(const char* key, std::string Options::*member, const char* initial, const char* absent,
               OptionRange length)
{
    return {key, OptionValues<std::string>{member, initial, absent}, length};
}

// Numbers may take every value of their width.
template <typename T> OptionRow Number(const char* key, T Options::*member, T initial, T absent)
{
    const OptionRange width{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
    return {key, OptionValues<T>{member, initial, absent}, width};
}

OptionRow Int16(const char* key, std::int16_t Options::*member, std::int16_t initial, std::int16_t absent)
{
    return Number(key, member, initial, absent);
}

OptionRow Int32(const char* key, std::int32_t Options::*member, std::int32_t initial, std::int32_t absent)
{
    return Number(key, member, initial, absent);
}

std::string TextOf(bool value)
{
    return value ? "1" : "0";
}

std::string TextOf(const std::string& value)
{
    return value;
}

std::string TextOf(std::int16_t value)
{
    return std::to_string(value);
}

std::string TextOf(std::int32_t value)
{
    return std::to_string(value);
}

// Only the text "1" is true: "-1", "True" or a blank before the digit are false.
bool Take(const OptionValues<bool>& values, const OptionRange&, const std::string& text, Options& options)
{
    options.*values.member = text == "1";
    return true;
}

bool Take(const OptionValues<std::string>& values, const OptionRange& length, const std::string& text, Options& options)
{
    const auto size = static_cast<std::int64_t>(text.size());
    options.*values.member = size >= length.min && size <= length.max ? text : values.absent;
    return true;
}

template <typename T>
bool Take(const OptionValues<T>& values, const OptionRange& range, const std::string& text, Options& options)
{
    std::int64_t value = 0;
    if (!ParseOptionNumber(text, range.min, range.max, value)) return false;
    options.*values.member = static_cast<T>(value);
    return true;
}

} // namespace

const std::vector<OptionRow>& OptionTable()
{
    // clang-format off
    static const std::vector<OptionRow> rows{
        //      key                  member                         initial  absent  range
        Boolean("TopWindow",         &Options::TopWindow,           false,   false),
        Boolean("SnapSound",         &Options::SnapSound,           false,   false),
        Text   ("SoundFile",         &Options::SoundFile,           "",      "",     kAnyLength),
        Boolean("EditPropAfterSnap", &Options::EditPropAfterSnap,   false,   true),
        Boolean("IconAfterSnap",     &Options::IconAfterSnap,       false,   false),
        Boolean("ShowInTray",        &Options::ShowInTray,          true,    true),
        Boolean("StartAsIcon",       &Options::StartAsIcon,         false,   false),
        Boolean("ShowTooltips",      &Options::ShowTooltips,        true,    true),
        Boolean("LockEdit",          &Options::LockEdit,            false,   false),
        Boolean("ShowSplash",        &Options::ShowSplash,          true,    true),
        Text   ("UserInfo",          &Options::UserInfo,            "",      "",     kAnyLength),
        Int16  ("NewTextMode",       &Options::NewTextMode,         0,       0),
        Int32  ("NewMaxLen",         &Options::NewMaxLen,           20,      20),
        Boolean("SetClipByDblClick", &Options::SetClipByDblClick,   true,    true),
        Boolean("IconAfterSetClip",  &Options::IconAfterSetClip,    false,   false),
        Boolean("SetBeep",           &Options::SetBeep,             false,   false),
        Int32  ("MaxClipSize",       &Options::MaxClipSize,         0,       0),
        Int16  ("ActionUnknownSet",  &Options::ActionUnknownSet,    1,       1),
        Int16  ("UnknownFormats",    &Options::UnknownFormats,      255,     5),
        Text   ("UnknownSet",        &Options::UnknownSet,          "Clip",  "Clip", kAnyLength),
        Text   ("KeyActivate",       &Options::KeyActivate,         "C",     "L",    kOneCharacter),
        Boolean("AutoDetectAtStart", &Options::AutoDetectAtStart,   false,   false),
        ForNewUsers(Text("KeyQuickPick", &Options::KeyQuickPick,    "V",     "",     kNoneOrOneCharacter), "V"),
        Boolean("TrayQuickPick",     &Options::TrayQuickPick,       false,   false),
        ForNewUsers(Boolean("PasteAfterChoice", &Options::PasteAfterChoice, false, false), "1"),
        Int16  ("PasteKey",          &Options::PasteKey,            0,       0),
        Text   ("PasteTerminals",    &Options::PasteTerminals,      kTerminalClasses, kTerminalClasses, kAnyLength),
        {"LeaseSeconds", OptionValues<std::int32_t>{&Options::LeaseSeconds, 120, 120}, kLeaseTime, nullptr, false},
        Int16  ("Language",          &Options::Language,            0,       0),
    };
    // clang-format on
    return rows;
}

void SetInitialValue(const OptionRow& row, Options& options)
{
    std::visit([&](const auto& values) { options.*values.member = values.initial; }, row.values);
}

std::string StoredText(const OptionRow& row, const Options& options)
{
    return std::visit([&](const auto& values) { return TextOf(options.*values.member); }, row.values);
}

std::string AbsentText(const OptionRow& row)
{
    return std::visit([](const auto& values) { return TextOf(values.absent); }, row.values);
}

std::string MissingText(const OptionRow& row, bool newUser)
{
    return newUser && row.newUser ? row.newUser : AbsentText(row);
}

bool TakeStoredText(const OptionRow& row, const std::string& text, Options& options)
{
    return std::visit([&](const auto& values) { return Take(values, row.range, text, options); }, row.values);
}
