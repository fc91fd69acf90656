#include "tree/modTreeEx.h"

#include "platform/Desktop.h"
#include "platform/Translate.h"

TreeNodePtr GetRootNode(const TreeNodePtr& node)
{
    if (!node)
        return nullptr;
    if (!node->InTree()) {
        platform::MessageBox(TrText("modTreeEx", "Der Knoten gehört nicht mehr zum Baum."));
        return nullptr;
    }
    TreeNode* n = node.get();
    while (n->parentRaw())
        n = n->parentRaw();
    return n->shared_from_this();
}
