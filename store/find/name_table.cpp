#include "store/find/name_table.h"

std::uint32_t TNameTable::Id(std::string_view name) {
    if (const auto found = ids_.find(name); found != ids_.end()) return found->second;
    const auto [added, fresh] = ids_.emplace(std::string(name), std::uint32_t(names_.size()));
    names_.push_back(&added->first);
    return added->second;
}

std::size_t TNameTable::Bytes() const {
    // A node holds the string, the number, the hash and the link; longer names their text.
    constexpr std::size_t NodeBytes = sizeof(std::string) + 3 * sizeof(void*);
    std::size_t bytes = ids_.bucket_count() * sizeof(void*) + names_.capacity() * sizeof(void*);
    for (const std::string* name : names_) bytes += NodeBytes + (name->size() > 15 ? name->capacity() + 1 : 0);
    return bytes;
}
