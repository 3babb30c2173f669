#pragma once
// What identifies a file's content for the caches kept beside it: a cache made from one
// content is never used for another. The change time moves on every write, a rename or
// a copy gives another inode, so together they tell a file that changed.

#include <cstdint>
#include <optional>
#include <string>

struct TFileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t changeSeconds = 0, changeNanoseconds = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// Empty when the file cannot be reached.
std::optional<TFileIdentity> IdentityOf(const std::string& path);
// The open file's, whatever name it has now.
std::optional<TFileIdentity> IdentityOfOpen(int descriptor);
