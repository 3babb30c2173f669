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
    // Gives back the room reserved beyond the games, once the whole file is read.
    void ShrinkToFit();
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
    std::size_t Size() const { return view_.size(); }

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
    // With mapping (what keeps the bytes alive, a cache file's read-only mapping) the
    // records are read where they lie until the index is first edited.
    static std::unique_ptr<THeaderIndex> ReadFrom(std::span<const std::byte> bytes,
                                                  std::shared_ptr<const void> mapping = {});
    bool Deleted(std::size_t entry) const { return entry < deleted_.size() && deleted_[entry]; }

    TGameFacts Facts(std::size_t entry) const;
    std::string_view White(std::size_t entry) const { return players_.Name(view_[entry].white); }
    std::string_view Black(std::size_t entry) const { return players_.Name(view_[entry].black); }
    std::string_view Round(std::size_t entry) const;
    // The fields of the game's row in a list as its tags hold them; the texts live as long
    // as the index is not edited.
    struct TRow {
        std::string_view white, black, event, site, result;
        std::uint16_t year = 0;
    };
    TRow RowFields(std::size_t entry) const;

    // The entries that match, in file order. The criteria must have passed FindCriteriaError.
    std::vector<std::int64_t> Search(const TFindCriteria& criteria) const;
    // Memory: the records and the name tables, about.
    std::size_t RecordBytes() const { return records_.capacity() * sizeof(TRecord); }
    std::size_t NameTableBytes() const;

private:
    struct TRecord {
        std::uint32_t white, black, event, site, annotator;
        std::uint32_t year : 14, month : 7, day : 7, result : 2, comments : 1, variations : 1;
        std::uint64_t whiteElo : 12, blackElo : 12, eco : 9, plies : 11, round : 20;
    };
    static_assert(sizeof(TRecord) == 32);

public:
    // One search prepared: each distinct name tested once, then each record's names
    // looked up by number. A caller that wants progress or a stop between games walks
    // the entries in ranges.
    class TSearch {
    public:
        TSearch(const THeaderIndex& index, const TFindCriteria& criteria);
        bool Matches(std::size_t entry) const;
        // The matching entries of [from, to), appended in order.
        void Collect(std::size_t from, std::size_t to, std::vector<std::int64_t>& found) const;

    private:
        // A name field's hits by name number. Without a criterion the table is a single
        // "true" and every number is masked to 0, so that no test branches on it.
        struct THits {
            std::vector<std::uint8_t> hit{1};
            std::uint32_t mask = 0;
            std::uint8_t operator()(std::uint32_t id) const { return hit[id & mask]; }
        };
        THits hitsOf(const TNameMatcher& matcher, const TNameTable& table) const;
        static THits None() { return {{0}, 0}; }
        bool namesMatch(std::size_t entry, const TRecord& record) const;

        const THeaderIndex& index_;
        TFindCriteria criteria_;
        bool asksNumbers_;  // a criterion other than names: the packed numbers are read
        TNameMatchers matchers_;
        THits white_, black_, event_, site_, annotator_, round_;
        // The player criterion as White and as Black; the colour not asked for hits nothing.
        THits playerAsWhite_, playerAsBlack_;
    };

private:
    TRecord RecordOf(const TEventData& header, const TMoveTextFacts& moves, std::size_t entry);
    // Whether every record's numbers point into the tables.
    bool NamesInRange() const;
    static constexpr std::uint32_t RoundOverflow = (1u << 20) - 1;

    // Records are edited in records_; view_ is where they are read, records_ or the mapping.
    void Own();
    void Owned() { view_ = records_; }
    std::vector<TRecord> records_;
    std::span<const TRecord> view_;
    std::shared_ptr<const void> mapping_;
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
