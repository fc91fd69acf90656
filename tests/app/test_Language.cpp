// The language of the windows: the option first, then the locale's variables in their order.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/Language.h"

namespace
{

struct LanguageCase {
    const char* name;
    std::int16_t option;
    std::map<std::string, std::string> environment;
    const char* language;
};

class ChooseLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(ChooseLanguageTest, TakesTheFirstLanguageTheProgramHas)
{
    const LanguageCase& c = GetParam();
    const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(ChooseLanguage(c.option, environment), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLanguageTest,
    ::testing::Values(
        LanguageCase{"nothingSet", 0, {}, "de"},
        LanguageCase{"cLocale", 0, {{"LANG", "C"}, {"LC_ALL", "POSIX"}}, "de"},
        LanguageCase{"english", 0, {{"LANG", "en_US.UTF-8"}}, "en"},
        LanguageCase{"german", 0, {{"LANG", "de_DE.UTF-8"}}, "de"},
        LanguageCase{"otherLanguageOnly", 0, {{"LANG", "fr_FR.UTF-8"}}, "de"},
        // LANGUAGE is a list: a language the program lacks is passed over, the next one counts.
        LanguageCase{"languageListSkipsUnknown", 0, {{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        LanguageCase{"languageBeforeLcAll", 0, {{"LANGUAGE", "de"}, {"LC_ALL", "en_US.UTF-8"}}, "de"},
        LanguageCase{"emptyLanguageList", 0, {{"LANGUAGE", ":"}, {"LANG", "en_US"}}, "en"},
        LanguageCase{"lcAllBeforeLcMessages", 0, {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "en"},
        LanguageCase{"lcMessagesBeforeLang", 0, {{"LC_MESSAGES", "de_AT"}, {"LANG", "en_US"}}, "de"},
        LanguageCase{"cLcAllGivesWayToLang", 0, {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US"}}, "en"},
        LanguageCase{"modifierAndCase", 0, {{"LANG", "EN@euro"}}, "en"},
        // "english" is no language code; only the part before "_", ".", "@" counts.
        LanguageCase{"wholeWordIsNoCode", 0, {{"LANG", "english"}}, "de"},
        LanguageCase{"optionGerman", 1, {{"LANG", "en_US.UTF-8"}}, "de"},
        LanguageCase{"optionEnglish", 2, {{"LANG", "de_DE.UTF-8"}}, "en"},
        LanguageCase{"unknownOptionFollowsLocale", 7, {{"LANG", "en_US.UTF-8"}}, "en"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
