// Preloaded into a program under test: unlink fails with EPERM for every path that ends
// in the text of REFUSE_UNLINK_OF, as on a folder whose entries cannot be removed.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int unlink(const char* path) {
    const char* refused = std::getenv("REFUSE_UNLINK_OF");
    const std::size_t length = path ? std::strlen(path) : 0;
    const std::size_t refusedLength = refused ? std::strlen(refused) : 0;
    if (refusedLength > 0 && length >= refusedLength && std::strcmp(path + length - refusedLength, refused) == 0) {
        errno = EPERM;
        return -1;
    }
    using Unlink = int (*)(const char*);
    static const auto real = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
    return real(path);
}
