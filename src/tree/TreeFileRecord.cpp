#include "tree/TreeFileRecord.h"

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
