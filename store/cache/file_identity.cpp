/*
 * Fills a TFileIdentity from the system's stat record, either by the file's name or from an open
 * descriptor. Both paths share one conversion, so at one moment a name and a descriptor of the
 * same file give equal identities.
 */
#include "store/cache/file_identity.h"

#include <sys/stat.h>

namespace {

TFileIdentity IdentityFrom(const struct stat& info) {
    TFileIdentity identity;
    identity.device = std::uint64_t(info.st_dev);
    identity.inode = std::uint64_t(info.st_ino);
    identity.size = std::uint64_t(info.st_size);
    identity.changeSeconds = std::int64_t(info.st_ctim.tv_sec);
    identity.changeNanoseconds = std::int64_t(info.st_ctim.tv_nsec);
    return identity;
}

}  // namespace

std::optional<TFileIdentity> IdentityOf(const std::string& path)
{
    struct stat info {};
    // A missing file and a folder on the path that cannot be searched both give an empty result.
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

std::optional<TFileIdentity> IdentityOfOpen(int descriptor)
{
    struct stat info {};
    if (fstat(descriptor, &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}
