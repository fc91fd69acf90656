// The rules of a profile after a capture (ProfileClipRules.h): a copy equal to the newest clip of
// the container makes no second clip, and the oldest clips beyond the profile's limit go.
#include "app/modMain.h"
#include "clipboard/modClipboard.h"
#include "tree/CProfiles.h"
#include "tree/ProfileClipRules.h"
#include "tree/RecentClips.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"

bool frmMain::ApplyClipRules(const TreeNodePtr& captured)
{
    const TreeNodePtr profileNode = GetProfileNode(captured, false);
    const CProfilePtr profile = profileNode ? gProfiles.GetProfile(GetProfileDir(profileNode)) : nullptr;
    if (!profile)
        return false;
    const std::int32_t before = nodes.Count();
    if (profile->Rules.JoinEqualCopy)
        JoinEqualNewest(captured);
    if (profile->Rules.MaxClips > 0)
        for (const TreeNodePtr& old : ClipsBeyondLimit(profileNode, profile->Rules.MaxClips))
            if (old != captured)
                RemoveClipForGood(old);
    return nodes.Count() != before;
}

// The newer node stays, at the top, with the older clip's name and information and the older
// file under its own number: the clip the user knew has moved up.
void frmMain::JoinEqualNewest(const TreeNodePtr& captured)
{
    const std::vector<TreeNodePtr> recent = RecentClips(captured->Parent(), 2);
    if (recent.size() < 2 || recent[0] != captured)
        return;
    const TreeNodePtr older = recent[1];
    const std::string olderFile = GetClipFileName(older);
    const std::string newFile = GetClipFileName(captured);
    if (olderFile.empty() || newFile.empty() || !ClipFilesEqual(olderFile, newFile))
        return;
    // The older file takes the new one's place once the tree no longer names it (the same bytes
    // either way); until then it lies in the trash, for the tree on disk that still names it.
    if (!pendingClipFiles.PutAside(GetProfileDir(GetProfileNode(older, false)), olderFile, newFile))
        return;
    if (gRenderFile == olderFile)
        gRenderFile = newFile;
    std::int32_t number = 0, olderNumber = 0;
    std::int16_t formats = 0, olderFormats = 0;
    std::string time, info, olderTime, olderInfo;
    ParseClipTag(captured->Tag, number, formats, time, info);
    ParseClipTag(older->Tag, olderNumber, olderFormats, olderTime, olderInfo);
    captured->Tag = BuildClipTag(number, formats, time, olderInfo);
    captured->SetText(older->Text());
    SetProfileChanged(older);
    if (activeContainer == older) // a clip is never one; kept for a hand-edited tree
        SetActiveContainer(nullptr);
    nodes.Remove(older);
}

// As a delete, without a question, an undo or the clipboard: the clipboard holds the copy just
// captured, which belongs to another program.
void frmMain::RemoveClipForGood(const TreeNodePtr& clip)
{
    SetProfileChanged(clip);
    // The tree on disk may still name it until its save: the file goes then.
    const std::string file = GetClipFileName(clip);
    if (!pendingClipFiles.PutAside(GetProfileDir(GetProfileNode(clip, false)), file))
        cTV.ForAllNodes(clip, false, kActionDeleteFiles); // what cannot wait goes now
    nodes.Remove(clip);
}
