#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "options/OptionTable.h"
#include "options/modOption.h"

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The store ignores the letter case of keys, so two keys that differ only in it are one value;
// two rows on one member would load and save each other's value.
TEST(OptionTableTest, EveryRowHasAKeyAndAMemberOfItsOwn)
{
    std::set<std::string> keys;
    for (const OptionRow& row : OptionTable())
        EXPECT_TRUE(keys.insert(Lower(row.key)).second) << row.key;

    const Options options;
    std::set<const void*> members;
    for (const OptionRow& row : OptionTable()) {
        const void* member = std::visit([&](const auto& values) -> const void* { return &(options.*values.member); },
                                        row.values);
        EXPECT_TRUE(members.insert(member).second) << row.key;
    }
}

// Whether the stored text is one the row's load keeps as it is.
bool KeptByTheLoad(const OptionRow& row, const std::string& text)
{
    if (std::holds_alternative<OptionValues<bool>>(row.values)) return text == "1" || text == "0";
    if (std::holds_alternative<OptionValues<std::string>>(row.values))
        return static_cast<std::int64_t>(text.size()) >= row.range.min &&
               static_cast<std::int64_t>(text.size()) <= row.range.max;
    std::int64_t value = 0;
    return ParseOptionNumber(text, row.range.min, row.range.max, value);
}

// A default outside its row's range is refused or replaced by the load (a hotkey letter of two
// characters, say), so it would never reach the program as written in the table.
TEST(OptionTableTest, BothDefaultsOfEveryRowAreWithinItsRange)
{
    for (const OptionRow& row : OptionTable()) {
        Options options;
        SetInitialValue(row, options);
        EXPECT_TRUE(KeptByTheLoad(row, StoredText(row, options))) << row.key << " initial";
        EXPECT_TRUE(KeptByTheLoad(row, AbsentText(row))) << row.key << " absent";
    }
}

} // namespace
