#pragma once
// Distinct names numbered in the order they first come: a header index keeps a number
// per game and each name once.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class TNameTable {
public:
    // The name's number, a new one for a name not seen before.
    std::uint32_t Id(std::string_view name);
    // The next number's name as a table written earlier holds it. Not looked up: a search
    // from a cache only reads names, so the lookup Id needs is made on its first call.
    void Append(std::string_view name);
    std::string_view Name(std::uint32_t id) const { return names_[id]; }
    std::size_t Size() const { return names_.size(); }
    // The memory the table holds, about.
    std::size_t Bytes() const;

private:
    std::string_view keep(std::string_view name);

    // The names' bytes, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t blockLeft_ = 0, blockBytes_ = 0;
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::size_t looked_ = 0;  // the names already in ids_
    std::uint32_t last_ = 0;  // the number Id gave last
};
