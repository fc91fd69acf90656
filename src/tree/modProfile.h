// Node tags and node kinds. A tag is the kind letter, "&" and the kind's fields:
//   profile "P&" ClipCounter "&" Directory "&" GlobalFree "&" Info
//   folder  "S&" Info
//   clip    "C&" ClipNumber "," FormatCount "&" CaptureTime "&" Info
// Info is always last, so it may hold anything, "&" and line breaks included.
#pragma once

#include <cstdint>
#include <string>

#include "tree/TreeNode.h"

inline constexpr const char* kImageProfile = "Profile";
inline constexpr const char* kImageStructure = "Structure";
inline constexpr const char* kImageClip = "Clip";
inline constexpr const char* kImageCamera = "Camera"; // the active container

// The Directory field always ends in "/" (added when missing); its letter case is kept.
std::string BuildProfileTag(std::int32_t clipCounter, const std::string& directory, bool globalFree,
                            const std::string& info);
// Sets the fields it finds, in order; true when all four were found. Numbers that are not
// decimal read as far as their digits go (0 without any).
bool ParseProfileTag(const std::string& tag, std::int32_t& clipCounter, std::string& directory, bool& globalFree,
                     std::string& info);
std::string BuildClipTag(std::int32_t clipNumber, std::int16_t formatCount, const std::string& captureTime,
                         const std::string& info);
bool ParseClipTag(const std::string& tag, std::int32_t& clipNumber, std::int16_t& formatCount,
                  std::string& captureTime, std::string& info);
std::string GetTagInfo(const std::string& tag); // from the third character on

bool IsProfileNode(const TreeNodePtr& node);
bool IsFolderNode(const TreeNodePtr& node);
bool IsClipNode(const TreeNodePtr& node);

std::string GetProfileDir(const TreeNodePtr& node); // "" unless the node is a profile
void SetProfileTagDir(const TreeNodePtr& node, const std::string& directory);
// The profile the node lies in; none when its root is not a profile (reported when asked).
TreeNodePtr GetProfileNode(const TreeNodePtr& node, bool report);
// "Camera" for the active container, the kind's image otherwise; unknown kinds keep theirs.
void UpdateNodeImage(const TreeNodePtr& node, const TreeNodePtr& activeContainer);
