// Searching the structure tree by the settings of the search dialog (gSearchOptions): node names,
// information texts and the text contents of clips.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tree/CTreeViewEx.h"

// The plain text of rich-text (RTF) bytes; the window layer has the reader for it. Without one,
// rich text is not searched.
using RtfPlainText = std::function<std::string(const std::string& rtfBytes)>;

// The node's kind is one of the kinds ticked in the element mask.
bool MatchesSearchElements(const TreeNodePtr& node);
// The Info field of a profile, folder or clip tag; "" for anything else.
std::string GetNodeInfoText(const TreeNodePtr& node);
// Prefix match: the text starts with the search text, letter case ignored. Otherwise the search
// text occurs anywhere in the text, letter case respected. False for an empty text.
bool MatchesSearchText(const std::string& text);

// The clip file of a clip node: its profile's directory + "C" + number + ".zvc"; "" when the node
// is no clip or lies in no profile.
std::string ClipFileOfNode(const TreeNodePtr& clip);
// Whether a stored format holds text the content search reads, and that text in UTF-8.
bool IsSearchableTextFormat(const std::string& formatName);
std::string FormatDataAsText(const std::string& formatName, const std::string& data, const RtfPlainText& rtf);
// The texts of the clip's text formats, read from its clip file (only the records of text formats
// are loaded). Empty when the file is missing or holds no text.
std::vector<std::string> GetClipContentTexts(const TreeNodePtr& clip, const RtfPlainText& rtf);

// The next node after start (before it, searching upwards) in pre-order over all nodes, collapsed
// or not, that matches; start itself is not examined, none starts at the first root and examines
// it. Without wrap-around none when the walk leaves the tree; with it (gSearchOptions.Wrap) the
// walk goes on from the other end up to start itself, and wrapped tells that it did.
TreeNodePtr SearchForNode(const CTreeViewEx& tree, const TreeNodePtr& start, const RtfPlainText& rtf = {},
                          bool* wrapped = nullptr);
