#pragma once
// Distinct names numbered in the order they first come: a header index keeps a number
// per game and each name once.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TNameTable {
public:
    // The name's number, a new one for a name not seen before.
    std::uint32_t Id(std::string_view name);
    std::string_view Name(std::uint32_t id) const { return *names_[id]; }
    std::size_t Size() const { return names_.size(); }
    // The memory the table holds, about.
    std::size_t Bytes() const;

private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::uint32_t, THash, std::equal_to<>> ids_;
    std::vector<const std::string*> names_;  // the map's keys, which never move
};
