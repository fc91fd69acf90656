// Starting at login: the freedesktop autostart entry $XDG_CONFIG_HOME/autostart/korbalo.desktop
// (~/.config when unset), which starts the program hidden in the tray ("--tray").
//
// Whether the program starts at login is what is on disk: the entry is there and is the
// program's own (it carries kAutostartMark). No stored flag could tell the truth after the user
// or the desktop's own settings removed the file. An entry of someone else's under the same name
// counts as off and is never removed; switching the option on replaces it.
#pragma once

#include <string>

#include "platform/UserDirectories.h"

inline constexpr const char* kAutostartMark = "X-Korbalo-Autostart";

// The autostart entry's path; a relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
std::string AutostartFile(const platform::EnvironmentLookup& environment);
std::string AutostartFile(); // the real environment

// What the entry starts: the korbalo command of the prefix when programFile is an installed
// program (<prefix>/lib/korbalo/korbalo beside <prefix>/bin/korbalo), else the program itself,
// as for a run from the build tree ("" names the running program). Links are resolved, so that
// the entry names the program itself.
std::string AutostartProgram(const std::string& programFile);

// The entry's text for the program; "" when its path cannot stand in a desktop entry (control
// characters, no UTF-8).
std::string AutostartEntry(const std::string& program);

// The file is there, is the program's own and asks to be started (not "Hidden", not switched
// off by the desktop's settings).
bool AutostartIsOn(const std::string& file);

// On: the entry is written for the program (replacing whatever had that name) unless the very
// same entry is there. Off: the entry is removed when it is the program's own. False with a
// German reason when that failed; nothing is half-written.
bool SetAutostart(const std::string& file, bool on, const std::string& program, std::string& problem);
