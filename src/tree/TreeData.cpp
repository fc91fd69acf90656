#include "tree/TreeData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/Desktop.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"
#include "tree/CTreeViewEx.h"

namespace {

constexpr int kErrBadArgument = 5;
constexpr int kErrOutOfMemory = 7;
constexpr int kErrSubscript = 9;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrNoObject = 91;
constexpr int kErrPastEnd = 62;
constexpr int kErrFileAccess = 75;

// The smallest record: two empty texts, the depth, four empty variants and two Booleans.
constexpr std::size_t kMinRecordBytes = 18;

TreeFileError pastEnd() { return {kErrPastEnd, "Einlesen hinter Dateiende."}; }

// --- writing ---

void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

bool putText(std::string& out, const std::string& utf8, TreeFileError& error)
{
    // Image keys and most tags are ASCII, the same in both: nothing to convert.
    if (utf8.size() <= 0xFFFF &&
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        put16(out, static_cast<std::uint16_t>(utf8.size()));
        out += utf8;
        return true;
    }
    const std::string bytes = platform::Utf8ToWindows1252(utf8);
    if (bytes.size() > 0xFFFF) {
        error = {kErrBadArgument, TrText("TreeData", "Ein Text des Baumes ist länger als 65535 Zeichen und kann nicht gespeichert werden.")};
        return false;
    }
    put16(out, static_cast<std::uint16_t>(bytes.size()));
    out += bytes;
    return true;
}

bool putVariant(std::string& out, const TreeVariant& v, TreeFileError& error)
{
    switch (v.type) {
    case TreeVariant::Null:
        put16(out, TreeVariant::Null);
        return true;
    case TreeVariant::Integer:
        put16(out, TreeVariant::Integer);
        put16(out, static_cast<std::uint16_t>(v.number));
        return true;
    case TreeVariant::Long:
        put16(out, TreeVariant::Long);
        put32(out, static_cast<std::uint32_t>(v.number));
        return true;
    case TreeVariant::Text:
        if (!v.text.empty()) {
            put16(out, TreeVariant::Text);
            return putText(out, v.text, error);
        }
        [[fallthrough]];
    case TreeVariant::Empty:
        break;
    }
    put16(out, TreeVariant::Empty);
    return true;
}

void putBool(std::string& out, bool v) { put16(out, v ? 0xFFFF : 0); }

// --- reading ---

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : bytes(data) {}

    std::size_t remaining() const { return bytes.size() - pos; }

    bool get16(std::uint16_t& v)
    {
        if (remaining() < 2)
            return false;
        v = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        return true;
    }

    bool get32(std::uint32_t& v)
    {
        if (remaining() < 4)
            return false;
        v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | bytes[pos + static_cast<std::size_t>(i)];
        pos += 4;
        return true;
    }

    bool getText(std::string& text)
    {
        std::uint16_t length;
        if (!get16(length) || remaining() < length)
            return false;
        text = platform::Windows1252ToUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes.data() + pos), length));
        pos += length;
        return true;
    }

    std::size_t position() const { return pos; }
    std::string bytesFrom(std::size_t from, std::size_t to) const
    {
        return std::string(reinterpret_cast<const char*>(bytes.data() + from), to - from);
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

bool getVariant(Reader& in, TreeVariant& v, TreeFileError& error)
{
    std::uint16_t type;
    if (!in.get16(type)) {
        error = pastEnd();
        return false;
    }
    v = TreeVariant();
    switch (type) {
    case TreeVariant::Empty:
    case TreeVariant::Null:
        v.type = static_cast<TreeVariant::Type>(type);
        return true;
    case TreeVariant::Integer: {
        std::uint16_t n;
        if (!in.get16(n))
            break;
        v = TreeVariant::integer(static_cast<std::int16_t>(n));
        return true;
    }
    case TreeVariant::Long: {
        std::uint32_t n;
        if (!in.get32(n))
            break;
        v = TreeVariant::longInteger(static_cast<std::int32_t>(n));
        return true;
    }
    case TreeVariant::Text:
        v.type = TreeVariant::Text;
        if (!in.getText(v.text))
            break;
        return true;
    default:
        error = {kErrTypeMismatch, TrText("TreeData", "Typen unverträglich")};
        return false;
    }
    error = pastEnd();
    return false;
}

bool getBool(Reader& in, bool& v)
{
    std::uint16_t raw;
    if (!in.get16(raw))
        return false;
    v = raw != 0;
    return true;
}

bool getRecord(Reader& in, TreeNodeRecord& r, TreeFileError& error)
{
    std::uint16_t depth;
    const std::size_t texts = in.position();
    if (!in.getText(r.Tag) || !in.getText(r.Text) || !in.get16(depth)) {
        error = pastEnd();
        return false;
    }
    // The texts as the file holds them: the node made from the record is saved without
    // converting them again.
    r.FileTexts = std::make_shared<const std::string>(in.bytesFrom(texts, in.position() - 2));
    r.Depth = static_cast<std::int16_t>(depth);
    if (!getVariant(in, r.Reserved, error) || !getVariant(in, r.Image, error))
        return false;
    if (!getBool(in, r.Expanded)) {
        error = pastEnd();
        return false;
    }
    if (!getVariant(in, r.ExpandedImage, error) || !getVariant(in, r.SelectedImage, error))
        return false;
    if (!getBool(in, r.Sorted)) {
        error = pastEnd();
        return false;
    }
    return true;
}

} // namespace

namespace {

// The 14 bytes before the records: the count N and the head of an array of `records` records.
void putHead(std::string& out, std::int32_t count, std::size_t records)
{
    put32(out, static_cast<std::uint32_t>(count));
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(records));
    put32(out, 0);
}

// One record after its two texts: the fields every record has in the same form.
bool putRecordTail(std::string& out, std::int16_t depth, const TreeVariant& image, bool expanded,
                   const TreeVariant& expandedImage, const TreeVariant& selectedImage, bool sorted,
                   TreeFileError& error)
{
    // Most nodes: an image key of a few ASCII letters and no other images. Their fields in one
    // go, as a save of a large tree writes them for every node.
    constexpr std::size_t kShortKey = 32;
    if (image.type == TreeVariant::Text && image.text.size() <= kShortKey && expandedImage.type == TreeVariant::Empty &&
        selectedImage.type == TreeVariant::Empty &&
        std::all_of(image.text.begin(), image.text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        char tail[16 + kShortKey];
        std::size_t at = 0;
        const auto u16 = [&](std::uint16_t v) {
            tail[at++] = static_cast<char>(v & 0xFF);
            tail[at++] = static_cast<char>(v >> 8);
        };
        u16(static_cast<std::uint16_t>(depth));
        u16(TreeVariant::Empty); // Reserved
        if (image.text.empty()) {
            u16(TreeVariant::Empty);
        } else {
            u16(TreeVariant::Text);
            u16(static_cast<std::uint16_t>(image.text.size()));
            image.text.copy(tail + at, image.text.size());
            at += image.text.size();
        }
        u16(expanded ? 0xFFFF : 0);
        u16(TreeVariant::Empty);
        u16(TreeVariant::Empty);
        u16(sorted ? 0xFFFF : 0);
        out.append(tail, at);
        return true;
    }
    put16(out, static_cast<std::uint16_t>(depth));
    // Reserved is never filled.
    put16(out, TreeVariant::Empty);
    if (!putVariant(out, image, error))
        return false;
    putBool(out, expanded);
    if (!putVariant(out, expandedImage, error) || !putVariant(out, selectedImage, error))
        return false;
    putBool(out, sorted);
    return true;
}

} // namespace

bool EncodeTreeData(const TreeData& data, std::string& bytes, TreeFileError& error)
{
    bytes.clear();
    // One allocation of about the right size: the buffer of a large profile is megabytes.
    std::size_t estimate = 14;
    for (const TreeNodeRecord& r : data.Records)
        estimate += kMinRecordBytes + 16 + (r.FileTexts ? r.FileTexts->size() : r.Tag.size() + r.Text.size());
    bytes.reserve(estimate);
    putHead(bytes, data.Count, data.Records.size());
    for (const TreeNodeRecord& r : data.Records) {
        if (r.FileTexts)
            bytes += *r.FileTexts;
        else if (!putText(bytes, r.Tag, error) || !putText(bytes, r.Text, error))
            return false;
        if (!putRecordTail(bytes, r.Depth, r.Image, r.Expanded, r.ExpandedImage, r.SelectedImage, r.Sorted, error))
            return false;
    }
    return true;
}

bool EncodeSubtree(const TreeNode& start, std::string& bytes, TreeFileError& error)
{
    // Counted first: the head comes before the records.
    std::int32_t count = 0;
    std::size_t estimate = 14 + kMinRecordBytes;
    for (const TreeNode* node = &start; node; node = NextInSubtree(node, &start)) {
        if (node->Depth() - start.Depth() > std::numeric_limits<std::int16_t>::max())
            return false; // deeper than the file can say
        ++count;
        const std::string* kept = node->KeptFileTextsRaw();
        estimate += kMinRecordBytes + 16 + (kept ? kept->size() : node->Tag.str().size() + node->Text().size());
    }
    bytes.clear();
    bytes.reserve(estimate);
    putHead(bytes, count, static_cast<std::size_t>(count) + 1);
    bytes.append(kMinRecordBytes, '\0'); // record 0, always blank
    for (const TreeNode* node = &start; node; node = NextInSubtree(node, &start)) {
        if (const std::string* kept = node->KeptFileTextsRaw()) {
            bytes += *kept;
        } else {
            auto converted = std::make_shared<std::string>();
            if (!putText(*converted, node->Tag, error) || !putText(*converted, node->Text(), error))
                return false;
            bytes += *converted;
            node->KeepFileTexts(std::move(converted));
        }
        if (!putRecordTail(bytes, static_cast<std::int16_t>(node->Depth() - start.Depth()), node->Image(),
                           node->Expanded(), node->ExpandedImage, node->SelectedImage, node->Sorted(), error))
            return false;
    }
    return true;
}

bool DecodeTreeData(std::span<const std::uint8_t> bytes, TreeData& data, TreeFileError& error)
{
    data = TreeData();
    Reader in(bytes);
    std::uint32_t count, elements, lowerBound;
    std::uint16_t dimensions;
    if (!in.get32(count) || !in.get16(dimensions) || !in.get32(elements) || !in.get32(lowerBound)) {
        error = pastEnd();
        return false;
    }
    if (dimensions != 1 || lowerBound != 0 || static_cast<std::int32_t>(count) < 0 ||
        static_cast<std::int32_t>(elements) < 0) {
        error = {kErrBadArgument, TrText("TreeData", "Ungültiger Dateikopf der Strukturdatei")};
        return false;
    }
    if (elements > in.remaining() / kMinRecordBytes) {
        error = pastEnd();
        return false;
    }
    TreeData result;
    result.Count = static_cast<std::int32_t>(count);
    result.Records.resize(elements);
    for (TreeNodeRecord& r : result.Records) {
        if (!getRecord(in, r, error))
            return false;
    }
    data = std::move(result);
    return true;
}

// --- CTreeViewEx: the tree data buffer ---

bool CTreeViewEx::BuildTreeData(const TreeNodePtr& start)
{
    if (!nodes)
        return false;
    TreeNode* node = start.get();
    std::int32_t count;
    if (!start) {
        node = nodes->rootRaw();
        if (!node) {
            TreeData.Count = 0;
            TreeData.Records.assign(1, TreeNodeRecord());
            return false;
        }
        count = nodes->Count();
    } else {
        if (start->Tree() != nodes)
            return false;
        count = SubNodeCount(start) + 1;
    }
    ::TreeData data;
    data.Records.resize(static_cast<std::size_t>(count) + 1);
    const int base = node->Depth();
    for (std::int32_t i = 1; i <= count && node; ++i) {
        const int depth = node->Depth() - base;
        if (depth > std::numeric_limits<std::int16_t>::max())
            return false; // deeper than the file can say
        TreeNodeRecord& r = data.Records[static_cast<std::size_t>(i)];
        r.Tag = node->Tag;
        r.Text = node->Text();
        r.FileTexts = node->KeptFileTexts();
        if (!r.FileTexts) {
            auto texts = std::make_shared<std::string>();
            TreeFileError tooLong; // told by the save, which converts such a record itself
            if (putText(*texts, r.Tag, tooLong) && putText(*texts, r.Text, tooLong)) {
                r.FileTexts = std::move(texts);
                node->KeepFileTexts(r.FileTexts);
            }
        }
        r.Depth = static_cast<std::int16_t>(depth);
        r.Image = node->Image();
        r.Expanded = node->Expanded();
        r.ExpandedImage = node->ExpandedImage;
        r.SelectedImage = node->SelectedImage;
        r.Sorted = node->Sorted();
        node = NextRaw(node, false);
    }
    data.Count = count;
    TreeData = std::move(data);
    return true;
}

bool CTreeViewEx::SaveDataToFile(const std::string& path)
{
    platform::BusyCursor busy;
    std::string bytes;
    TreeFileError error;
    if (!EncodeTreeData(TreeData, bytes, error)) {
        platform::MessageBox(error.description);
        return false;
    }
    return writeTreeFile(path, bytes);
}

bool CTreeViewEx::SaveSubtreeToFile(const TreeNodePtr& start, const std::string& path)
{
    if (!nodes || !start || start->Tree() != nodes)
        return false;
    platform::BusyCursor busy;
    std::string bytes;
    TreeFileError error;
    if (!EncodeSubtree(*start, bytes, error)) {
        if (!error.description.empty())
            platform::MessageBox(error.description);
        return false;
    }
    return writeTreeFile(path, bytes);
}

bool CTreeViewEx::writeTreeFile(const std::string& path, const std::string& bytes)
{
    int err = 0;
    if (!platform::ReplaceFileAtomically(path, bytes, err)) {
        platform::MessageBox(platform::DescribeFileError(err) + ": " + path);
        return false;
    }
    return true;
}

CTreeViewEx::SaveOutcome CTreeViewEx::SaveSubtreeOverSeen(const TreeNodePtr& start, const std::string& path,
                                                           const platform::FileIdentity& seen,
                                                           platform::FileIdentity& written)
{
    if (!nodes || !start || start->Tree() != nodes)
        return SaveOutcome::Failed;
    platform::BusyCursor busy;
    std::string bytes;
    TreeFileError error;
    if (!EncodeSubtree(*start, bytes, error)) {
        if (!error.description.empty())
            platform::MessageBox(error.description);
        return SaveOutcome::Failed;
    }
    int err = 0;
    if (platform::ReplaceFileIfUnchanged(path, bytes, seen, written, err))
        return SaveOutcome::Saved;
    if (err == ESTALE)
        return SaveOutcome::ChangedOnDisk;
    platform::MessageBox(platform::DescribeFileError(err) + ": " + path);
    return SaveOutcome::Failed;
}

bool CTreeViewEx::LoadDataFromFile(const std::string& path, platform::FileIdentity* seen)
{
    if (!nodes)
        return false;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return false;
    TreeData = ::TreeData();
    std::string bytes;
    TreeFileError error;
    int err = 0;
    struct stat info {};
    const bool known = ::stat(path.c_str(), &info) == 0;
    bool ok = platform::ReadWholeFile(path, bytes, err, kMaxTreeFileBytes);
    if (ok && seen)
        *seen = known ? platform::IdentityOf(info, bytes) : platform::FileIdentity{};
    if (!ok)
        error = err == EFBIG ? TreeFileError{kErrOutOfMemory, platform::DescribeFileError(ENOMEM)}
                             : TreeFileError{kErrFileAccess, platform::DescribeFileError(err)};
    else
        ok = DecodeTreeData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, TreeData, error);
    if (!ok) {
        platform::MessageBox(error.description, platform::MB_OK, "Strukturladefehler " + std::to_string(error.number));
        return false;
    }
    return true;
}

TreeNodePtr CTreeViewEx::BuildSubTreeFromData(const TreeNodePtr& parent)
{
    if (!nodes || (parent && parent->Tree() != nodes))
        return nullptr;
    TreeNodePtr current = parent;
    int currentDepth = -1;
    TreeNodePtr result;
    for (std::int32_t i = 1; i <= TreeData.Count; ++i) {
        if (static_cast<std::size_t>(i) >= TreeData.Records.size()) {
            platform::MessageBox(TrText("TreeData", "Index außerhalb des gültigen Bereichs"), platform::MB_OK,
                                 TrText("TreeData", "Fehler beim Aufbau des Baumes ") + std::to_string(kErrSubscript));
            break;
        }
        const TreeNodeRecord& r = TreeData.Records[static_cast<std::size_t>(i)];
        if (r.Depth < 0 || r.Depth > currentDepth + 1) {
            platform::MessageBox(TrText("TreeData", "Fataler Fehler: ungültige Knotentiefe."));
            break;
        }
        TreeNodePtr made;
        if (r.Depth == currentDepth + 1) {
            made = current ? nodes->Add(current, TreeRelation::Child, r.Text, r.Image, r.SelectedImage)
                           : nodes->Add(nullptr, TreeRelation::Last, r.Text, r.Image, r.SelectedImage);
        } else {
            while (currentDepth > r.Depth) {
                current = current->Parent();
                --currentDepth;
            }
            made = nodes->Add(current, TreeRelation::Next, r.Text, r.Image, r.SelectedImage);
        }
        if (!made) {
            platform::MessageBox(TrText("TreeData", "Objektvariable nicht festgelegt"), platform::MB_OK,
                                 TrText("TreeData", "Fehler beim Aufbau des Baumes ") + std::to_string(kErrNoObject));
            break;
        }
        made->Tag = r.Tag;
        if (r.FileTexts && made->Text() == r.Text)
            made->KeepFileTexts(r.FileTexts); // what the record's texts are in the file
        if (r.Expanded != made->Expanded())
            made->SetExpanded(r.Expanded);
        if (!r.ExpandedImage.isEmpty())
            made->ExpandedImage = r.ExpandedImage;
        if (r.Sorted != made->Sorted())
            made->SetSorted(r.Sorted);
        current = made;
        currentDepth = r.Depth;
        if (i == 1)
            result = made;
    }
    return result;
}

void CTreeViewEx::ReleaseData()
{
    TreeData.Count = 0;
    TreeData.Records.assign(2, TreeNodeRecord());
}
