#pragma once
// The header index of the file being opened, made on the opener's worker thread: from the
// games the list's scan reads anyway, so the file is read once, and for a record store (or
// the games the scan could not hand over) from the list right after the scan. The window
// takes it once the file is open and searches it in memory.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/find/header_index.h"

class TGameList;

class THeaderIndexBuilder {
public:
    // Before the list opens the file (worker thread).
    void Begin(TGameList& list, const std::string& fileName);
    // After the list has opened it (worker thread): the index then holds one record per
    // entry of the list, or none when the file could not be opened.
    void Finish(TGameList& list, bool opened);
    // The index made by the last opening, once (window thread, after the worker ended).
    std::shared_ptr<THeaderIndex> Take() { return std::move(index_); }

private:
    void AddScanned(std::int64_t entry, std::string_view text);
    void AddTheRest(TGameList& list);
    void AddFromStore(TGameList& list, std::int64_t entries);
    void AddFromFile(TGameList& list, std::int64_t entries);

    std::shared_ptr<THeaderIndex> index_;
    std::int64_t next_ = 0;        // the entry the scan should hand over next
    bool fromScan_ = true;
};
