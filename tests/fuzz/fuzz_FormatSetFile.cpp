// The format-set file reader on arbitrary bytes; whatever it accepts must write back and read again
// to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formatsets/modFormatSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FormatSetTable table;
    std::string error;
    if (!ReadFormatSetTable(data, size, table, error)) {
        if (table.Count != 0 || table.Sets.size() != 1 || error.empty()) std::abort();
        return 0;
    }
    if (table.Sets.size() != static_cast<std::size_t>(table.Count) + 1) std::abort();
    std::string bytes;
    if (!WriteFormatSetTable(table, bytes, error))
        return 0; // a text that grew beyond the length field when turned into UTF-8 and back
    FormatSetTable again;
    if (!ReadFormatSetTable(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), again, error))
        std::abort();
    std::string twice;
    if (!WriteFormatSetTable(again, twice, error) || twice != bytes) std::abort();
    return 0;
}
