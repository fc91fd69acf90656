// The quick pick's index over every clip of every profile: names and the start of each text,
// folded for a search that ignores letter case and accents, newest clip first. It lives on the
// window's thread; texts are read elsewhere (ReadClipIndexText may run on any thread) and put in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tree/TreeNode.h"

// Lower case, accents and umlauts taken off (ä → a, ß → ss), for a "contains" comparison. Valid
// UTF-8 in, valid UTF-8 out; bytes of a broken sequence are kept as they are.
std::string FoldForSearch(std::string_view utf8);

// Which clip is newer: a later capture time, and for the same second a higher clip number.
struct ClipAge {
    std::int64_t time = 0; // yyyymmddhhmmss of the capture; 0 when the tag holds none
    std::int32_t number = 0;
    friend bool operator<(const ClipAge& a, const ClipAge& b)
    {
        return a.time != b.time ? a.time < b.time : a.number < b.number;
    }
};

// What the index knows of a clip's file.
struct ClipIndexText {
    bool read = false;      // the file was read (a missing or damaged one gives no text)
    std::string firstLine;  // the first line that is not blank, shortened, for the row
    std::string folded;     // the text's start, folded
    bool picture = false;   // the clip shows a picture instead of text
};

struct ClipIndexEntry {
    std::weak_ptr<TreeNode> node;
    const TreeNode* self = nullptr; // the node's place, the key of the entry
    std::string file;  // the clip file
    std::string stamp; // the node's tag: another clip under the same number has another one
    std::string name;  // the node's text when it was last looked at
    std::string foldedName;
    ClipAge age;
    ClipIndexText text;
};

class ClipTextIndex {
public:
    // Characters of each text that are indexed: enough for what a user remembers of a clip, and
    // the bound of the index's memory.
    static constexpr std::size_t kIndexedChars = 1000;
    static constexpr std::size_t kLineChars = 100;

    // The clip as it is now (name, file, stamp, age); its text stays when file and stamp are the
    // same, else it is to be read again. False for a node that is no clip in a profile.
    bool Put(const TreeNodePtr& clip);
    // Every clip of the subtree, the node included.
    void PutTree(const TreeNodePtr& node);
    void Remove(const TreeNode* clip);
    // Every clip of the subtree; before the nodes go.
    void RemoveTree(const TreeNodePtr& node);
    // Clips that left the tree (removed with a subtree, moved as a copy) leave the index.
    void Prune();
    void Clear();
    // The text read for the clip's file and stamp; dropped when the clip has changed (or gone)
    // since it was asked for.
    void SetText(const TreeNode* clip, const std::string& file, const std::string& stamp, ClipIndexText text);
    // Names that changed since they were put (renames) are taken up again.
    void RefreshNames();

    // The clips whose folded name or text contains each word of the folded query, newest
    // first; an empty query matches every clip. `within` (when not null) narrows an earlier answer of the same
    // generation: a query that only grew can match no clip the shorter one did not.
    std::vector<const ClipIndexEntry*> Find(std::string_view query,
                                            const std::vector<const ClipIndexEntry*>* within = nullptr) const;
    // Changes with every change of the entries: earlier answers of Find are stale then.
    std::uint64_t Generation() const { return generation; }

    // Clips whose text is still to be read, newest first.
    std::vector<const ClipIndexEntry*> Unread() const;
    std::size_t Count() const { return entries.size(); }
    // What the entries hold on the heap and in place, for the benchmarks' memory row.
    std::size_t MemoryBytes() const;

private:
    std::vector<ClipIndexEntry> entries; // oldest first
    std::unordered_map<const TreeNode*, std::size_t> places;
    std::uint64_t generation = 0;
    // Entries whose text is still to be read: a capture asks for the unread ones, and finds its
    // own at the end without a walk over every clip.
    std::size_t unread = 0;
    void countUnread();
    // True when the entry was new or had changed its file; false when only its name was taken.
    bool take(ClipIndexEntry entry);
    void sortIn(std::size_t added);
    void reindex(std::size_t from);
};

// The row's text and the folded start of a clip file's text; runs on any thread.
ClipIndexText ReadClipIndexText(const std::string& file);
