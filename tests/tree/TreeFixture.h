// Small trees and a fake view for the tree tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tree/CTreeViewEx.h"

// A view of `rows` rows showing the tree's visible-only pre-order list from row `top` on.
class FakeView final : public TreeView {
public:
    FakeView(TreeNodes& model, int rowCount) : nodes(model), rows(rowCount) {}

    std::vector<const TreeNode*> shownOrder() const
    {
        std::vector<const TreeNode*> order;
        for (const TreeNode* n = nodes.rootRaw(); n;) {
            order.push_back(n);
            if (n->childRaw() && n->Expanded()) {
                n = n->childRaw();
                continue;
            }
            while (n && !n->nextRaw())
                n = n->parentRaw();
            if (n)
                n = n->nextRaw();
        }
        return order;
    }
    int rowOf(const TreeNode& node) const
    {
        const auto order = shownOrder();
        const auto it = std::find(order.begin(), order.end(), &node);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }

    bool IsVisible(const TreeNode& node) const override
    {
        const int row = rowOf(node);
        return row >= top && row < top + rows;
    }
    void EnsureVisible(const TreeNode& node) override
    {
        const int row = rowOf(node);
        if (row >= 0 && row < top)
            top = row;
        else if (row >= top + rows)
            top = row - rows + 1;
    }
    void SetFirstVisible(const TreeNode& node) override
    {
        const int row = rowOf(node);
        if (row >= 0)
            top = row;
    }
    TreeNodePtr HitTest(int, int y) const override
    {
        const auto order = shownOrder();
        const int row = top + y / 16;
        return row >= 0 && row < static_cast<int>(order.size()) ? const_cast<TreeNode*>(order[row])->shared_from_this()
                                                                 : nullptr;
    }
    bool HitLabel(int x, int y) const override { return x >= labelLeft && HitTest(x, y) != nullptr; }
    int HeightPixels() const override { return rows * 16; }
    void SetDropHighlight(const TreeNodePtr& node) override { highlight = node; }
    TreeNodePtr DropHighlight() const override { return highlight; }
    platform::HWND Window() const override { return 77; }

    TreeNodes& nodes;
    int rows;
    int top = 0;
    int labelLeft = 40;
    TreeNodePtr highlight;
};

// Profile P (tag "P&…") with folders A (clips a1, a2; sub folder A1 with clip x) and B (clip b1),
// and a second profile Q with one clip q1.
struct SampleTree {
    TreeNodes nodes;
    CTreeViewEx tv;
    TreeNodePtr P, A, a1, a2, A1, x, B, b1, Q, q1;

    SampleTree()
    {
        tv.Init(&nodes);
        P = add(nullptr, "P", "P&3&/home/u/P/&0&", "Profile");
        A = add(P, "A", "S&", "Structure");
        a1 = add(A, "a1", "C&1,2&01.02.2024 10:00:00&", "Clip");
        a2 = add(A, "a2", "C&2,1&01.02.2024 10:00:01&", "Clip");
        A1 = add(A, "A1", "S&inner", "Structure");
        x = add(A1, "x", "C&3,1&01.02.2024 10:00:02&", "Clip");
        B = add(P, "B", "S&", "Structure");
        b1 = add(B, "b1", "C&4,1&01.02.2024 10:00:03&", "Clip");
        Q = add(nullptr, "Q", "P&1&/home/u/Q/&1&info", "Profile");
        q1 = add(Q, "q1", "C&1,1&01.02.2024 10:00:04&", "Clip");
    }

    TreeNodePtr add(const TreeNodePtr& parent, const std::string& text, const std::string& tag,
                    const std::string& image)
    {
        TreeNodePtr n = parent ? nodes.Add(parent, TreeRelation::Child, text, image) : nodes.Add(text, image);
        n->Tag = tag;
        return n;
    }
};

// Texts of the tree in pre-order with their depth as indentation, e.g. "P A .a1".
inline std::string Shape(const TreeNodes& nodes)
{
    std::string out;
    for (const TreeNode* n = nodes.rootRaw(); n;) {
        if (!out.empty())
            out += ' ';
        out += std::string(static_cast<std::size_t>(n->Depth() - 1), '.') + n->Text();
        if (n->childRaw()) {
            n = n->childRaw();
            continue;
        }
        while (n && !n->nextRaw())
            n = n->parentRaw();
        if (n)
            n = n->nextRaw();
    }
    return out;
}
