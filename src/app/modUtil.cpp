#include "app/modUtil.h"

#include <cctype>
#include <charconv>
#include <limits>

std::string StripNull(const std::string& text)
{
    const auto zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

namespace
{

// Where the delimiter occurs at or after the 0-based index from; npos when it does not. An
// empty delimiter never occurs, as CountToken counts it.
std::size_t findDelimiter(const std::string& text, std::size_t from, const std::string& delimiter)
{
    if (delimiter.empty() || from > text.size()) return std::string::npos;
    return text.find(delimiter, from);
}

} // namespace

std::string GetToken(const std::string& text, int start, const std::string& delimiter)
{
    const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    if (from >= text.size()) return {};
    const auto found = findDelimiter(text, from, delimiter);
    if (found == std::string::npos) return text.substr(from);
    return Trim(text.substr(from, found - from));
}

int CountToken(const std::string& text, const std::string& delimiter)
{
    if (delimiter.empty()) return 0;
    int count = 0;
    for (auto at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, at + delimiter.size()))
        ++count;
    return count;
}

int SplitToken(std::vector<std::string>& list, const std::string& text, const std::string& delimiter)
{
    const int n = CountToken(text, delimiter) + 1;
    list.assign(static_cast<std::size_t>(n) + 1, std::string());
    std::size_t from = 0;
    for (int i = 1; i <= n; ++i) {
        list[static_cast<std::size_t>(i)] = GetToken(text, static_cast<int>(from) + 1, delimiter);
        const auto found = findDelimiter(text, from, delimiter);
        if (found == std::string::npos) break;
        from = found + delimiter.size();
    }
    return n;
}

namespace
{

bool lessByCode(const std::string& a, const std::string& b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

} // namespace

std::string SortDelimitedList(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> items;
    const int n = SplitToken(items, text, delimiter);
    if (n < 2) return text;
    for (int i = 1; i <= n; ++i) {
        int smallest = i;
        for (int k = i + 1; k <= n; ++k) {
            if (lessByCode(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(smallest)])) smallest = k;
        }
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(smallest)]);
    }
    std::string joined;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) joined += ',';
        joined += items[static_cast<std::size_t>(i)];
    }
    return joined;
}

double Val(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    const std::size_t begin = i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() > 0) end = i;
    }
    // Only the checked prefix is converted, so hex forms, "inf" or "nan" never count; from_chars
    // ignores the locale's decimal separator.
    const char* first = text.data() + begin;
    if (*first == '+') ++first;
    double value = 0;
    const auto [ptr, error] = std::from_chars(first, text.data() + end, value);
    if (error == std::errc::result_out_of_range) {
        const std::string number = text.substr(begin, end - begin);
        const auto exponent = number.find_first_of("eE");
        if (exponent != std::string::npos && number[exponent + 1] == '-') return 0; // too small to tell from 0
        return (number[0] == '-' ? -1.0 : 1.0) * std::numeric_limits<double>::max();
    }
    return error == std::errc() ? value : 0;
}
