// German descriptions and image keys of the formats shown in the format list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FormatDesc {
    std::string Name;        // the format name as GetFormatName gives it
    std::string Icon;        // image key in the format list
    std::string Description;
};

// Entries 0 … gFormatDescCount; entry 0 is the fallback for unlisted names and is never searched.
extern std::vector<FormatDesc> gFormatDescs;
extern std::int16_t gFormatDescCount;

void InitFormatDescs();
void LoadFormatDescs();
std::int16_t FindFormatDesc(const std::string& name);
