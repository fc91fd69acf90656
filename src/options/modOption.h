// The user options: program-wide values named by their settings keys (section "Settings"),
// read once at start and written once at a normal exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/UserDirectories.h"

// Every member has its row in the option table (OptionTable.h), which gives it its key, its
// initial value and its value when absent.
struct Options {
    Options(); // every option at its initial value

    bool TopWindow;
    bool SnapSound;
    std::string SoundFile;
    bool EditPropAfterSnap;
    bool IconAfterSnap;
    bool ShowInTray;
    bool StartAsIcon;
    bool ShowTooltips;
    bool LockEdit;
    bool ShowSplash;
    std::string UserInfo;
    std::int16_t NewTextMode;      // 1: new clips are named after their text
    std::int32_t NewMaxLen;        // characters of text used for that name
    bool SetClipByDblClick;
    bool IconAfterSetClip;
    bool SetBeep;
    std::int32_t MaxClipSize;      // largest data size of one stored format; 0 = no limit
    std::int16_t ActionUnknownSet; // 1: capture content that matches no format set
    std::int16_t UnknownFormats;   // bit mask of the formats saved from such content
    std::string UnknownSet;
    std::string KeyActivate;       // letter of the hotkey ALT+CTRL+letter
    bool AutoDetectAtStart;        // automatic capture on from the start
    std::string KeyQuickPick;      // letter of the quick pick's hotkey ALT+CTRL+letter; "" none
    bool TrayQuickPick;            // a left click on the tray icon opens the quick pick
    bool PasteAfterChoice;         // a clip put on the clipboard is pasted into the previous window
    std::int16_t PasteKey;         // 0 Ctrl+V, 1 Shift+Insert
    std::string PasteTerminals;    // window classes, comma-separated, pasted into with Shift+Insert
    std::int32_t LeaseSeconds;     // another machine's lease of a profile counts this long after its renewal
    std::int16_t Language;         // LanguageChoice (app/Language.h): 0 the locale's, 1 German, 2 English
};

extern Options gOptions;
// Automatic capture of every clipboard change; never stored itself: off after every start unless
// AutoDetectAtStart switches it on once the window is there.
extern bool AutoDetectOn;

// The settings of the search dialog; they live for one run.
struct SearchOptions {
    std::string Text;
    bool Down = true;
    std::int16_t Elements = 7; // 1 profiles, 2 folders, 4 clips
    std::int16_t Fields = 1;   // 1 names, 2 information texts, 4 text contents
    bool Prefix = true;        // true: the text starts with the search text; false: contains it
    bool Wrap = false;         // past the end (the beginning) on from the other end, up to the start
};

extern SearchOptions gSearchOptions;

void SetDefaultOptions();
// "de" or "en" for this run: the stored option "Language" read on its own (texts are shown before
// the options are loaded, and by the command line, which loads none), then the locale.
std::string UserLanguage(const platform::EnvironmentLookup& environment);
// gNewUser from the store, before anything of this run is written: a store that holds anything of
// the program belongs to a user from before, whatever keys it lacks.
void DecideNewUser();
void SetDefaultSearchOptions();
void LoadOptions();
void SaveOptions();

// The numeric conversion of stored option values: blanks around, an optional sign, decimal
// digits, within the width. False for anything else.
bool ParseOptionNumber(const std::string& text, std::int64_t minValue, std::int64_t maxValue, std::int64_t& value);
