#include "tree/TreeFileRecord.h"

#include "tree/TreeNode.h"
#include "tree/modProfile.h"

std::set<std::int32_t> ClipNumbersOf(const TreeData& data)
{
    std::set<std::int32_t> numbers;
    for (std::size_t i = 1; i < data.Records.size() && i <= static_cast<std::size_t>(std::max(data.Count, 0)); ++i) {
        const std::string& tag = data.Records[i].Tag;
        if (tag.starts_with('C'))
            if (const std::int32_t number = ClipNumberOf(tag); number != 0)
                numbers.insert(number);
    }
    return numbers;
}

TreeFileRecord RecordOf(const platform::FileIdentity& identity, const TreeData& data)
{
    return {identity, ClipNumbersOf(data)};
}

TreeFileRecord RecordOf(const platform::FileIdentity& identity, const TreeNode& start)
{
    TreeFileRecord record{identity, {}};
    for (const TreeNode* node = &start; node; node = NextInSubtree(node, &start))
        if (node->Tag.str().starts_with('C'))
            if (const std::int32_t number = ClipNumberOf(node->Tag.str()); number != 0)
                record.clipNumbers.insert(number);
    return record;
}
