// One node of the structure tree. Nodes are created and removed only through their collection
// (TreeNodes); a handle held after the node was removed stays valid but is detached: it has no
// links and belongs to no tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class TreeNodes;
class TreeNode;
using TreeNodePtr = std::shared_ptr<TreeNode>;

// An image reference as the tree file stores it: empty, null, an image-list index or a key.
// The program itself only ever sets keys.
struct TreeVariant {
    enum Type : std::uint16_t { Empty = 0, Null = 1, Integer = 2, Long = 3, Text = 8 };

    Type type = Empty;
    std::int32_t number = 0; // Integer, Long
    std::string text;        // Text (UTF-8)

    TreeVariant() = default;
    // An empty key is no image.
    TreeVariant(std::string key) : type(key.empty() ? Empty : Text), text(std::move(key)) {}
    TreeVariant(const char* key) : TreeVariant(std::string(key)) {}
    static TreeVariant integer(std::int16_t value);
    static TreeVariant longInteger(std::int32_t value);

    bool isEmpty() const { return type == Empty || type == Null; }
    bool isKey(const std::string& key) const { return type == Text && text == key; }
    bool operator==(const TreeVariant&) const = default;
};

// A node's tag: the text that says what the node is and holds its data ("P:…", "S:…", "C:…").
// It behaves as the string it holds; its first character, the kind of node, is also kept in the
// node itself, so that a walk over many nodes tells their kinds without reading the text.
class NodeTag {
public:
    NodeTag() = default;
    NodeTag(std::string text) { *this = std::move(text); }
    NodeTag(const NodeTag&) = default;
    NodeTag& operator=(std::string text)
    {
        value = std::move(text);
        kind = value.empty() ? '\0' : value.front();
        ++version;
        return *this;
    }
    // Every assignment counts as a change, also one from another node's tag.
    NodeTag& operator=(const NodeTag& other) { return *this = other.value; }
    NodeTag& operator+=(const std::string& more) { return *this = value + more; }
    std::uint32_t Version() const { return version; } // another one after every assignment

    operator const std::string&() const { return value; }
    const std::string& str() const { return value; }
    const char* data() const { return value.data(); }
    bool empty() const { return value.empty(); }
    char Kind() const { return kind; } // the first character, '\0' for an empty tag

    friend bool operator==(const NodeTag& a, const NodeTag& b) { return a.value == b.value; }
    friend bool operator==(const NodeTag& a, const std::string& b) { return a.value == b; }
    friend bool operator==(const NodeTag& a, const char* b) { return a.value == b; }
    friend std::ostream& operator<<(std::ostream& out, const NodeTag& tag) { return out << tag.value; }

private:
    std::string value;
    char kind = '\0';
    std::uint32_t version = 0;
};

// Relationships for adding a node relative to another.
enum class TreeRelation { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // Not shown by the view, so plain fields (Tag is declared with the links, see below).
    TreeVariant ExpandedImage;
    TreeVariant SelectedImage;

    const std::string& Text() const { return text; }
    // Keeps the node in its place among sorted siblings; cut to what a tree file holds.
    void SetText(const std::string& value);

    const TreeVariant& Image() const { return image; }
    void SetImage(const TreeVariant& value);

    bool Expanded() const { return expanded; }
    void SetExpanded(bool value);

    bool Sorted() const { return sorted; }
    void SetSorted(bool value); // true sorts the children now and keeps new ones in order

    // Tag and Text as a tree file holds them, kept by the tree file's writer while neither
    // changes: a save of a large profile converts only the nodes that did. None when one changed.
    std::shared_ptr<const std::string> KeptFileTexts() const
    {
        return fileTextsTag == Tag.Version() ? fileTexts : nullptr;
    }
    // The same without a share of them, for a walk over every node.
    const std::string* KeptFileTextsRaw() const
    {
        return fileTextsTag == Tag.Version() ? fileTexts.get() : nullptr;
    }
    void KeepFileTexts(std::shared_ptr<const std::string> bytes) const
    {
        fileTexts = std::move(bytes);
        fileTextsTag = Tag.Version();
    }

    std::int32_t Index() const { return index; } // 1-based slot in the collection; 0 when detached
    int Depth() const { return depth; }          // 1 at the top level
    bool InTree() const { return tree != nullptr; }
    TreeNodes* Tree() const { return tree; }

    TreeNodePtr Parent() const { return share(parent); }
    TreeNodePtr Child() const { return share(firstChild); }
    TreeNodePtr LastChild() const { return share(lastChild); }
    TreeNodePtr Next() const { return share(next); }
    TreeNodePtr Previous() const { return share(previous); }
    TreeNodePtr FirstSibling() const;
    TreeNodePtr LastSibling() const;
    std::int32_t Children() const { return childCount; }

    // Raw links for walks that must not touch reference counts.
    TreeNode* parentRaw() const { return parent; }
    TreeNode* childRaw() const { return firstChild; }
    TreeNode* lastChildRaw() const { return lastChild; }
    TreeNode* nextRaw() const { return next; }
    TreeNode* previousRaw() const { return previous; }

private:
    friend class TreeNodes;
    struct Key {};

public:
    explicit TreeNode(Key) {}

private:
    static TreeNodePtr share(TreeNode* node) { return node ? node->shared_from_this() : nullptr; }

    TreeVariant image;
    mutable std::shared_ptr<const std::string> fileTexts;
    mutable std::uint32_t fileTextsTag = 0;
    bool sorted = false;
    std::int32_t index = 0;
    int depth = 0;
    std::int32_t childCount = 0;
    TreeNodes* tree = nullptr;

    // What a walk over the whole tree reads of every node — its name, its tag (the kind of node)
    // and its links — lies together at the end of the node, next to the tag's own characters
    // that are allocated after it: two or three neighbouring cache lines a node instead of
    // four scattered ones, which keeps a walk over 32 000 nodes as fast per node as over 1 000.
    std::string text;

public:
    NodeTag Tag;

private:
    bool expanded = false;
    TreeNode* parent = nullptr;
    TreeNode* firstChild = nullptr;
    TreeNode* lastChild = nullptr;
    TreeNode* next = nullptr;
    TreeNode* previous = nullptr;
};

// The pre-order successor of node that stays inside the subtree of root (root itself excluded
// as a successor); none after the subtree's last node.
TreeNode* NextInSubtree(const TreeNode* node, const TreeNode* root);

// Order of texts among sorted siblings: case-insensitive, as the tree control sorts.
int CompareNodeTexts(const std::string& a, const std::string& b);

// The characters a node's text can have: the tree file stores a text with a 16-bit length, one
// byte per character. A longer name (a long copied text naming a clip) would fail every save of
// its profile, so a node keeps only this much of it.
constexpr std::size_t kMaxNodeTextCharacters = 0xFFFF;
std::string FitNodeText(const std::string& utf8);
