// The user options as one table: a row holds all there is to know about one option, so that
// loading, saving and the options dialog cannot disagree about it. An option is added by adding
// its member to Options and its row to the table (and, where the dialog shows it, its control).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct Options;

// The values of one option, in the option's own type.
template <typename T> struct OptionValues {
    T Options::*member;
    // Two defaults, because they serve two different situations. `initial` is what the option
    // holds before the load; it stays only where the load does not get to, that is after a stored
    // value that is no number of its width, and the exit then writes it over the bad value.
    // `absent` is what a key that is not stored gives: a first run, or an option the store does
    // not know yet. They differ for EditPropAfterSnap, UnknownFormats and KeyActivate, and stores
    // written by earlier runs rely on both as they are.
    T initial;
    T absent;
};

// Numbers: the values a stored text may give; any other text stops the load at its row. Texts:
// the lengths a loaded text may have; another length is replaced by the value when absent.
struct OptionRange {
    std::int64_t min;
    std::int64_t max;
};

struct OptionRow {
    const char* key; // in section "Settings"; the store ignores its letter case
    // The alternative held is the option's type.
    std::variant<OptionValues<bool>, OptionValues<std::string>, OptionValues<std::int16_t>, OptionValues<std::int32_t>>
        values;
    OptionRange range; // booleans have none
    // The stored form of the value a new user starts with (no options stored yet), where it is
    // not the value when absent; a store written before keeps what the row gives when absent.
    const char* newUser = nullptr;
    // False for an option kept in the settings file only, without a control in the dialog.
    bool inDialog = true;
};

// The rows in the order in which the keys are loaded and written.
const std::vector<OptionRow>& OptionTable();

void SetInitialValue(const OptionRow& row, Options& options);
// The option's value as it is stored: booleans "1" or "0", numbers in decimal, texts as they are.
std::string StoredText(const OptionRow& row, const Options& options);
// The stored form of the value when absent, handed to the store as the default of its look-up.
std::string AbsentText(const OptionRow& row);
// The text a load takes for a key that is not stored: for a new user the row's newUser value.
std::string MissingText(const OptionRow& row, bool newUser);
// The option from its stored text; false, leaving the option as it was, for a number row whose
// text is no number of its range.
bool TakeStoredText(const OptionRow& row, const std::string& text, Options& options);

// The values of the row that holds the member; a member without a row is a fault of the table.
template <typename T> const OptionValues<T>& OptionValuesOf(T Options::*member)
{
    for (const OptionRow& row : OptionTable())
        if (const auto* values = std::get_if<OptionValues<T>>(&row.values); values && values->member == member)
            return *values;
    throw std::logic_error("no row of the option table holds this member");
}
