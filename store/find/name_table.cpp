#include "store/find/name_table.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t FirstBlockBytes = 1 << 10, LastBlockBytes = 1 << 16;

}  // namespace

std::uint32_t TNameTable::Id(std::string_view name) {
    // Games of one event follow each other: their event and site are the last name asked.
    if (last_ < names_.size() && names_[last_] == name) return last_;
    // A name written twice keeps its first number, as when the table was made.
    for (; looked_ < names_.size(); ++looked_) ids_.emplace(names_[looked_], std::uint32_t(looked_));
    if (const auto found = ids_.find(name); found != ids_.end()) return last_ = found->second;
    Append(name);
    looked_ = names_.size();
    return last_ = ids_.emplace(names_.back(), std::uint32_t(names_.size() - 1)).first->second;
}

void TNameTable::Append(std::string_view name) { names_.push_back(keep(name)); }

std::string_view TNameTable::keep(std::string_view name) {
    if (name.empty()) return {};
    if (name.size() > blockLeft_) {
        // Blocks grow with the table, so that a small file's tables stay small.
        const std::size_t size = std::max(std::clamp(blockBytes_, FirstBlockBytes, LastBlockBytes), name.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        next_ = blocks_.back().get();
        blockLeft_ = size;
        blockBytes_ += size;
    }
    std::memcpy(next_, name.data(), name.size());
    const std::string_view kept(next_, name.size());
    next_ += name.size();
    blockLeft_ -= name.size();
    return kept;
}

std::size_t TNameTable::Bytes() const {
    // A lookup node holds the view, the number, the hash and the link.
    constexpr std::size_t NodeBytes = sizeof(std::string_view) + 4 * sizeof(void*);
    return blockBytes_ + names_.capacity() * sizeof(std::string_view) + ids_.bucket_count() * sizeof(void*) +
           ids_.size() * NodeBytes;
}
