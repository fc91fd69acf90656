// The search commands of the main window: "&Suchen" asks with frmSearch and searches,
// "&Weitersuchen" repeats the last search from the selected node (asking when there is none yet).
#pragma once

#include <functional>
#include <string>

#include "tree/CTreeViewEx.h"

class QWidget;
class frmMain;

// Selects the found node and refreshes what the window shows for it.
using SelectFoundNode = std::function<void(const TreeNodePtr&)>;

// Searches from the tree's selected node; a hit goes to select (no select: the node becomes the
// selected node), no hit shows "Suchtext nicht gefunden.". True when a node was found; wrapped
// tells that the search went on from the other end of the tree to find it.
bool FindNode(QWidget* owner, CTreeViewEx& tree, bool withDialog, const SelectFoundNode& select,
              bool* wrapped = nullptr);
// The same for the main window: the hit is selected and the list shows it (UpdateListview(false));
// a search that went round says so in the status bar.
bool FindNode(frmMain& window, bool withDialog);

// The plain text of rich text, as the content search compares it.
std::string RtfToPlainText(const std::string& rtfBytes);
