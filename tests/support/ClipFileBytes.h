// The bytes of clip files for tests that write them by hand: little-endian numbers, records
// (id, name, data) one after another, and text in UTF-16 with its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline std::string Le32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
inline std::string Le16(std::uint16_t v) { return {char(v), char(v >> 8)}; }

// One record of a clip file.
struct Rec {
    std::uint32_t id;
    std::string name;
    std::string data;
};

inline std::string Records(const std::vector<Rec>& records)
{
    std::string bytes;
    for (const Rec& r : records)
        bytes += Le32(r.id) + Le16(static_cast<std::uint16_t>(r.name.size())) + r.name +
                 Le32(static_cast<std::uint32_t>(r.data.size())) + r.data;
    return bytes;
}

inline std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
        bytes += Le16(static_cast<std::uint16_t>(unit));
    return bytes + std::string(2, '\0');
}

} // namespace testing_support
