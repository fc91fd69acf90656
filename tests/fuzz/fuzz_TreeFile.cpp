// The tree-file reader and the tree built from what it read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Desktop.h"
#include "tree/CTreeViewEx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TreeNodes nodes;
    CTreeViewEx tv;
    tv.Init(&nodes);
    TreeFileError error;
    if (DecodeTreeData(std::span<const std::uint8_t>(data, size), tv.TreeData, error)) {
        tv.BuildSubTreeFromData(nullptr);
        // What was built must walk and save again.
        tv.BuildTreeData(nullptr);
        std::string bytes;
        EncodeTreeData(tv.TreeData, bytes, error);
    }
    return 0;
}
