#pragma once
// The keys of a sort, one per row, kept compact: a text key is its first sixteen bytes as
// two big-endian numbers plus the place of the rest in a shared buffer, a number key is
// the number itself. Comparing two keys mostly compares integers, and no key owns memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSortKeyList {
public:
    struct Key {
        std::uint64_t head = 0;  // first eight bytes (zero padded), or the number
        std::uint64_t head2 = 0;  // the next eight
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
    };

    void Reserve(std::size_t count) { keys_.reserve(count); }
    void AddText(std::string_view text);
    void AddNumber(std::uint32_t number) { keys_.push_back({number, 0, 0, 0}); }
    // An entry without a key sorts first.
    void AddNone() { keys_.push_back({}); }
    // The key at index of another list.
    void AddFrom(const TSortKeyList& other, std::size_t index);

    std::size_t Size() const { return keys_.size(); }
    std::vector<Key>& Keys() { return keys_; }
    // Byte order of the texts (numbers: their values).
    bool Less(const Key& a, const Key& b) const {
        if (a.head != b.head) return a.head < b.head;
        if (a.head2 != b.head2) return a.head2 < b.head2;
        // Equal heads: the rest decides, then the length (a text padded with zeros is shorter).
        return a.length > HeadBytes && b.length > HeadBytes ? tailLess(a, b) : a.length < b.length;
    }

private:
    static constexpr std::uint32_t HeadBytes = 16;
    std::string_view tail(const Key& key) const;
    bool tailLess(const Key& a, const Key& b) const;

    std::vector<Key> keys_;
    std::string text_;
};
