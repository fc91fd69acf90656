#include "app/Language.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{

// "en_US.UTF-8", "en@euro", "de-AT" name their language before the first of "_.@-".
std::string LanguageOf(std::string_view locale)
{
    std::string language(locale.substr(0, locale.find_first_of("_.@-")));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language == "de" || language == "en" ? language : std::string();
}

} // namespace

std::string ChooseLanguage(std::int16_t option, const platform::EnvironmentLookup& environment)
{
    if (option == static_cast<std::int16_t>(LanguageChoice::German)) return "de";
    if (option == static_cast<std::int16_t>(LanguageChoice::English)) return "en";
    if (const auto list = environment("LANGUAGE")) {
        std::string_view rest(*list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const std::string language = LanguageOf(rest.substr(0, colon)); !language.empty()) return language;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const auto value = environment(name))
            if (const std::string language = LanguageOf(*value); !language.empty()) return language;
    return "de";
}
