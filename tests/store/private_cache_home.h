#pragma once
// Points XDG_CACHE_HOME (for the test and the programs it starts) at a folder of the
// test while it lives, so that no cache lands in the user's home and no test sees
// another's.

#include <cstdlib>
#include <optional>
#include <string>

class PrivateCacheHome {
public:
    explicit PrivateCacheHome(const std::string& folder) {
        if (const char* saved = std::getenv("XDG_CACHE_HOME")) saved_ = saved;
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~PrivateCacheHome() {
        if (saved_) setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    PrivateCacheHome(const PrivateCacheHome&) = delete;
    PrivateCacheHome& operator=(const PrivateCacheHome&) = delete;

private:
    std::optional<std::string> saved_;
};
