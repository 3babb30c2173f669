/*
 * Keeps a sorted, duplicate-free vector of entry numbers, a notes vector parallel to it by
 * position that is only filled once a non-empty note arrives, and a separate sorted vector of
 * marked entries. Add, InsertAt and NoteAt keep entries and notes the same length once notes
 * exist. Removals and insertions in the file renumber both entries and marks, and Merged walks two
 * filters side by side to build their intersection or union.
 */
#include "store/list/game_filter.h"

#include <algorithm>

TGameFilter::TGameFilter(std::vector<std::int64_t> entries) : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

std::size_t TGameFilter::PositionOf(std::int64_t entry) const {
    return std::size_t(std::lower_bound(entries_.begin(), entries_.end(), entry) - entries_.begin());
}

std::string& TGameFilter::NoteAt(std::size_t position) {
    // The first note written fills notes_ with an empty string for every entry.
    if (notes_.empty()) notes_.resize(entries_.size());
    return notes_[position];
}

void TGameFilter::InsertAt(std::size_t position, std::int64_t entry, std::string note) {
    entries_.insert(entries_.begin() + std::ptrdiff_t(position), entry);
    if (!notes_.empty() || !note.empty()) {
        // notes_ may still be empty here: padding it to the old entry count first lines each note
        // up with its entry before the new note goes in.
        notes_.resize(entries_.size() - 1);
        notes_.insert(notes_.begin() + std::ptrdiff_t(position), std::move(note));
    }
}

void TGameFilter::Add(std::int64_t entry, std::string note) {
    if (entry < 0) return;
    // Appending past the last entry skips the search; otherwise entries_.back() is at least entry,
    // so the position found below is a valid index.
    if (entries_.empty() || entries_.back() < entry) {
        InsertAt(entries_.size(), entry, std::move(note));
        return;
    }
    const std::size_t position = PositionOf(entry);
    if (entries_[position] != entry)
        InsertAt(position, entry, std::move(note));
    else if (!note.empty())
        NoteAt(position) = std::move(note);
}

bool TGameFilter::Contains(std::int64_t entry) const {
    const std::size_t position = PositionOf(entry);
    return position < entries_.size() && entries_[position] == entry;
}

std::string_view TGameFilter::NoteOf(std::int64_t entry) const {
    if (notes_.empty() || !Contains(entry)) return {};
    return notes_[PositionOf(entry)];
}

void TGameFilter::SetMarked(std::int64_t entry, bool marked) {
    const auto at = std::lower_bound(marked_.begin(), marked_.end(), entry);
    const bool present = at != marked_.end() && *at == entry;
    // Only an entry the filter holds can be marked.
    if (marked && !present && Contains(entry))
        marked_.insert(at, entry);
    else if (!marked && present)
        marked_.erase(at);
}

bool TGameFilter::Marked(std::int64_t entry) const { return std::binary_search(marked_.begin(), marked_.end(), entry); }

void TGameFilter::EntryRemoved(std::int64_t entry) { EntriesRemoved(std::span(&entry, 1)); }

namespace {

// Keeps the entries of `entries` that were not removed, renumbered; keep(from, to) is told
// each kept position's move so that what goes beside the entries follows.
template <typename Keep>
void KeepUnremoved(std::vector<std::int64_t>& entries, std::span<const std::int64_t> removed, Keep keep) {
    std::size_t kept = 0;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const auto at = std::lower_bound(removed.begin(), removed.end(), entries[position]);
        if (at != removed.end() && *at == entries[position]) continue;
        keep(position, kept);
        // Each kept entry drops by the number of removed entries below it: entries {2,5,9} with
        // removed {5,7} become {2,7}. The search needs removed in ascending order.
        entries[kept++] = entries[position] - (at - removed.begin());
    }
    entries.resize(kept);
}

}  // namespace

void TGameFilter::EntriesRemoved(std::span<const std::int64_t> removed) {
    KeepUnremoved(entries_, removed, [this](std::size_t from, std::size_t to) {
        // kept never passes position, so a note only moves toward the front and none is
        // overwritten before it has moved.
        if (!notes_.empty() && from != to) notes_[to] = std::move(notes_[from]);
    });
    if (!notes_.empty()) notes_.resize(entries_.size());
    KeepUnremoved(marked_, removed, [](std::size_t, std::size_t) {});
}

void TGameFilter::EntryInserted(std::int64_t entry) {
    // The entry at the insert point and every later one move up: {3,7} with 5 inserted becomes
    // {3,8}. The new game itself is not added.
    for (std::size_t later = PositionOf(entry); later < entries_.size(); ++later) ++entries_[later];
    for (auto& mark : marked_)
        if (mark >= entry) ++mark;
}

std::string_view TGameFilter::NoteAtPosition(std::size_t position) const {
    return notes_.empty() ? std::string_view() : std::string_view(notes_[position]);
}

// Both filters are walked once side by side: a million entries each take milliseconds.
TGameFilter TGameFilter::Merged(const TGameFilter& other, bool keepUnpaired) const {
    TGameFilter result;
    result.entries_.reserve(keepUnpaired ? entries_.size() + other.entries_.size() : std::min(entries_.size(), other.entries_.size()));
    std::size_t mine = 0, theirs = 0;
    while (mine < entries_.size() || theirs < other.entries_.size()) {
        const bool haveMine = mine < entries_.size();
        const bool haveTheirs = theirs < other.entries_.size();
        const std::int64_t entry = !haveTheirs ? entries_[mine]
                                   : !haveMine ? other.entries_[theirs]
                                               : std::min(entries_[mine], other.entries_[theirs]);
        const bool inMine = haveMine && entries_[mine] == entry;
        const bool inTheirs = haveTheirs && other.entries_[theirs] == entry;
        // keepUnpaired keeps entries from either side (union); otherwise only entries in both are
        // kept (intersection).
        if ((inMine && inTheirs) || keepUnpaired) {
            std::string_view note = inMine ? NoteAtPosition(mine) : std::string_view();
            if (note.empty() && inTheirs) note = other.NoteAtPosition(theirs);
            result.InsertAt(result.entries_.size(), entry, std::string(note));
            // Entries arrive in ascending order, so push_back keeps marked_ sorted.
            if ((inMine && Marked(entry)) || (inTheirs && other.Marked(entry))) result.marked_.push_back(entry);
        }
        // When both sides hold the entry, both advance, so a shared entry appears once.
        mine += inMine;
        theirs += inTheirs;
    }
    result.partial_ = partial_ || other.partial_;
    return result;
}

TGameFilter TGameFilter::Narrowed(const TGameFilter& other) const { return Merged(other, false); }

TGameFilter TGameFilter::Widened(const TGameFilter& other) const { return Merged(other, true); }

std::optional<TGameFilter> CombineFilters(const TGameFilter* current, TGameFilter found, TFilterCombine how) {
    if (how == TFilterCombine::Replace) return found;
    if (current == nullptr) {
        if (how == TFilterCombine::Narrow) return found;
        return std::nullopt;
    }
    return how == TFilterCombine::Narrow ? current->Narrowed(found) : current->Widened(found);
}
