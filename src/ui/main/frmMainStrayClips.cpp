// Clip files that the profile's tree does not name, found when the profile is loaded: the
// captures of the last second before the program was killed, whose tree was not saved after
// them. A complete clip file becomes a clip again, at the end of the container the captures go
// to; one that does not read as a clip is told and left as it is.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "app/modMain.h"
#include "app/modProt.h"
#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "clipboard/ClipRecords.h"
#include "clipboard/SecretHint.h"
#include "clipboard/modClipboard.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "tree/CProfiles.h"
#include "tree/ProfileClipRules.h"
#include "tree/StrayClipFiles.h"
#include "tree/modProfile.h"
#include "ui/main/CaptureNaming.h"
#include "ui/main/frmMain.h"
#include "platform/qt/shell/Translations.h"

namespace {

// The start of a record's data, as much as a clip's name can take of it.
std::string RecordStart(const std::string& file, const ClipRecord& record, std::int64_t bytes)
{
    std::string data(static_cast<std::size_t>(std::min(record.size, bytes)), '\0');
    std::ifstream in(file, std::ios::binary);
    in.seekg(record.offset);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return data;
}

// The name the capture gave the clip, from what its file holds.
std::string StrayClipName(const std::string& file, const std::vector<ClipRecord>& records)
{
    CFormats formats;
    bool secret = false;
    for (const ClipRecord& record : records) {
        auto format = std::make_unique<CFormat>();
        format->ID = record.id;
        format->Name = record.name;
        formats.Add(std::move(format));
        secret = secret || record.name == kPasswordManagerHintName;
    }
    const std::string setName = FormatSetClipName(FindFormatSet(gFormatSetTable, &formats));
    if (gOptions.NewTextMode != 1 || secret)
        return setName;
    // A name holds at most this many characters, each at most two UTF-16 units.
    const std::int64_t chars = gOptions.NewMaxLen > 0 ? gOptions.NewMaxLen : std::int64_t(kMaxNodeTextCharacters);
    std::string unicode, text;
    for (const ClipRecord& record : records) {
        if (record.id == platform::CF_UNICODETEXT && unicode.empty()) {
            const std::string data = RecordStart(file, record, 4 * chars);
            unicode = GetUnicodeTextFromMemory(data.data(), static_cast<std::int64_t>(data.size()), gOptions.NewMaxLen);
        } else if (record.id == platform::CF_TEXT && text.empty()) {
            const std::string data = RecordStart(file, record, chars);
            text = TextBeforeZero(GetTextFromMemory(data.data(), static_cast<std::int64_t>(data.size()), gOptions.NewMaxLen));
        }
    }
    return CaptureClipName(setName, unicode, text);
}

} // namespace

bool frmMain::AdoptStrayClips(CProfile& profile)
{
    if (!profile.Node || !profile.Node->InTree()) return false;
    std::set<std::int32_t> named;
    for (const TreeNodePtr& clip : ClipsBelow(profile.Node))
        named.insert(ClipNumberOf(clip->Tag));
    const std::vector<std::int32_t> strays = StrayClipNumbers(profile.Directory, named);
    if (strays.empty()) return false;

    // Where the captures went, as far as the start knows it.
    ValidateActiveContainer();
    const TreeNodePtr container =
        activeContainer && GetProfileNode(activeContainer, false) == profile.Node ? activeContainer : profile.Node;
    std::string unreadable;
    std::int32_t highest = 0;
    for (const std::int32_t number : strays) {
        const std::string name = "C" + std::to_string(number) + ".zvc";
        const std::string file = AddBackslash(profile.Directory) + name;
        const std::vector<ClipRecord> records = ReadCompleteClipRecords(file);
        const TreeNodePtr node = records.empty() || records.size() > 0x7FFF
                                     ? nullptr
                                     : nodes.Add(container, TreeRelation::Child, StrayClipName(file, records), kImageClip);
        if (!node) {
            unreadable += (unreadable.empty() ? "" : ", ") + name;
            continue;
        }
        node->Tag = BuildClipTag(number, static_cast<std::int16_t>(records.size()), ClipFileTimeText(file), "");
        highest = number;
    }
    if (highest > 0) {
        // The numbers of the clips found are given out no more, also once they are deleted.
        std::int32_t counter = 0;
        std::string directory, info;
        bool globalFree = false;
        ParseProfileTag(profile.Node->Tag, counter, directory, globalFree, info);
        if (counter < highest) profile.Node->Tag = BuildProfileTag(highest, directory, globalFree, info);
        SetProfileChanged(profile.Node);
    }
    if (!unreadable.empty()) {
        const std::string text =
            Tr("frmMain", "Clipdateien ohne Clip im Profil \"%1\", nicht lesbar und unverändert gelassen: %2")
                .arg(QString::fromStdString(profile.Node->Text()), QString::fromStdString(unreadable))
                .toStdString();
        ShowInfoBar(QString::fromStdString(text));
        std::fprintf(stderr, "korbalo: %s\n", text.c_str());
        if (gDebugMode) WriteProtocol(text);
    }
    return highest > 0;
}
