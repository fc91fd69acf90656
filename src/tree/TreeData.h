// The tree data buffer and its file, "Zorvex.zvp": a count N, a one-dimensional array head and
// N + 1 node records (record 0 blank), little-endian, texts in Windows-1252 with 16-bit lengths.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tree/TreeNode.h"

struct TreeNodeRecord {
    std::string Tag;  // UTF-8 in memory
    std::string Text; // UTF-8 in memory
    std::int16_t Depth = 0; // relative to record 1
    TreeVariant Reserved;
    TreeVariant Image;
    bool Expanded = false;
    TreeVariant ExpandedImage;
    TreeVariant SelectedImage;
    bool Sorted = false;
    // When BuildTreeData took the record from a node: Tag and Text as the file holds them, kept
    // with the node, so that an unchanged node is not converted again.
    std::shared_ptr<const std::string> FileTexts;
};

struct TreeData {
    std::int32_t Count = 0;              // N
    std::vector<TreeNodeRecord> Records; // as many as the array head declares; normally N + 1
};

inline constexpr const char* kTreeFileName = "Zorvex.zvp";
// A tree file is read whole; anything beyond this is not a tree file.
inline constexpr std::uintmax_t kMaxTreeFileBytes = std::uintmax_t{1} << 30;

// An error as the tree routines report it: a number and its description.
struct TreeFileError {
    int number = 0;
    std::string description;
};

// Serialises the buffer. False (and the error) when a text does not fit its 16-bit length.
bool EncodeTreeData(const TreeData& data, std::string& bytes, TreeFileError& error);
// Serialises the subtree of start straight from its nodes, as BuildTreeData and EncodeTreeData
// together would: the tree file of a profile without a copy of every node in between. The texts
// of a node are converted once and kept with it while they do not change.
bool EncodeSubtree(const TreeNode& start, std::string& bytes, TreeFileError& error);
// Parses the bytes of a tree file. Nothing from the file is trusted: a count or length that does
// not fit the bytes that remain fails before anything is allocated. On failure data is left empty.
bool DecodeTreeData(std::span<const std::uint8_t> bytes, TreeData& data, TreeFileError& error);
