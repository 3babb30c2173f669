#pragma once
// The searchable header fields of every game of a file, 32 bytes a game: players, event,
// site, annotator and round as numbers into name tables, the date, result, ECO, Elos,
// plies and whether the game has comments or variations. A search folds each distinct
// name once and then compares numbers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/find/find_criteria.h"
#include "store/find/header_matcher.h"
#include "store/find/name_table.h"
#include "store/tags/tag_selection.h"

class THeaderIndex {
public:
    THeaderIndex();
    void Reserve(std::size_t games);
    // The next entry of the file: a game's whole text (tags and moves). Without readMoves
    // its movetext is not read (a search that asks nothing of the moves): its plies,
    // comments and variations then count as none, and the index no longer knows the moves.
    void AddGame(std::string_view gameText, bool readMoves = true);
    // Whether every game's plies, comments and variations were read: a search that asks
    // about them needs an index that knows them.
    bool MovesKnown() const { return movesKnown_; }
    void Add(const TEventData& header, const TMoveTextFacts& moves);
    // A record store's deleted entry: kept so that entries stay numbered, never found.
    void AddDeleted();
    std::size_t Size() const { return records_.size(); }

    // The program's own writes, so that the index stays the file's without a new scan:
    // a game put in front of entry (entry == Size(): at the end), a game's new text, a
    // game gone (later entries move down).
    void Insert(std::size_t entry, std::string_view gameText);
    void Replace(std::size_t entry, std::string_view gameText);
    void Remove(std::size_t entry);
    // Several games gone at once (ascending, each once), in one pass.
    void RemoveEntries(std::span<const std::int64_t> removed);
    // A record store's game deleted: its entry stays, never found.
    void MarkDeleted(std::size_t entry);

    // The index as bytes, handed to write piece by piece (false from it stops and gives
    // false), and back; null for bytes that are not a whole, consistent index.
    bool WriteTo(const std::function<bool(const void* data, std::size_t size)>& write) const;
    static std::unique_ptr<THeaderIndex> ReadFrom(std::span<const std::byte> bytes);
    bool Deleted(std::size_t entry) const { return entry < deleted_.size() && deleted_[entry]; }

    TGameFacts Facts(std::size_t entry) const;
    std::string_view White(std::size_t entry) const { return players_.Name(records_[entry].white); }
    std::string_view Black(std::size_t entry) const { return players_.Name(records_[entry].black); }
    std::string_view Round(std::size_t entry) const;
    // The fields of the game's row in a list (White, Black, Event, Site, Year, Result) as
    // its tags hold them; the rest of row is left as it was.
    void RowFields(std::size_t entry, TEventData& row) const;

    // The entries that match, in file order. The criteria must have passed FindCriteriaError.
    std::vector<std::int64_t> Search(const TFindCriteria& criteria) const;
    // Memory: the records and the name tables, about.
    std::size_t RecordBytes() const { return records_.capacity() * sizeof(TRecord); }
    std::size_t NameTableBytes() const;

    // One search prepared: each distinct name tested once. A caller that wants progress
    // or a stop between games walks the entries itself.
    class TSearch {
    public:
        TSearch(const THeaderIndex& index, const TFindCriteria& criteria);
        bool Matches(std::size_t entry) const;

    private:
        using THits = std::vector<bool>;  // by name number; empty: no criterion
        THits hitsOf(const TNameMatcher& matcher, const TNameTable& table) const;
        bool hit(const THits& hits, std::uint32_t id) const { return hits.empty() || hits[id]; }
        bool roundHit(std::size_t entry) const;

        const THeaderIndex& index_;
        TFindCriteria criteria_;
        bool asksNumbers_;  // a criterion other than names: the packed numbers are read
        TNameMatchers matchers_;
        THits white_, black_, player_, event_, site_, annotator_, round_;
    };

private:
    struct TRecord {
        std::uint32_t white, black, event, site, annotator;
        std::uint32_t year : 14, month : 7, day : 7, result : 2, comments : 1, variations : 1;
        std::uint64_t whiteElo : 12, blackElo : 12, eco : 9, plies : 11, round : 20;
    };
    static_assert(sizeof(TRecord) == 32);
    TRecord RecordOf(const TEventData& header, const TMoveTextFacts& moves, std::size_t entry);
    bool NamesInRange(const TRecord& record) const;
    static constexpr std::uint32_t RoundOverflow = (1u << 20) - 1;

    std::vector<TRecord> records_;
    std::vector<bool> deleted_;  // grows only when a deleted entry comes
    bool movesKnown_ = true;
    TNameTable players_, events_, sites_, annotators_, rounds_;
    // Rounds beyond the table's numbers (a hostile file), by entry.
    std::unordered_map<std::size_t, std::string> overflowRounds_;
    // The Result of the few rows a record cannot give back: written otherwise than
    // "1-0", "0-1", "1/2-1/2" or "*". (A year has at most four digits and fits.)
    std::unordered_map<std::size_t, std::string> oddResults_;
    TTagSelection tags_;
    TEventData scratch_;
};
