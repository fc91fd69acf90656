// The bytes of clip files, written and read without the program's own code so that tests hold the
// stored layout against it: records of id, name length, name (Windows-1252), data size and data,
// little-endian, one after another, no header. Also little-endian numbers, and text in UTF-16 with
// its end, for the data of records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace testing_support {

inline std::string LittleEndian(std::uint64_t v, std::size_t width)
{
    std::string bytes;
    for (std::size_t i = 0; i < width; ++i)
        bytes += char(v >> (8 * i));
    return bytes;
}

inline std::string Le16(std::uint16_t v) { return LittleEndian(v, 2); }
inline std::string Le32(std::uint32_t v) { return LittleEndian(v, 4); }

// The number fields of a record, each as wide as its type.
using RecordId = std::uint32_t;
using NameLength = std::int16_t;
using DataSize = std::int32_t;

template <typename Field>
std::string FieldBytes(Field v)
{
    return LittleEndian(static_cast<std::make_unsigned_t<Field>>(v), sizeof(Field));
}

template <typename Field>
Field FieldAt(const std::string& bytes, std::size_t at)
{
    std::make_unsigned_t<Field> v = 0;
    for (std::size_t i = sizeof(Field); i-- > 0;)
        v = static_cast<std::make_unsigned_t<Field>>(v << 8 | static_cast<unsigned char>(bytes[at + i]));
    return static_cast<Field>(v);
}

// Where the fields of a record with a name of nameLength bytes begin, for tests that cut a record
// inside one of them.
struct RecordFields {
    std::size_t nameLength;
    std::size_t name;
    std::size_t size;
    std::size_t data;
};

constexpr RecordFields FieldsOf(std::size_t nameLength)
{
    constexpr std::size_t name = sizeof(RecordId) + sizeof(NameLength);
    return {sizeof(RecordId), name, name + nameLength, name + nameLength + sizeof(DataSize)};
}

// A record's head field by field: its lengths may lie about the bytes that follow.
struct RecordHead {
    RecordId id;
    NameLength nameLength;
    std::string name;
    DataSize size;
};

inline std::string HeadBytes(const RecordHead& head)
{
    return FieldBytes(head.id) + FieldBytes(head.nameLength) + head.name + FieldBytes(head.size);
}

// One record of a clip file; the name in Windows-1252.
struct Rec {
    RecordId id;
    std::string name;
    std::string data;
};

inline std::string Record(RecordId id, const std::string& name, const std::string& data)
{
    return HeadBytes({id, static_cast<NameLength>(name.size()), name, static_cast<DataSize>(data.size())}) + data;
}

inline std::string Records(const std::vector<Rec>& records)
{
    std::string bytes;
    for (const Rec& r : records)
        bytes += Record(r.id, r.name, r.data);
    return bytes;
}

// Appends the complete records at the start of bytes to records; returns where the last of them
// ends, which is bytes.size() when the bytes end with a complete record.
inline std::size_t ReadRecords(const std::string& bytes, std::vector<Rec>& records)
{
    std::size_t at = 0;
    while (bytes.size() - at >= FieldsOf(0).data) {
        const auto nameLength = FieldAt<NameLength>(bytes, at + FieldsOf(0).nameLength);
        if (nameLength < 0)
            break;
        const RecordFields fields = FieldsOf(static_cast<std::size_t>(nameLength));
        if (bytes.size() - at < fields.data)
            break;
        const auto size = FieldAt<DataSize>(bytes, at + fields.size);
        if (size < 0 || bytes.size() - at - fields.data < static_cast<std::size_t>(size))
            break;
        records.push_back({FieldAt<RecordId>(bytes, at), bytes.substr(at + fields.name, fields.size - fields.name),
                           bytes.substr(at + fields.data, static_cast<std::size_t>(size))});
        at += fields.data + static_cast<std::size_t>(size);
    }
    return at;
}

inline std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
        bytes += Le16(static_cast<std::uint16_t>(unit));
    return bytes + std::string(2, '\0');
}

} // namespace testing_support
