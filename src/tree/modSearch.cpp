#include "tree/modSearch.h"

#include <algorithm>
#include <cctype>

#include "app/modFileIO.h"
#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/modClipboard.h"
#include "options/modOption.h"
#include "platform/TextCodec.h"
#include "tree/modProfile.h"

namespace
{

// Upper case of one UTF-16 unit for the scripts names are written in: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic. "ß" has no single upper-case letter and stays.
char16_t UpperUnit(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    if (c < 0x80)
        return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs upper/lower, except two runs where the lower-case letter sits at the odd place.
        const bool oddIsUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        const bool isLower = oddIsUpper ? (c % 2 == 0) : (c % 2 == 1);
        return isLower ? static_cast<char16_t>(c - 1) : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 0x50);
    return c;
}

std::u16string Upper(const std::string& utf8)
{
    std::u16string text = platform::Utf8ToUtf16(utf8);
    for (char16_t& c : text)
        c = UpperUnit(c);
    return text;
}

std::string UntilZero(const std::string& bytes)
{
    const std::size_t end = bytes.find('\0');
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsPlainTextMime(const std::string& formatName)
{
    const std::string lower = LowerAscii(formatName);
    if (lower.rfind("text/plain", 0) != 0)
        return false;
    // "text/plain" itself or with parameters ("text/plain;charset=utf-8"); UTF-16 variants would
    // need another decoding and are left to the "Unicode" format that comes with them.
    const std::string rest = lower.substr(10);
    return (rest.empty() || rest[0] == ';' || rest[0] == ' ') && rest.find("utf-16") == std::string::npos;
}

bool MatchesAnyText(const TreeNodePtr& node, const RtfPlainText& rtf)
{
    for (const std::string& text : GetClipContentTexts(node, rtf))
        if (MatchesSearchText(text))
            return true;
    return false;
}

bool MatchesKind(char kind)
{
    const std::int16_t mask = gSearchOptions.Elements;
    return ((mask & 1) && kind == 'P') || ((mask & 2) && kind == 'S') || ((mask & 4) && kind == 'C');
}

// Kind and name straight from the node; a shared handle only for the fields that need one.
bool Matches(TreeNode& node, const RtfPlainText& rtf)
{
    if (!MatchesKind(node.Tag.Kind()))
        return false;
    if ((gSearchOptions.Fields & 1) && MatchesSearchText(node.Text()))
        return true;
    if (!(gSearchOptions.Fields & 6))
        return false;
    const TreeNodePtr shared = node.shared_from_this();
    if ((gSearchOptions.Fields & 2) && MatchesSearchText(GetNodeInfoText(shared)))
        return true;
    return (gSearchOptions.Fields & 4) && IsClipNode(shared) && MatchesAnyText(shared, rtf);
}

} // namespace

bool MatchesSearchElements(const TreeNodePtr& node)
{
    return node && MatchesKind(node->Tag.Kind());
}

std::string GetNodeInfoText(const TreeNodePtr& node)
{
    if (!node)
        return "";
    std::string info;
    if (IsClipNode(node)) {
        std::int32_t number = 0;
        std::int16_t formats = 0;
        std::string time;
        ParseClipTag(node->Tag, number, formats, time, info);
    } else if (IsFolderNode(node)) {
        info = GetTagInfo(node->Tag);
    } else if (IsProfileNode(node)) {
        std::int32_t counter = 0;
        std::string directory;
        bool globalFree = false;
        ParseProfileTag(node->Tag, counter, directory, globalFree, info);
    }
    return info;
}

bool MatchesSearchText(const std::string& text)
{
    const std::string& search = gSearchOptions.Text;
    if (text.empty())
        return false;
    if (!gSearchOptions.Prefix)
        return text.find(search) != std::string::npos;
    const std::u16string upperSearch = Upper(search);
    const std::u16string upperText = Upper(text);
    return upperText.compare(0, upperSearch.size(), upperSearch) == 0;
}

std::string ClipFileOfNode(const TreeNodePtr& clip)
{
    if (!IsClipNode(clip) || !clip->InTree())
        return "";
    const std::string directory = GetProfileDir(GetProfileNode(clip, false));
    if (directory.empty())
        return "";
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(clip->Tag, number, formats, time, info);
    return AddBackslash(directory) + "C" + std::to_string(number) + ".zvc";
}

bool IsSearchableTextFormat(const std::string& formatName)
{
    return formatName == "Text" || formatName == "Unicode" || formatName == "OemText" ||
           formatName == "Rich Text Format" || IsPlainTextMime(formatName);
}

std::string FormatDataAsText(const std::string& formatName, const std::string& data, const RtfPlainText& rtf)
{
    if (formatName == "Text")
        return platform::Windows1252ToUtf8(UntilZero(data));
    if (formatName == "OemText")
        return platform::Cp850ToUtf8(UntilZero(data));
    if (formatName == "Unicode")
        return GetUnicodeTextFromMemory(data.data(), static_cast<std::int64_t>(data.size()), 0);
    if (formatName == "Rich Text Format")
        return rtf ? rtf(UntilZero(data)) : std::string();
    if (IsPlainTextMime(formatName))
        return UntilZero(data);
    return "";
}

std::vector<std::string> GetClipContentTexts(const TreeNodePtr& clip, const RtfPlainText& rtf)
{
    std::vector<std::string> texts;
    const std::string path = ClipFileOfNode(clip);
    if (path.empty())
        return texts;
    std::int32_t number = 0;
    std::int16_t count = 0;
    std::string time, info;
    ParseClipTag(clip->Tag, number, count, time, info);

    FILEHANDLE file = OpenClipFile(path, false, true);
    if (file == platform::INVALID_FILE)
        return texts;
    try {
        // A reader of its own: the main window's snapshot object keeps the clip it lists.
        CClipBoard reader;
        const std::shared_ptr<CFormats> formats = reader.LoadFormatsByHandle(file, count);
        if (formats) {
            for (CFormat& record : *formats) {
                if (!IsSearchableTextFormat(record.Name) || record.Size <= 0)
                    continue;
                if (!record.LoadDataFromFile(file, false))
                    continue;
                const std::string data(static_cast<const char*>(record.MemoPtr),
                                       static_cast<std::size_t>(std::max(record.MemoSize, 0)));
                record.ReleaseGlobalData();
                std::string text = FormatDataAsText(record.Name, data, rtf);
                if (!text.empty())
                    texts.push_back(std::move(text));
            }
        }
    } catch (...) {
        // A clip that cannot be read holds no text to find.
    }
    CloseClipFile(file);
    return texts;
}

TreeNodePtr SearchForNode(const CTreeViewEx& tree, const TreeNodePtr& start, const RtfPlainText& rtf, bool* wrapped)
{
    if (wrapped)
        *wrapped = false;
    const TreeNodes* nodes = tree.Nodes();
    if (nodes == nullptr || nodes->Count() == 0)
        return nullptr;
    const bool down = gSearchOptions.Down;
    auto step = [down](TreeNode* node) {
        return down ? CTreeViewEx::NextRaw(node, false) : CTreeViewEx::PreviousRaw(node, false);
    };
    TreeNode* candidate = start ? step(start.get()) : tree.NodeRoot(tree.FirstNode()).get();
    for (; candidate; candidate = step(candidate))
        if (Matches(*candidate, rtf))
            return candidate->shared_from_this();
    if (!gSearchOptions.Wrap || !start)
        return nullptr;
    // From the other end of the tree up to the start node, which is examined last.
    TreeNode* end = tree.NodeRoot(tree.FirstNode()).get();
    if (!down)
        while (TreeNode* later = CTreeViewEx::NextRaw(end, false))
            end = later;
    for (candidate = end; candidate; candidate = step(candidate)) {
        if (Matches(*candidate, rtf)) {
            if (wrapped)
                *wrapped = true;
            return candidate->shared_from_this();
        }
        if (candidate == start.get())
            break;
    }
    return nullptr;
}
