#include "tree/modProfile.h"

#include <limits>

#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "tree/modTreeEx.h"

namespace {

// Leading blanks, a sign and the digits that follow; clamped to 32 bits.
std::int64_t parseNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            value = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    }
    return negative ? -value : value;
}

template <typename T> T clampTo(std::int64_t value)
{
    if (value < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (value > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

bool hasKind(const TreeNodePtr& node, char kind) { return node && node->Tag.Kind() == kind; }

} // namespace

std::string BuildProfileTag(std::int32_t clipCounter, const std::string& directory, bool globalFree,
                            const std::string& info)
{
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return "P&" + std::to_string(clipCounter) + "&" + dir + "&" + (globalFree ? "1" : "0") + "&" + info;
}

bool ParseProfileTag(const std::string& tag, std::int32_t& clipCounter, std::string& directory, bool& globalFree,
                     std::string& info)
{
    if (tag.empty())
        return false;
    const std::size_t p1 = tag.find('&', 2);
    if (p1 == std::string::npos)
        return false;
    clipCounter = clampTo<std::int32_t>(parseNumber(tag.substr(2, p1 - 2)));
    const std::size_t p2 = tag.find('&', p1 + 1);
    if (p2 == std::string::npos)
        return false;
    directory = tag.substr(p1 + 1, p2 - p1 - 1);
    globalFree = p2 + 1 < tag.size() && tag[p2 + 1] == '1';
    info = p2 + 3 <= tag.size() ? tag.substr(p2 + 3) : std::string();
    return true;
}

std::string BuildClipTag(std::int32_t clipNumber, std::int16_t formatCount, const std::string& captureTime,
                         const std::string& info)
{
    return "C&" + std::to_string(clipNumber) + "," + std::to_string(formatCount) + "&" + captureTime + "&" + info;
}

bool ParseClipTag(const std::string& tag, std::int32_t& clipNumber, std::int16_t& formatCount,
                  std::string& captureTime, std::string& info)
{
    if (tag.empty())
        return false;
    const std::size_t p1 = tag.find('&', 2);
    if (p1 == std::string::npos)
        return false;
    const std::string numbers = tag.substr(2, p1 - 2);
    const std::size_t comma = numbers.find(',');
    if (comma == std::string::npos)
        return false;
    clipNumber = clampTo<std::int32_t>(parseNumber(numbers.substr(0, comma)));
    formatCount = clampTo<std::int16_t>(parseNumber(numbers.substr(comma + 1)));
    const std::size_t p2 = tag.find('&', p1 + 1);
    if (p2 == std::string::npos)
        return false;
    captureTime = tag.substr(p1 + 1, p2 - p1 - 1);
    info = tag.substr(p2 + 1);
    return true;
}

std::string GetTagInfo(const std::string& tag) { return tag.size() > 2 ? tag.substr(2) : std::string(); }

bool IsProfileNode(const TreeNodePtr& node) { return hasKind(node, 'P'); }
bool IsFolderNode(const TreeNodePtr& node) { return hasKind(node, 'S'); }
bool IsClipNode(const TreeNodePtr& node) { return hasKind(node, 'C'); }

std::string GetProfileDir(const TreeNodePtr& node)
{
    if (!IsProfileNode(node))
        return "";
    std::int32_t counter = 0;
    std::string directory, info;
    bool globalFree = false;
    ParseProfileTag(node->Tag, counter, directory, globalFree, info);
    return directory;
}

void SetProfileTagDir(const TreeNodePtr& node, const std::string& directory)
{
    if (!IsProfileNode(node))
        return;
    std::int32_t counter = 0;
    std::string oldDirectory, info;
    bool globalFree = false;
    ParseProfileTag(node->Tag, counter, oldDirectory, globalFree, info);
    node->Tag = BuildProfileTag(counter, directory, globalFree, info);
}

TreeNodePtr GetProfileNode(const TreeNodePtr& node, bool report)
{
    TreeNodePtr root = GetRootNode(node);
    if (IsProfileNode(root))
        return root;
    if (report)
        platform::MessageBox(TrText("modProfile", "GetProfileNode: Fataler Fehler. Kein Profilknoten ermittelt"));
    return nullptr;
}

void UpdateNodeImage(const TreeNodePtr& node, const TreeNodePtr& activeContainer)
{
    if (!node)
        return;
    if (node == activeContainer)
        node->SetImage(kImageCamera);
    else if (IsProfileNode(node))
        node->SetImage(kImageProfile);
    else if (IsFolderNode(node))
        node->SetImage(kImageStructure);
    else if (IsClipNode(node))
        node->SetImage(kImageClip);
}

std::int32_t ClipNumberOf(const std::string& tag)
{
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(tag, number, formats, time, info);
    return number;
}
