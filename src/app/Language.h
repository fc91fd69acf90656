// The language of the user interface: German (the source texts) or English.
#pragma once

#include <cstdint>
#include <string>

#include "platform/UserDirectories.h"

// The values of the option "Language".
enum class LanguageChoice : std::int16_t { Automatic = 0, German = 1, English = 2 };

// "de" or "en". Automatic (and any unknown option value) follows the locale: the entries of
// LANGUAGE (a colon-separated list), then LC_ALL, LC_MESSAGES and LANG; the first that names a
// language the program has wins. Nothing usable (C, POSIX, unset, other languages) gives German.
std::string ChooseLanguage(std::int16_t option, const platform::EnvironmentLookup& environment);
