#pragma once
// The keys of a sort, one per row, kept compact: a text key is its first eight bytes as
// one big-endian number plus its place in a shared buffer, a number key is the number
// itself. Comparing two keys mostly compares two integers, and no key owns memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSortKeyList {
public:
    struct Key {
        std::uint64_t head = 0;  // first eight bytes (zero padded), or the number
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
    };

    void Reserve(std::size_t count) { keys_.reserve(count); }
    void AddText(std::string_view text);
    void AddNumber(std::uint32_t number) { keys_.push_back({number, 0, 0}); }
    // An entry without a key sorts first.
    void AddNone() { keys_.push_back({}); }
    // The key at index of another list.
    void AddFrom(const TSortKeyList& other, std::size_t index);

    std::size_t Size() const { return keys_.size(); }
    std::vector<Key>& Keys() { return keys_; }
    // Byte order of the texts (numbers: their values).
    bool Less(const Key& a, const Key& b) const;

private:
    std::string_view tail(const Key& key) const;

    std::vector<Key> keys_;
    std::string text_;
};
