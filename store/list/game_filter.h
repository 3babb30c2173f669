#pragma once
// Which games the list shows while a search holds: entries (0-based game numbers in the
// file), ascending, each once, with an optional short note each ("ply 23", "group 4")
// that the list shows in a column. The list keeps it across sorts and moves it along
// when games are inserted or deleted. A game kept although it no longer matches (saved
// after an edit) is marked. Partial: the search that made it was stopped early.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TGameFilter {
public:
    TGameFilter() = default;
    // Any order, repeats allowed.
    explicit TGameFilter(std::vector<std::int64_t> entries);

    // Cheap in ascending order (the order searches go in); a repeated entry takes the new note.
    void Add(std::int64_t entry, std::string note = {});
    bool Contains(std::int64_t entry) const;
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::int64_t>& Entries() const { return entries_; }
    // "" for an entry without one (or not in the filter).
    std::string_view NoteOf(std::int64_t entry) const;
    bool HasNotes() const { return !notes_.empty(); }

    // Kept although it no longer matches.
    void SetMarked(std::int64_t entry, bool marked);
    bool Marked(std::int64_t entry) const;
    bool HasMarks() const { return !marked_.empty(); }

    bool Partial() const { return partial_; }
    void SetPartial(bool partial) { partial_ = partial; }

    // The file's entries moved: entry was removed (later ones move down) or a new one
    // was put in front of the old entry (it and later ones move up).
    void EntryRemoved(std::int64_t entry);
    void EntryInserted(std::int64_t entry);
    // Several entries removed at once (ascending, each once).
    void EntriesRemoved(std::span<const std::int64_t> removed);

    // AND and OR with another filter; notes and marks go with their entries (this
    // filter's note first); the result is partial when either was.
    TGameFilter Narrowed(const TGameFilter& other) const;
    TGameFilter Widened(const TGameFilter& other) const;

private:
    std::size_t PositionOf(std::int64_t entry) const;  // lower bound
    void InsertAt(std::size_t position, std::int64_t entry, std::string note);
    std::string& NoteAt(std::size_t position);
    std::string_view NoteAtPosition(std::size_t position) const;
    TGameFilter Merged(const TGameFilter& other, bool keepUnpaired) const;

    std::vector<std::int64_t> entries_;
    std::vector<std::string> notes_;     // by position; empty until a note comes
    std::vector<std::int64_t> marked_;   // ascending; few
    bool partial_ = false;
};

// How a new search result meets the filter the list has.
enum class TFilterCombine { Replace, Narrow, Widen };
// current null: the list shows every game, so narrowing replaces and widening keeps
// every game (nullopt: no filter).
std::optional<TGameFilter> CombineFilters(const TGameFilter* current, TGameFilter found, TFilterCombine how);
