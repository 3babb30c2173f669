#pragma once
// A file opened by a command for one change, with its write lock held. A PGN file opens
// from its header cache when that is the file's as it is now, so a change near the start
// costs no scan of the whole file: the file is read only up to the game after the last
// one the change touches, where its games must start at the cache's places, and any doubt
// opens the file by a scan as usual. After the change the cache follows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/find/header_index.h"
#include "store/list/game_list.h"

namespace cli {

class TFileEdit {
public:
    // Throws a one-line error when the file cannot be opened or another writer keeps it.
    TFileEdit(const std::string& fileName, bool mayCreate);
    TGameList& List() { return list_; }

    // The entries the change will touch, as touched finds them in the list (it throws a
    // usage error for a row that is not there); the list is scanned when the cache's
    // places for them, or its count, are in doubt.
    using TTouched = std::function<std::vector<std::int64_t>(TGameList& list)>;
    std::vector<std::int64_t> Touching(const TTouched& touched);

    // After the change: the cache written for the file as the change left it.
    void Done();

private:
    void OpenByScan();
    void HoldLock();

    std::string fileName_;
    bool mayCreate_;
    TGameList list_;
    std::unique_ptr<THeaderIndex> index_;  // the cached index, while it is the list's file's
};

}  // namespace cli
