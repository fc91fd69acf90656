// The records of one clip or snapshot, in insertion order. Indices are 1-based.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clipboard/CFormat.h"

class CFormats {
    using Store = std::vector<std::unique_ptr<CFormat>>;

public:
    // "for each" over the records, yielding CFormat&.
    template <typename It, typename Ref>
    class Iter {
    public:
        explicit Iter(It it) : it_(it) {}
        Ref operator*() const { return **it_; }
        auto* operator->() const { return it_->get(); }
        Iter& operator++() { ++it_; return *this; }
        bool operator==(const Iter& other) const { return it_ == other.it_; }
        bool operator!=(const Iter& other) const { return it_ != other.it_; }

    private:
        It it_;
    };
    using iterator = Iter<Store::iterator, CFormat&>;
    using const_iterator = Iter<Store::const_iterator, const CFormat&>;

    // Appends the record (a key, when given, finds it again); returns it.
    CFormat* Add(std::unique_ptr<CFormat> record, const std::string& key = "");
    CFormat* Item(std::int32_t index) const;      // 1 … Count(); nullptr outside
    CFormat* Item(const std::string& key) const;  // nullptr when no record has that key
    std::int32_t Count() const { return static_cast<std::int32_t>(records.size()); }
    bool Remove(std::int32_t index);
    bool Remove(const std::string& key);

    iterator begin() { return iterator(records.begin()); }
    iterator end() { return iterator(records.end()); }
    const_iterator begin() const { return const_iterator(records.begin()); }
    const_iterator end() const { return const_iterator(records.end()); }

    // The record of the format the platform now knows under id, found by name; nullptr when none.
    CFormat* SearchFormatIdByName(std::uint32_t id) const;

private:
    Store records;
    std::vector<std::string> keys; // parallel to records; "" for records added without key
};
