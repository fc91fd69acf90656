// The format-set table: named combinations of clipboard formats, matched by a canonical key, and
// the file "Zorvex.zvf" that holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileIdentity.h"

class CFormats;

struct FormatSetEntry {
    std::string Name; // the format's name as the format catalogue gives it
    bool Save = false;
};

struct FormatSet {
    std::string Name; // the alias; also the name of a clip captured with this set
    std::string Key;  // the entries' names, sorted, joined by ","
    // 1-based like every list of the program: entries are Formats[1] … Formats[n], Formats[0] is
    // unused. An empty vector is a set without an entry list (the index-0 record of an empty table).
    std::vector<FormatSetEntry> Formats;

    int EntryCount() const { return Formats.empty() ? 0 : static_cast<int>(Formats.size()) - 1; }
};

struct FormatSetTable {
    std::int16_t Count = 0;
    // Sets[1] … Sets[Count]; Sets[0] is the empty record an empty table is written with.
    std::vector<FormatSet> Sets{FormatSet{}};
};

inline constexpr std::int16_t kMaxFormatSets = 32767;
inline constexpr int kMaxFormatSetEntries = 32767;
inline constexpr std::size_t kMaxFormatSetText = 65535; // bytes in the file's 2-byte length field

extern FormatSetTable gFormatSetTable;
extern bool FormatSetsChanged; // the table differs from the file
// The file as loaded or last saved: a save replaces only that file, never one another program
// wrote since (it then says so and loads theirs).
extern platform::FileIdentity FormatSetFileSeen;

void ClearFormatSets();
void CreateDefaultFormatSets();
// Reads gFormatSetFile into the global table; the built-in sets when the file does not exist
// (false then). A damaged or unreadable file shows its error and leaves the table empty.
bool LoadFormatSets();
// Writes the global table when FormatSetsChanged; the old file stays intact when the save fails.
bool SaveFormatSets();

// New set from a clipboard snapshot, every format saved; its index, or -1 when no snapshot is
// given or the set could not be stored (table full, too many formats, key too long for the file).
int AddFormatSet(FormatSetTable& table, const CFormats* formats, const std::string& name);
bool RemoveFormatSet(FormatSetTable& table, int index);
// The first set whose key equals the snapshot's; 0 when none or no snapshot.
int FindFormatSet(const FormatSetTable& table, const CFormats* formats);
// Save flag of the first entry of that set (in the global table) with this name; false otherwise.
bool GetFormatSaveFlag(int index, const std::string& formatName);
std::string BuildFormatSetKey(FormatSetTable& table, int index);
void SortFormatSetEntries(FormatSet& set);
std::string BuildClipboardKey(const CFormats* formats);
// Whether a format of content that matches no set is saved, after the option UnknownFormats.
bool IsUnknownFormatSaved(const std::string& formatName);

// The file's bytes of a table; false (and error set) when a text does not fit its length field.
bool WriteFormatSetTable(const FormatSetTable& table, std::string& bytes, std::string& error);
// One table from the start of bytes (trailing bytes ignored). On failure table is the empty
// table and error holds the description that the load shows.
bool ReadFormatSetTable(const unsigned char* data, std::size_t size, FormatSetTable& table, std::string& error);
