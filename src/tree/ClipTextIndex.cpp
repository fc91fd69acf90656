#include "tree/ClipTextIndex.h"

#include <algorithm>
#include <cctype>

#include "clipboard/ClipGlance.h"
#include "platform/TextCodec.h"
#include "tree/modProfile.h"
#include "tree/modSearch.h"

namespace {

// U+00C0 … U+00FF without their accents, in lower case; "" keeps the character (× and ÷).
constexpr const char* kLatin1Folded[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

// The length of the UTF-8 sequence that starts with the byte, and its first bits; 0 for a byte
// that starts none.
int SequenceLength(unsigned char lead, char32_t& bits)
{
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    return 0;
}

std::int64_t CaptureTimeKey(const std::string& text)
{
    // dd.MM.yyyy HH:mm:ss
    if (text.size() < 19) return 0;
    const int digits[] = {6, 7, 8, 9, 3, 4, 0, 1, 11, 12, 14, 15, 17, 18};
    std::int64_t key = 0;
    for (const int at : digits) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return 0;
        key = key * 10 + (text[at] - '0');
    }
    return key;
}

bool Blank(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// At most `chars` characters, not cutting a UTF-8 sequence.
std::string Shortened(const std::string& text, std::size_t chars)
{
    std::size_t at = 0, count = 0;
    while (at < text.size() && count < chars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        ++count;
    }
    return at < text.size() ? text.substr(0, at) + "…" : text;
}

std::string FirstLine(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!Blank(line)) {
            for (char& c : line)
                if (c == '\t' || c == '\r') c = ' ';
            const std::size_t first = line.find_first_not_of(' ');
            return Shortened(line.substr(first, line.find_last_not_of(' ') + 1 - first), ClipTextIndex::kLineChars);
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::string FoldForSearch(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        const int length = SequenceLength(lead, c);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += utf8[i++];
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 0xC0 && c <= 0xFF && *kLatin1Folded[c - 0xC0]) {
            out += kLatin1Folded[c - 0xC0];
        } else if (c == 0x1E9E) { // capital ß
            out += "ss";
        } else if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
            platform::AppendUtf8(out, c + 0x20); // Greek and Cyrillic capitals
        } else {
            platform::AppendUtf8(out, c);
        }
    }
    return out;
}

ClipIndexText ReadClipIndexText(const std::string& file)
{
    const ClipGlanceData glance = ReadClipGlance(file, ClipTextIndex::kIndexedChars, 0);
    ClipIndexText text;
    text.read = true;
    if (!glance.readable) return text;
    if (glance.hasText) {
        text.firstLine = FirstLine(glance.text);
        text.folded = FoldForSearch(glance.text);
    }
    text.picture = !glance.hasText && !glance.pictureFormat.empty();
    text.folded.shrink_to_fit(); // held for every clip: no spare capacity
    text.firstLine.shrink_to_fit();
    return text;
}

namespace {

bool MakeEntry(const TreeNodePtr& clip, ClipIndexEntry& entry)
{
    entry.file = ClipFileOfNode(clip);
    if (entry.file.empty()) return false;
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(clip->Tag, number, formats, time, info);
    entry.node = clip;
    entry.self = clip.get();
    entry.stamp = clip->Tag;
    entry.name = clip->Text();
    entry.foldedName = FoldForSearch(entry.name);
    entry.age = ClipAge{CaptureTimeKey(time), number};
    return true;
}

// Every node of the subtree in pre-order, without recursion: a tree may be deeper than the stack.
template <typename Visit> void ForEachInSubtree(const TreeNodePtr& top, Visit&& visit)
{
    TreeNodePtr node = top;
    while (node) {
        visit(node);
        if (TreeNodePtr child = node->Child()) {
            node = std::move(child);
            continue;
        }
        while (node != top && !node->Next())
            node = node->Parent();
        if (node == top) return;
        node = node->Next();
    }
}

} // namespace

bool ClipTextIndex::take(ClipIndexEntry entry)
{
    if (const auto found = places.find(entry.self); found != places.end()) {
        ClipIndexEntry& old = entries[found->second];
        if (old.file == entry.file && old.stamp == entry.stamp) {
            old.name = std::move(entry.name);
            old.foldedName = std::move(entry.foldedName);
            old.node = std::move(entry.node);
            return false;
        }
        Remove(entry.self);
    }
    entries.push_back(std::move(entry));
    places[entries.back().self] = entries.size() - 1;
    if (!entries.back().text.read) ++unread;
    return true;
}

bool ClipTextIndex::Put(const TreeNodePtr& clip)
{
    ClipIndexEntry entry;
    if (!MakeEntry(clip, entry)) return false;
    ++generation;
    if (take(std::move(entry))) sortIn(1);
    return true;
}

void ClipTextIndex::PutTree(const TreeNodePtr& node)
{
    if (!node) return;
    std::vector<ClipIndexEntry> found;
    ForEachInSubtree(node, [&](const TreeNodePtr& at) {
        ClipIndexEntry entry;
        if (IsClipNode(at) && MakeEntry(at, entry)) found.push_back(std::move(entry));
    });
    ++generation;
    std::size_t added = 0;
    for (ClipIndexEntry& entry : found)
        added += take(std::move(entry)) ? 1 : 0;
    // Sorted in once: profiles interleave in time, and inserting each in its place would move the
    // entries behind it every time.
    sortIn(added);
}

// The entries added last stand at the end: in their places by age, moving only what has to
// move. A capture's clip is mostly the newest of all and stays where it is.
void ClipTextIndex::sortIn(std::size_t added)
{
    if (added == 0) return;
    const auto older = [](const ClipIndexEntry& a, const ClipIndexEntry& b) { return a.age < b.age; };
    const auto tail = entries.end() - static_cast<std::ptrdiff_t>(added);
    std::stable_sort(tail, entries.end(), older);
    if (tail != entries.begin() && older(*tail, *(tail - 1))) {
        std::inplace_merge(entries.begin(), tail, entries.end(), older);
        reindex(0);
    } else {
        reindex(entries.size() - added);
    }
}

void ClipTextIndex::Remove(const TreeNode* clip)
{
    const auto found = places.find(clip);
    if (found == places.end()) return;
    const std::size_t at = found->second;
    places.erase(found);
    if (!entries[at].text.read) --unread;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    reindex(at);
    ++generation;
}

void ClipTextIndex::RemoveTree(const TreeNodePtr& node)
{
    if (!node) return;
    std::vector<const TreeNode*> gone;
    ForEachInSubtree(node, [&](const TreeNodePtr& at) {
        if (places.count(at.get())) gone.push_back(at.get());
    });
    if (gone.empty()) return;
    // In one pass: a profile of many clips would move the entries behind each one otherwise.
    for (const TreeNode* clip : gone)
        places.erase(clip);
    std::erase_if(entries, [&](const ClipIndexEntry& entry) { return !places.count(entry.self); });
    reindex(0);
    countUnread();
    ++generation;
}

void ClipTextIndex::Prune()
{
    const std::size_t before = entries.size();
    std::erase_if(entries, [](const ClipIndexEntry& entry) {
        const TreeNodePtr node = entry.node.lock();
        return !node || !node->InTree();
    });
    if (entries.size() == before) return;
    places.clear();
    reindex(0);
    countUnread();
    ++generation;
}

void ClipTextIndex::Clear()
{
    entries.clear();
    places.clear();
    unread = 0;
    ++generation;
}

void ClipTextIndex::SetText(const TreeNode* clip, const std::string& file, const std::string& stamp,
                            ClipIndexText text)
{
    const auto found = places.find(clip);
    if (found == places.end()) return;
    ClipIndexEntry& entry = entries[found->second];
    if (entry.file != file || entry.stamp != stamp) return;
    if (!entry.text.read) --unread;
    if (!text.read) ++unread;
    entry.text = std::move(text);
    ++generation;
}

void ClipTextIndex::RefreshNames()
{
    for (ClipIndexEntry& entry : entries) {
        const TreeNodePtr node = entry.node.lock();
        if (!node || node->Text() == entry.name) continue;
        entry.name = node->Text();
        entry.foldedName = FoldForSearch(entry.name);
        ++generation;
    }
}

std::vector<const ClipIndexEntry*> ClipTextIndex::Find(std::string_view query,
                                                       const std::vector<const ClipIndexEntry*>* within) const
{
    // Every word of the query, in any order, in the name or in the text.
    std::vector<std::string> words;
    const std::string folded = FoldForSearch(query);
    for (std::size_t start = 0; start < folded.size();) {
        const std::size_t end = std::min(folded.find(' ', start), folded.size());
        if (end > start) words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    const auto matches = [&](const ClipIndexEntry& entry) {
        for (const std::string& word : words)
            if (entry.foldedName.find(word) == std::string::npos && entry.text.folded.find(word) == std::string::npos)
                return false;
        return true;
    };
    std::vector<const ClipIndexEntry*> found;
    if (within) {
        for (const ClipIndexEntry* entry : *within)
            if (matches(*entry)) found.push_back(entry);
        return found;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (matches(*it)) found.push_back(&*it);
    return found;
}

std::vector<const ClipIndexEntry*> ClipTextIndex::Unread() const
{
    std::vector<const ClipIndexEntry*> found;
    for (auto it = entries.rbegin(); it != entries.rend() && found.size() < unread; ++it)
        if (!it->text.read) found.push_back(&*it);
    return found;
}

void ClipTextIndex::countUnread()
{
    unread = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const ClipIndexEntry& entry) { return !entry.text.read; }));
}

std::size_t ClipTextIndex::MemoryBytes() const
{
    // A string's characters live in place up to its small-string capacity.
    const auto heap = [](const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; };
    std::size_t bytes = entries.capacity() * sizeof(ClipIndexEntry);
    for (const ClipIndexEntry& e : entries)
        bytes += heap(e.file) + heap(e.stamp) + heap(e.name) + heap(e.foldedName) + heap(e.text.firstLine) +
                 heap(e.text.folded);
    // A node of the hash map: its key, value, link and hash.
    bytes += places.size() * (sizeof(void*) * 2 + sizeof(std::size_t) * 2) + places.bucket_count() * sizeof(void*);
    return bytes;
}

void ClipTextIndex::reindex(std::size_t from)
{
    for (std::size_t i = from; i < entries.size(); ++i)
        places[entries[i].self] = i;
}
