// A preloaded library that makes one chosen system call fail, for tests of what the
// program reports when an open or a sync fails:
//   VELTRANO_FAIL_OPEN=SUFFIX:N   the Nth open of a path ending in SUFFIX fails (EMFILE)
//   VELTRANO_FAIL_SYNC=SUFFIX:N   the Nth fsync or fdatasync of such a file fails (EIO)
//   VELTRANO_FAIL_UNLINK=SUFFIX:N the Nth unlink of such a path fails (EPERM)
// N may be *: every such call fails, as in a folder whose entries cannot be removed.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Fault {
    char suffix[256] = {};
    long target = 0;  // 0: no fault, -1: every call
    std::atomic<long> seen{0};

    explicit Fault(const char* variable) {
        const char* value = std::getenv(variable);
        const char* colon = value ? std::strrchr(value, ':') : nullptr;
        if (!colon || std::size_t(colon - value) >= sizeof suffix) return;
        std::memcpy(suffix, value, std::size_t(colon - value));
        target = std::strcmp(colon + 1, "*") == 0 ? -1 : std::atol(colon + 1);
    }

    // True when this call, on a file of that name, is the one to fail.
    bool Strikes(const char* path) {
        if (target == 0 || !path) return false;
        const std::size_t length = std::strlen(path), suffixLength = std::strlen(suffix);
        if (length < suffixLength || std::strcmp(path + length - suffixLength, suffix) != 0) return false;
        return target < 0 || ++seen == target;
    }
};

Fault& OpenFault() {
    static Fault fault("VELTRANO_FAIL_OPEN");
    return fault;
}

Fault& UnlinkFault() {
    static Fault fault("VELTRANO_FAIL_UNLINK");
    return fault;
}

Fault& SyncFault() {
    static Fault fault("VELTRANO_FAIL_SYNC");
    return fault;
}

bool SyncStrikes(int fd) {
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0) return false;
    path[length] = '\0';
    return SyncFault().Strikes(path);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    if (OpenFault().Strikes(path)) {
        errno = EMFILE;
        return -1;
    }
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    if (OpenFault().Strikes(path)) {
        errno = EMFILE;
        return -1;
    }
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    if (OpenFault().Strikes(path)) {
        errno = EMFILE;
        return -1;
    }
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(folder, path, flags, mode);
}

int fsync(int fd) {
    if (SyncStrikes(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    if (SyncStrikes(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

int unlink(const char* path) {
    if (UnlinkFault().Strikes(path)) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(const char*)>("unlink");
    return next(path);
}

}  // extern "C"
