#include "formatsets/modFormatSet.h"

#include <cerrno>
#include <sys/stat.h>
#include <exception>
#include <string_view>
#include <utility>


#include "app/modMain.h"
#include "app/modUtil.h"
#include "clipboard/CFormats.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"

FormatSetTable gFormatSetTable;
bool FormatSetsChanged = false;
platform::FileIdentity FormatSetFileSeen;

namespace
{

// The descriptions the load and the save show; worded like the runtime errors users know.
constexpr const char* kErrPastEnd = QT_TRANSLATE_NOOP("modFormatSet", "Einlesen hinter Dateiende");
constexpr const char* kErrRecordLength = QT_TRANSLATE_NOOP("modFormatSet", "Falsche Datensatzlänge");
constexpr const char* kErrOutOfMemory = QT_TRANSLATE_NOOP("modFormatSet", "Nicht genügend Speicher");
// The table is a few kilobytes; a file far beyond that is not read into memory.
constexpr std::uint64_t kMaxFormatSetFileBytes = 64u << 20;

std::string JoinEntryNames(const FormatSet& set)
{
    std::string key;
    for (int k = 1; k <= set.EntryCount(); ++k) {
        if (k > 1) key += ',';
        key += set.Formats[k].Name;
    }
    return key;
}

// ---- the file's building blocks ----

class Writer
{
public:
    std::string bytes;
    std::string error;

    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u16(std::uint16_t value)
    {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    }
    void u32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void boolean(bool value) { i16(value ? -1 : 0); }
    bool text(const std::string& utf8)
    {
        const std::string ansi = platform::Utf8ToWindows1252(utf8);
        if (ansi.size() > kMaxFormatSetText) {
            error = TrText("modFormatSet", kErrRecordLength);
            return false;
        }
        u16(static_cast<std::uint16_t>(ansi.size()));
        bytes += ansi;
        return true;
    }
};

class Reader
{
public:
    Reader(const unsigned char* data, std::size_t size) : p(data), left(size) {}

    std::string error;

    std::size_t remaining() const { return left; }
    bool fail(const std::string& description)
    {
        if (error.empty()) error = description;
        return false;
    }
    bool u16(std::uint16_t& value)
    {
        if (left < 2) return fail(TrText("modFormatSet", kErrPastEnd));
        value = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
        skip(2);
        return true;
    }
    bool i16(std::int16_t& value)
    {
        std::uint16_t raw = 0;
        if (!u16(raw)) return false;
        value = static_cast<std::int16_t>(raw);
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        if (left < 4) return fail(TrText("modFormatSet", kErrPastEnd));
        value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        skip(4);
        return true;
    }
    bool i32(std::int32_t& value)
    {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool boolean(bool& value)
    {
        std::int16_t raw = 0;
        if (!i16(raw)) return false;
        value = raw != 0;
        return true;
    }
    bool text(std::string& value)
    {
        std::uint16_t length = 0;
        if (!u16(length)) return false;
        if (length > left) return fail(TrText("modFormatSet", kErrPastEnd));
        value = platform::Windows1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
        skip(length);
        return true;
    }

    // A list head: dimensions, then count and lower bound when there is a list. The count is
    // checked against the bytes left (each element needs at least minElement bytes) before anyone
    // allocates for it.
    bool listHead(bool& present, std::uint32_t& count, std::int32_t& lowerBound, std::size_t minElement)
    {
        std::int16_t dimensions = 0;
        if (!i16(dimensions)) return false;
        present = dimensions == 1;
        count = 0;
        lowerBound = 0;
        if (dimensions == 0) return true;
        if (dimensions != 1) return fail(TrText("modFormatSet", kErrRecordLength));
        if (!u32(count) || !i32(lowerBound)) return false;
        if (count > left / minElement) return fail(TrText("modFormatSet", kErrPastEnd));
        return true;
    }

private:
    void skip(std::size_t n)
    {
        p += n;
        left -= n;
    }

    const unsigned char* p;
    std::size_t left;
};

constexpr std::size_t kMinEntryBytes = 4; // empty name, flag
constexpr std::size_t kMinSetBytes = 6;   // empty name, empty key, no entry list

bool ReadSet(Reader& in, FormatSet& set)
{
    if (!in.text(set.Name) || !in.text(set.Key)) return false;
    bool present = false;
    std::uint32_t count = 0;
    std::int32_t lower = 0;
    if (!in.listHead(present, count, lower, kMinEntryBytes)) return false;
    set.Formats.clear();
    if (!present) return true;
    // Users index entries 1 … upper bound; a list that starts above 1 leaves holes they would hit.
    if (count > 0 && lower > 1) return in.fail(TrText("modFormatSet", kErrRecordLength));
    const std::int64_t upper = count > 0 ? static_cast<std::int64_t>(lower) + count - 1 : 0;
    set.Formats.resize(static_cast<std::size_t>(upper >= 1 ? upper + 1 : 1));
    for (std::uint32_t k = 0; k < count; ++k) {
        FormatSetEntry entry;
        if (!in.text(entry.Name) || !in.boolean(entry.Save)) return false;
        const std::int64_t index = static_cast<std::int64_t>(lower) + k;
        if (index >= 1) set.Formats[static_cast<std::size_t>(index)] = std::move(entry);
    }
    return true;
}

bool WriteSet(Writer& out, const FormatSet& set)
{
    if (!out.text(set.Name) || !out.text(set.Key)) return false;
    if (set.Formats.empty()) {
        out.i16(0);
        return true;
    }
    out.i16(1);
    out.u32(static_cast<std::uint32_t>(set.EntryCount()));
    out.i32(1);
    for (int k = 1; k <= set.EntryCount(); ++k) {
        if (!out.text(set.Formats[k].Name)) return false;
        out.boolean(set.Formats[k].Save);
    }
    return true;
}

bool ValidIndex(const FormatSetTable& table, int index)
{
    return index >= 1 && index <= table.Count && static_cast<std::size_t>(index) < table.Sets.size();
}

} // namespace

void ClearFormatSets()
{
    gFormatSetTable = FormatSetTable{};
    FormatSetsChanged = false;
}

void CreateDefaultFormatSets()
{
    auto entry = [](const char* name, bool save) { return FormatSetEntry{name, save}; };

    FormatSet picture;
    picture.Name = "Paintprush-Bild";
    picture.Formats = {FormatSetEntry{}, entry("Bitmap", true), entry("DIB", false)};

    FormatSet text; // "<?\?\?>" is written escaped so that no compiler reads "??>" as a trigraph
    text.Name = "Text";
    text.Formats = {FormatSetEntry{}, entry("Unicode", true), entry("<?\?\?>", false), entry("Text", true),
                    entry("OemText", true)};

    gFormatSetTable.Count = 2;
    gFormatSetTable.Sets = {FormatSet{}, std::move(picture), std::move(text)};
    for (int i = 1; i <= 2; ++i)
        gFormatSetTable.Sets[i].Key = BuildFormatSetKey(gFormatSetTable, i);
    FormatSetsChanged = true;
}

bool LoadFormatSets()
{
    FormatSetFileSeen = {};
    if (!FileExists(gFormatSetFile)) {
        CreateDefaultFormatSets();
        return false;
    }
    std::string error;
    try {
        std::string bytes;
        FormatSetTable table;
        int err = 0;
        struct stat info {};
        const bool known = ::stat(gFormatSetFile.c_str(), &info) == 0;
        if (!platform::ReadWholeFile(gFormatSetFile, bytes, err, kMaxFormatSetFileBytes)) {
            error = platform::DescribeFileError(err == EFBIG ? ENOMEM : err);
        } else {
            // Also a damaged file was seen: a save after the user's edits may replace it.
            FormatSetFileSeen = known ? platform::IdentityOf(info, bytes) : platform::IdentityOfFile(gFormatSetFile);
            if (ReadFormatSetTable(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), table, error)) {
                gFormatSetTable = std::move(table);
                FormatSetsChanged = false;
                return true;
            }
        }
    } catch (const std::exception&) {
        error = TrText("modFormatSet", kErrOutOfMemory);
    }
    // An empty table, not marked changed: the damaged file is not overwritten unless the user
    // edits the sets.
    ClearFormatSets();
    platform::MessageBox(error, platform::MB_OK);
    return false;
}

bool SaveFormatSets()
{
    if (!FormatSetsChanged) return true;
    std::string error;
    try {
        std::string bytes;
        int err = 0;
        if (WriteFormatSetTable(gFormatSetTable, bytes, error)) {
            platform::FileIdentity written;
            if (platform::ReplaceFileIfUnchanged(gFormatSetFile, bytes, FormatSetFileSeen, written, err)) {
                FormatSetFileSeen = written;
                FormatSetsChanged = false;
                return true;
            }
            if (err == ESTALE) {
                // Another program saved its sets meanwhile: theirs are not written over.
                platform::MessageBox(TrText("modFormatSet", "Die Formatsätze wurden inzwischen von einem anderen "
                                                            "Programm geändert.\nIhre Änderungen wurden nicht "
                                                            "gespeichert, die Formatsätze werden neu geladen."));
                LoadFormatSets();
                return false;
            }
            error = platform::DescribeFileError(err);
        }
    } catch (const std::exception&) {
        error = TrText("modFormatSet", kErrOutOfMemory);
    }
    platform::MessageBox(error, platform::MB_OK);
    return false;
}

int AddFormatSet(FormatSetTable& table, const CFormats* formats, const std::string& name)
{
    if (formats == nullptr) return -1;
    if (table.Count >= kMaxFormatSets || formats->Count() > kMaxFormatSetEntries) return -1;
    try {
        FormatSet set;
        set.Name = name;
        set.Formats.reserve(static_cast<std::size_t>(formats->Count()) + 1);
        set.Formats.emplace_back();
        for (const CFormat& format : *formats)
            set.Formats.push_back(FormatSetEntry{format.Name, true});
        SortFormatSetEntries(set);
        set.Key = JoinEntryNames(set);
        // A key the file cannot hold would make every later save fail.
        if (platform::Utf8ToWindows1252(set.Key).size() > kMaxFormatSetText) return -1;

        if (table.Count == 0) table.Sets = {FormatSet{}};
        table.Sets.resize(static_cast<std::size_t>(table.Count) + 1);
        table.Sets.push_back(std::move(set));
        ++table.Count;
        FormatSetsChanged = true;
        return table.Count;
    } catch (const std::exception&) {
        return -1;
    }
}

bool RemoveFormatSet(FormatSetTable& table, int index)
{
    if (!ValidIndex(table, index)) return false;
    if (table.Count > 1) {
        table.Sets.erase(table.Sets.begin() + index);
        table.Sets.resize(static_cast<std::size_t>(table.Count)); // 0 … Count-1
    } else {
        table.Sets = {FormatSet{}};
    }
    --table.Count;
    FormatSetsChanged = true;
    return true;
}

int FindFormatSet(const FormatSetTable& table, const CFormats* formats)
{
    if (formats == nullptr) return 0;
    const std::string key = BuildClipboardKey(formats);
    for (int i = 1; i <= table.Count && static_cast<std::size_t>(i) < table.Sets.size(); ++i) {
        if (table.Sets[i].Key == key) return i;
    }
    return 0;
}

bool GetFormatSaveFlag(int index, const std::string& formatName)
{
    if (!ValidIndex(gFormatSetTable, index)) return false;
    const FormatSet& set = gFormatSetTable.Sets[index];
    for (int k = 1; k <= set.EntryCount(); ++k) {
        if (set.Formats[k].Name == formatName) return set.Formats[k].Save;
    }
    return false;
}

std::string BuildFormatSetKey(FormatSetTable& table, int index)
{
    if (!ValidIndex(table, index)) return "";
    SortFormatSetEntries(table.Sets[index]);
    return JoinEntryNames(table.Sets[index]);
}

void SortFormatSetEntries(FormatSet& set)
{
    const int n = set.EntryCount();
    for (int i = 1; i < n; ++i) {
        int smallest = 0;
        const std::string* smallestName = &set.Formats[i].Name;
        for (int j = i + 1; j <= n; ++j) {
            if (set.Formats[j].Name < *smallestName) {
                smallest = j;
                smallestName = &set.Formats[j].Name;
            }
        }
        if (smallest != 0) std::swap(set.Formats[i], set.Formats[smallest]);
    }
}

std::string BuildClipboardKey(const CFormats* formats)
{
    if (formats == nullptr) return "";
    std::string names;
    for (const CFormat& format : *formats) {
        if (!names.empty()) names += ',';
        names += format.Name;
    }
    return SortDelimitedList(names, ",");
}

bool IsUnknownFormatSaved(const std::string& formatName)
{
    const int mask = gOptions.UnknownFormats;
    if ((mask & 0xFF) == 0xFF) return true;
    if ((mask & 1) && formatName == "Text") return true;
    if ((mask & 2) && formatName == "Rich Text Format") return true;
    if ((mask & 4) && formatName == "DIB") return true;
    if ((mask & 8) && formatName == "Bitmap") return true;
    return false;
}

bool WriteFormatSetTable(const FormatSetTable& table, std::string& bytes, std::string& error)
{
    Writer out;
    if (table.Count < 0 || table.Sets.size() < static_cast<std::size_t>(table.Count) + 1) {
        error = TrText("modFormatSet", kErrRecordLength);
        return false;
    }
    out.i16(table.Count);
    out.i16(1);
    if (table.Count == 0) {
        out.u32(1);
        out.i32(0);
        WriteSet(out, FormatSet{});
    } else {
        out.u32(static_cast<std::uint32_t>(table.Count));
        out.i32(1);
        for (int i = 1; i <= table.Count; ++i) {
            if (!WriteSet(out, table.Sets[i])) {
                error = out.error;
                return false;
            }
        }
    }
    bytes = std::move(out.bytes);
    return true;
}

bool ReadFormatSetTable(const unsigned char* data, std::size_t size, FormatSetTable& table, std::string& error)
{
    Reader in(data, size);
    FormatSetTable result;
    auto failed = [&] {
        table = FormatSetTable{};
        error = in.error;
        return false;
    };

    std::int16_t count = 0;
    bool present = false;
    std::uint32_t records = 0;
    std::int32_t lower = 0;
    if (!in.i16(count) || !in.listHead(present, records, lower, kMinSetBytes)) return failed();
    if (count < 0 || (count > 0 && !present)) return in.fail(TrText("modFormatSet", kErrRecordLength)), failed();
    // Every set 1 … Count must be among the records the file holds.
    const std::int64_t upper = static_cast<std::int64_t>(lower) + records - 1;
    if (count > 0 && (lower > 1 || upper < count)) return in.fail(TrText("modFormatSet", kErrRecordLength)), failed();

    result.Count = count;
    result.Sets.assign(static_cast<std::size_t>(count) + 1, FormatSet{});
    for (std::uint32_t k = 0; k < records; ++k) {
        FormatSet set;
        if (!ReadSet(in, set)) return failed();
        const std::int64_t index = static_cast<std::int64_t>(lower) + k;
        if (index >= 1 && index <= count) result.Sets[static_cast<std::size_t>(index)] = std::move(set);
    }
    table = std::move(result);
    error.clear();
    return true;
}
