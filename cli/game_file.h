#pragma once
// Opening the file a command works on: through the game list (PGN files and record
// stores) or through the bare index, with one wording of what went wrong.

#include <cstdint>
#include <string>
#include <string_view>

#include "notation/game/notation.h"
#include "store/index/pgn_index.h"
#include "store/list/game_list.h"
#include "store/text/text_trim.h"

namespace cli {

// Opens fileName in the list; only when mayCreate may a missing file be made.
// Throws a one-line error.
void OpenGameList(TGameList& list, const std::string& fileName, bool mayCreate);
// What OpenGameList sets up before it opens: a compressed name refused for writing, the
// creation rule and the store's messages on the standard error.
void PrepareGameList(TGameList& list, const std::string& fileName, bool mayCreate);
// The same for a command that only reads: the file is opened for reading only and
// nothing is made beside it.
void OpenGameListToRead(TGameList& list, const std::string& fileName);

// Indexes an existing PGN file. Throws a one-line error.
void OpenPgnIndex(TPgnIndex& index, const std::string& fileName);

// What ForEachGameText hands over for an entry.
enum class TEntryText { Read, Deleted, Unread };

// Opens the file in list for reading and hands every entry's text to visit(entry, text,
// state) in file order, from 0: a record store's deleted entries as Deleted, a game that
// could not be read (one too long to hold) as Unread with the reason in list.ReadError().
// Throws a one-line error; a read error late in a PGN file comes after the games before
// it were visited.
template <typename Visit>
void ForEachGameText(TGameList& list, const std::string& fileName, Visit visit) {
    // The games of a PGN file are handed over as the opening scan reads them, so the file
    // is read once. From the first game the scan could not hold on, the rest are read
    // after it, which keeps the file order.
    std::int64_t next = 0;
    bool fromScan = true;
    list.SetOnGameScanned([&](std::int64_t entry, std::string_view bytes) {
        if (!fromScan || entry != next || bytes.empty()) {
            fromScan = false;
            return;
        }
        visit(entry, TrimPadding(bytes), TEntryText::Read);
        ++next;
    });
    OpenGameListToRead(list, fileName);
    list.SetOnGameScanned(nullptr);
    list.SetKeepOpen(true);
    std::string text;
    std::int32_t gameID = -1;
    for (std::int64_t entry = next; entry < list.EntryCount(); ++entry) {
        if (!list.IsLiveEntry(entry)) {
            visit(entry, std::string_view(), TEntryText::Deleted);
            continue;
        }
        const bool read = list.GetGame(entry, gameID, text);
        visit(entry, std::string_view(text), read || list.ReadError().empty() ? TEntryText::Read : TEntryText::Unread);
    }
    list.SetKeepOpen(false);
}

// Reads every game of the file, in file order, into one notation and hands it to visit
// with its 1-based number (its entry's) and the result of LoadGame; a game that cannot be
// read comes as a reading error with the reason in ReadErrorDetail.
template <typename Visit>
void ForEachGame(const std::string& fileName, TNotation& notation, Visit visit) {
    TGameList list;
    ForEachGameText(list, fileName, [&](std::int64_t entry, std::string_view text, TEntryText state) {
        if (state == TEntryText::Deleted) return;
        int result = notation.LoadGame(text);
        if (state == TEntryText::Unread) {
            notation.ReadErrorDetail = list.ReadError();
            result = -1;
        }
        visit(entry + 1, result);
    });
}

}  // namespace cli
