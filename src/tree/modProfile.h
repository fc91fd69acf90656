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
std::int32_t ClipNumberOf(const std::string& tag); // the ClipNumber of ParseClipTag, 0 without one

bool IsProfileNode(const TreeNodePtr& node);
bool IsFolderNode(const TreeNodePtr& node);
bool IsClipNode(const TreeNodePtr& node);

std::string GetProfileDir(const TreeNodePtr& node); // "" unless the node is a profile
void SetProfileTagDir(const TreeNodePtr& node, const std::string& directory);
// The profile the node lies in; none when its root is not a profile (reported when asked).
TreeNodePtr GetProfileNode(const TreeNodePtr& node, bool report);
// "Camera" for the active container, the kind's image otherwise; unknown kinds keep theirs.
void UpdateNodeImage(const TreeNodePtr& node, const TreeNodePtr& activeContainer);

// Clip numbers, the changed mark and the files of a profile directory (tree/modProfileFiles.cpp).
// The path of the next clip file of the node's profile and its number n: the first number from
// ClipCounter + 1 on whose file did not exist. The file is created empty (0600) under that name,
// exclusively, so that no other capture, copy or program takes the number; whoever gets it writes
// the clip into that file or removes it. "" and n untouched when the node lies in no profile.
// With updateTag the counter in the profile tag is raised to n and the profile is marked changed.
std::string GetNewClipFileName(const TreeNodePtr& node, bool updateTag, std::int32_t& clipNumber);
// Marks the listed profile of that directory changed; false (and reported) when it is not listed.
bool SetDirtyProfile(const std::string& directory);
// The 1-based list position of a profile directory; 0 when not listed. A trailing "/" and the
// letter case do not matter, so "/a/B" finds an entry stored as "/A/b/".
std::int32_t FindProfileEntry(const std::string& directory);
// Copies a file, never leaving it half-written under its name (platform::CopyFileAtomically): over
// an existing file with replace, otherwise only where none is (EEXIST). The copy is 0600. error:
// the errno, ENOENT when the source is missing.
bool CopyProfileFile(const std::string& from, const std::string& to, bool replace, int& error);
// Creates the directory and any missing parents, 0700; true when it exists afterwards.
bool EnsureProfileDirectory(const std::string& directory, int& error);
