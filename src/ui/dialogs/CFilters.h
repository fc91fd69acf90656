// The file-type filters offered by the file selection dialog: a description for the list and the
// wildcard patterns ("*.wav", or several separated by ";") of the files it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFilter {
public:
    std::string Description; // e.g. "Sounds (*.wav)"
    std::string Pattern;     // e.g. "*.wav" or "*.bmp;*.jpg"
};

// In insertion order, 1-based; a filter may also be found by the key it was added under.
class CFilters {
public:
    // The new filter; none when the key is already taken (nothing is added then).
    std::shared_ptr<CFilter> Add(const std::string& description, const std::string& pattern,
                                 const std::string& key = "");
    std::shared_ptr<CFilter> Item(std::int32_t index) const; // 1 … Count(); none outside
    std::shared_ptr<CFilter> Item(const std::string& key) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(filters.size()); }
    bool Remove(std::int32_t index);
    bool Remove(const std::string& key);
    void Clear();

    auto begin() const { return filters.begin(); }
    auto end() const { return filters.end(); }

private:
    std::vector<std::shared_ptr<CFilter>> filters;
    std::vector<std::string> keys; // parallel to filters; "" for filters without key
};
