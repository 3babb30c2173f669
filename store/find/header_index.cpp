/*
 * Keeps one packed record per game and answers header searches over them. Games come in through
 * AddGame, Add, Insert or Replace, and RecordOf turns each into numbers from the name tables and
 * capped bit fields. The few values a record cannot hold go to overflowRounds_ and oddResults_,
 * keyed by entry. Records may start out in a cache mapping with view_ pointing into it, so each
 * change to the records calls Own first to copy them into records_, then Owned to point view_ at
 * the vector again, since growing or shrinking it can move or resize its storage. A TSearch tests
 * each table name once and then walks the records reading only numbers.
 */
#include "store/find/header_index.h"

#include <algorithm>
#include <array>
#include <new>

#include "store/tags/tag_section_reader.h"

namespace {

// The tags handed to tags_, the selection ReadRowTags is given. Each one is written as an opening
// bracket, the upper-case name and a space.
constexpr std::array<std::string_view, 11> IndexedTags = {"[WHITE ", "[BLACK ", "[EVENT ", "[SITE ",
    "[ANNOTATOR ", "[ROUND ", "[DATE ", "[RESULT ", "[ECO ", "[WHITEELO ", "[BLACKELO "};

template <typename T>
T Capped(unsigned value, unsigned bits) {
    // A value too large for the field gives the largest the field holds. With 12 bits an Elo of
    // 5000 is kept as 4095, and a 14-bit year stops at 16383.
    return T(std::min(value, (1u << bits) - 1));
}

// The Result tag as a row shows it when the game's text says it the usual way.
std::string_view ResultText(TFindResult result) {
    switch (result) {
    case TFindResult::WhiteWins: return "1-0";
    case TFindResult::BlackWins: return "0-1";
    case TFindResult::Draw: return "1/2-1/2";
    default: return "*";
    }
}

}  // namespace

THeaderIndex::THeaderIndex() : tags_(IndexedTags) {}

void THeaderIndex::Own() {
    // Does nothing once the records are owned. The copy is taken before mapping_ is dropped,
    // because view_ still points into the mapping; Owned then points view_ at the copy.
    if (!mapping_) return;
    records_.assign(view_.begin(), view_.end());
    mapping_.reset();
    Owned();
}

void THeaderIndex::Reserve(std::size_t games) {
    // Own comes first so that the room is reserved in the vector the records will live in.
    Own();
    if (games <= records_.capacity()) return;
    // An estimate too large for the address space leaves the records to grow as they go.
    try {
        records_.reserve(games);
    } catch (const std::bad_alloc&) {
    }
    // reserve may move the records, so view_ is pointed at them again.
    Owned();
}

void THeaderIndex::ShrinkToFit() {
    // Mapped records leave records_ empty, so there is nothing to give back.
    if (mapping_) return;
    records_.shrink_to_fit();
    // shrink_to_fit may move the records, and view_ must follow them.
    Owned();
}

void THeaderIndex::AddGame(std::string_view gameText, bool readMoves) {
    ReadRowTags(gameText, true, scratch_, tags_);
    // Once any game comes without its moves, MovesKnown stays false for good.
    movesKnown_ = movesKnown_ && readMoves;
    Add(scratch_, readMoves ? MoveTextFactsOf(gameText) : TMoveTextFacts{});
}

void THeaderIndex::Add(const TEventData& h, const TMoveTextFacts& moves) {
    Own();
    // The entry passed is records_.size() before the push, the new record's own number, under
    // which its overflow round or odd Result is kept.
    records_.push_back(RecordOf(h, moves, records_.size()));
    // push_back may reallocate, so view_ must be renewed before any read.
    Owned();
}

THeaderIndex::TRecord THeaderIndex::RecordOf(const TEventData& h, const TMoveTextFacts& moves, std::size_t entry) {
    const TGameFacts facts = GameFactsOf(h, moves);
    TRecord r{};
    // White and Black share one table, so a player criterion tests each name once, whichever
    // colour it is looked for in.
    r.white = players_.Id(h.White);
    r.black = players_.Id(h.Black);
    r.event = events_.Id(h.Event);
    r.site = sites_.Id(h.Site);
    r.annotator = annotators_.Id(h.Annotator);
    // The bit fields are capped so that a large value gives the field's largest value rather than
    // wrapping into a small one.
    r.year = Capped<std::uint32_t>(facts.date.year, 14);
    r.month = facts.date.month;
    r.day = facts.date.day;
    r.result = unsigned(facts.result);
    r.comments = facts.comments;
    r.variations = facts.variations;
    r.whiteElo = Capped<std::uint64_t>(facts.whiteElo, 12);
    r.blackElo = Capped<std::uint64_t>(facts.blackElo, 12);
    // Stored one higher so that no ECO (-1) becomes 0 and E99 (499) becomes 500, within the 9
    // bits.
    r.eco = std::uint64_t(facts.eco + 1);
    r.plies = Capped<std::uint64_t>(facts.plies, 11);
    // The all-ones 20-bit value is the marker, so table numbers stay below it. Once the table
    // holds RoundOverflow names, every further round is kept as text under its entry, even one the
    // table already holds.
    if (rounds_.Size() < RoundOverflow) {
        r.round = rounds_.Id(h.RoundText);
    } else {
        r.round = RoundOverflow;
        overflowRounds_[entry] = h.RoundText;
    }
    // Only a Result whose text differs from the one the record gives back is kept. For example, a
    // Result counted as a draw but written "1/2" differs from "1/2-1/2" and is kept under the
    // entry.
    if (h.Result != ResultText(facts.result)) oddResults_[entry] = h.Result;
    return r;
}

namespace {

// Entries from the given one on move by step (+1 or -1) in a map keyed by entry.
template <typename Value>
void ShiftKeys(std::unordered_map<std::size_t, Value>& byEntry, std::size_t from, int step) {
    // A new map is built rather than keys changed in place. Moving one key up could land on a key
    // not yet moved. With from 3 and step +1, keys 2, 3 and 7 become 2, 4 and 8.
    std::unordered_map<std::size_t, Value> moved;
    for (auto& [entry, value] : byEntry)
        moved.emplace(entry >= from ? std::size_t(std::int64_t(entry) + step) : entry, std::move(value));
    byEntry = std::move(moved);
}

// The map keyed by entry after the removal: newEntry gives -1 for an entry removed.
template <typename Value, typename NewEntry>
void Rekey(std::unordered_map<std::size_t, Value>& byEntry, const NewEntry& newEntry) {
    // Values whose entry is removed are dropped; the others take their new numbers.
    std::unordered_map<std::size_t, Value> kept;
    for (auto& [entry, value] : byEntry)
        if (const std::int64_t moved = newEntry(entry); moved >= 0) kept.emplace(std::size_t(moved), std::move(value));
    byEntry = std::move(kept);
}

}  // namespace

void THeaderIndex::Insert(std::size_t entry, std::string_view gameText) {
    Own();
    // An entry past the end is taken as the end, so the game is appended.
    entry = std::min(entry, records_.size());
    // The maps are shifted before RecordOf stores the new game's own overflow round or odd Result
    // under entry. Shifting them afterwards would move that value to the next entry.
    if (!overflowRounds_.empty()) ShiftKeys(overflowRounds_, entry, +1);
    if (!oddResults_.empty()) ShiftKeys(oddResults_, entry, +1);
    ReadRowTags(gameText, true, scratch_, tags_);
    const TRecord record = RecordOf(scratch_, MoveTextFactsOf(gameText), entry);
    records_.insert(records_.begin() + std::ptrdiff_t(entry), record);
    Owned();
    // Past the end of deleted_ every entry counts as not deleted, so the flags need a new slot
    // only when entry lies within them.
    if (entry < deleted_.size()) deleted_.insert(deleted_.begin() + std::ptrdiff_t(entry), false);
}

void THeaderIndex::Replace(std::size_t entry, std::string_view gameText) {
    // An entry out of range is ignored.
    if (entry >= Size()) return;
    Own();
    // RecordOf only adds to these maps, so without the erase the old game's round text and Result
    // would stay.
    overflowRounds_.erase(entry);
    oddResults_.erase(entry);
    ReadRowTags(gameText, true, scratch_, tags_);
    // Assignment keeps the vector's storage, so view_, set by Own, stays valid without Owned.
    records_[entry] = RecordOf(scratch_, MoveTextFactsOf(gameText), entry);
    // A replaced game counts as present again.
    if (entry < deleted_.size()) deleted_[entry] = false;
}

void THeaderIndex::MarkDeleted(std::size_t entry) {
    if (entry >= Size()) return;
    // deleted_ grows only up to the entry marked; later entries stay not deleted through Deleted's
    // range check.
    if (deleted_.size() <= entry) deleted_.resize(entry + 1);
    deleted_[entry] = true;
}

void THeaderIndex::Remove(std::size_t entry) {
    const auto removed = std::int64_t(entry);
    RemoveEntries(std::span(&removed, 1));
}

void THeaderIndex::RemoveEntries(std::span<const std::int64_t> removed) {
    // Each entry's count of removed entries in front of it; -1 for a removed one.
    const auto shiftOf = [&](std::size_t entry) -> std::ptrdiff_t {
        // lower_bound's distance from the start is a count only because removed is ascending.
        const auto at = std::lower_bound(removed.begin(), removed.end(), std::int64_t(entry));
        return at != removed.end() && *at == std::int64_t(entry) ? -1 : at - removed.begin();
    };
    Own();
    // kept and keptFlags are write positions: records and flags move down over the removed ones in
    // place.
    std::size_t kept = 0, keptFlags = 0;
    // Both ascending: one walk, no search per entry (a million entries after a large delete).
    auto nextRemoved = removed.begin();
    for (std::size_t entry = 0; entry < records_.size(); ++entry) {
        // nextRemoved advances only on a match, so a removed number at or beyond Size() is never
        // reached and removes nothing.
        if (nextRemoved != removed.end() && *nextRemoved == std::int64_t(entry)) {
            ++nextRemoved;
            continue;
        }
        records_[kept++] = records_[entry];
        // deleted_ may be shorter than records_, so its flags are compacted with their own
        // position, and entries past its end stay not deleted.
        if (entry < deleted_.size()) deleted_[keptFlags++] = deleted_[entry];
    }
    deleted_.resize(keptFlags);
    records_.resize(kept);
    // Shrinking does not move the records, but view_ must take the new size.
    Owned();
    const auto newEntry = [&](std::size_t entry) {
        const std::ptrdiff_t shift = shiftOf(entry);
        // With removed {2, 5}, entry 7 has two removed in front and becomes 5, entry 3 becomes 2,
        // and entry 5 gives -1 and is dropped.
        return shift < 0 ? std::int64_t(-1) : std::int64_t(entry) - shift;
    };
    Rekey(overflowRounds_, newEntry);
    Rekey(oddResults_, newEntry);
}

void THeaderIndex::AddDeleted() {
    // The flag is set before Add so that it sits at the new entry's number, which is Size() at
    // this point.
    deleted_.resize(Size() + 1);
    deleted_.back() = true;
    Add(TEventData{}, {});
}

TGameFacts THeaderIndex::Facts(std::size_t entry) const {
    const TRecord& r = view_[entry];
    TGameFacts facts;
    facts.date = {std::uint16_t(r.year), std::uint8_t(r.month), std::uint8_t(r.day)};
    facts.result = TFindResult(r.result);
    // Undoes the +1 of RecordOf: a stored 0 gives -1, no ECO.
    facts.eco = int(r.eco) - 1;
    facts.whiteElo = std::uint16_t(r.whiteElo);
    facts.blackElo = std::uint16_t(r.blackElo);
    facts.plies = std::uint32_t(r.plies);
    facts.comments = r.comments;
    facts.variations = r.variations;
    return facts;
}

std::string_view THeaderIndex::Round(std::size_t entry) const {
    const std::uint32_t id = std::uint32_t(view_[entry].round);
    // RecordOf stores the text for each overflow record it makes, and ReadFrom refuses an overflow
    // record without one.
    return id == RoundOverflow ? std::string_view(overflowRounds_.at(entry)) : rounds_.Name(id);
}

THeaderIndex::TRow THeaderIndex::RowFields(std::size_t entry) const {
    const TRecord& r = view_[entry];
    TRow row{players_.Name(r.white), players_.Name(r.black), events_.Name(r.event), sites_.Name(r.site),
             ResultText(TFindResult(r.result)), std::uint16_t(r.year)};
    // When the map is empty, no lookup is made.
    if (!oddResults_.empty())
        if (const auto odd = oddResults_.find(entry); odd != oddResults_.end()) row.result = odd->second;
    return row;
}

std::size_t THeaderIndex::NameTableBytes() const {
    return players_.Bytes() + events_.Bytes() + sites_.Bytes() + annotators_.Bytes() + rounds_.Bytes();
}

std::vector<std::int64_t> THeaderIndex::Search(const TFindCriteria& criteria) const {
    std::vector<std::int64_t> found;
    TSearch(*this, criteria).Collect(0, Size(), found);
    return found;
}

THeaderIndex::TSearch::TSearch(const THeaderIndex& index, const TFindCriteria& criteria)
    : index_(index), criteria_(criteria), asksNumbers_(AsksNumbers(criteria)), matchers_(criteria) {
    white_ = hitsOf(matchers_.white, index.players_);
    black_ = hitsOf(matchers_.black, index.players_);
    event_ = hitsOf(matchers_.event, index.events_);
    site_ = hitsOf(matchers_.site, index.sites_);
    annotator_ = hitsOf(matchers_.annotator, index.annotators_);
    round_ = hitsOf(matchers_.round, index.rounds_);
    THits player = hitsOf(matchers_.player, index.players_);
    // Without a player criterion, both halves keep the default all-true table, so the OR passes.
    const TPlayerColour colour = matchers_.player.Active() ? criteria.PlayerColour : TPlayerColour::Either;
    // For Black only, the White half hits nothing, so only the record's black number can match;
    // White only is the mirror case.
    playerAsWhite_ = colour == TPlayerColour::Black ? None() : player;
    // player is moved only here, after the copy above.
    playerAsBlack_ = colour == TPlayerColour::White ? None() : std::move(player);
}

THeaderIndex::TSearch::THits THeaderIndex::TSearch::hitsOf(const TNameMatcher& matcher, const TNameTable& table) const {
    THits hits;
    // With no criterion, the default {1} table with mask 0 answers true for every id.
    if (!matcher.Active()) return hits;
    hits.hit.resize(table.Size());
    for (std::uint32_t id = 0; id < table.Size(); ++id) hits.hit[id] = matcher.Matches(table.Name(id));
    // All ones passes each id unchanged to the table.
    hits.mask = ~0u;
    return hits;
}

bool THeaderIndex::TSearch::namesMatch(std::size_t entry, const TRecord& r) const {
    // With no round criterion, the mask turns every round into 0, the overflow marker included, so
    // no overflow text is read. With a round criterion, an overflow record's own text is matched.
    const std::uint32_t round = std::uint32_t(r.round) & round_.mask;
    const bool roundHit = round == RoundOverflow ? matchers_.round.Matches(index_.Round(entry)) : round_(round);
    // Bitwise rather than logical: a few table reads cost less than the branches.
    return (white_(r.white) & black_(r.black) & event_(r.event) & site_(r.site) & annotator_(r.annotator) &
            (playerAsWhite_(r.white) | playerAsBlack_(r.black))) &&
           roundHit;
}

bool THeaderIndex::TSearch::Matches(std::size_t entry) const {
    const TRecord& r = index_.view_[entry];
    // The deleted flag is tested first, and the packed numbers are unpacked only when a criterion
    // asks for them.
    return !index_.Deleted(entry) && namesMatch(entry, r) && (!asksNumbers_ || FactsMatch(criteria_, index_.Facts(entry)));
}

void THeaderIndex::TSearch::Collect(std::size_t from, std::size_t to, std::vector<std::int64_t>& found) const {
    // to is clamped, so a range past the end stops at Size().
    to = std::min(to, index_.Size());
    for (std::size_t entry = from; entry < to; ++entry)
        if (Matches(entry)) found.push_back(std::int64_t(entry));
}
