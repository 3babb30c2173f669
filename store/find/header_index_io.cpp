// The header index as bytes for the cache: the packed records as they are, the deleted
// entries, the name tables in number order, the rounds beyond the table, the unusual
// Results and whether the moves were read. Read back, every number is checked against
// the tables, so damaged bytes give no index rather than a wrong one.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "store/find/header_index.h"

namespace {

// Writes values byte for byte to the callback. After the first false from it, nothing more is
// handed over, and Ok reports the failure.
class TByteWriter {
public:
    // Only a reference to write is kept, so the writer must not outlive the callback.
    explicit TByteWriter(const std::function<bool(const void*, std::size_t)>& write) : write_(write) {}
    template <typename T>
    void Put(T value) { Bytes(&value, sizeof value); }
    // A 32-bit length and then the bytes, the layout the reader's Text expects.
    void Text(std::string_view text) {
        Put(std::uint32_t(text.size()));
        Bytes(text.data(), text.size());
    }
    void Bytes(const void* data, std::size_t size) {
        // Empty pieces are not handed to write.
        if (ok_ && size > 0) ok_ = write_(data, size);
    }
    bool Ok() const { return ok_; }

private:
    const std::function<bool(const void*, std::size_t)>& write_;
    bool ok_ = true;
};

// Every read is checked against the bytes left; a short one fails for good.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) { return Bytes(&value, sizeof value); }
    bool Bytes(void* to, std::size_t size) {
        // size is compared with the bytes left rather than adding it to at_, so a huge size cannot
        // wrap around. A failure sets ok_ to false, so every later read fails as well.
        if (!ok_ || size > bytes_.size() - at_) return ok_ = false;
        if (size > 0) std::memcpy(to, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool Text(std::string& text) {
        std::string_view view;
        if (!Text(view)) return false;
        text.assign(view);
        return true;
    }
    // The text where it lies.
    bool Text(std::string_view& text) {
        // The view points into bytes, so it stays valid only as long as they do.
        std::uint32_t size = 0;
        if (!Get(size) || size > bytes_.size() - at_) return ok_ = false;
        text = {reinterpret_cast<const char*>(bytes_.data() + at_), size};
        at_ += size;
        return true;
    }
    // A count of items of at least itemSize bytes each that the bytes left can hold.
    bool Count(std::uint64_t& count, std::size_t itemSize) {
        // Refuses a count the bytes left cannot hold before anything is sized by it. With 100
        // bytes left and 32-byte items, at most 3 pass. The assignment inside the || marks the
        // failure and gives false.
        return Get(count) && (count <= (bytes_.size() - at_) / itemSize || (ok_ = false));
    }
    // Trailing bytes count as damage: the whole span must be read.
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }
    // The next size bytes where they lie, passed over; null when fewer are left.
    const std::byte* Take(std::size_t size) {
        // The comma expression marks the failure and returns null.
        if (!ok_ || size > bytes_.size() - at_) return ok_ = false, nullptr;
        at_ += size;
        return bytes_.data() + at_ - size;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void WriteTable(TByteWriter& out, const TNameTable& table) {
    // The count, then each name in number order, so a name's position is its number.
    out.Put(std::uint64_t(table.Size()));
    for (std::uint32_t id = 0; id < table.Size(); ++id) out.Text(table.Name(id));
}

// Names keep the numbers they were written with, in order.
bool ReadTable(TByteReader& in, TNameTable& table) {
    std::uint64_t count = 0;
    // Each name takes at least its 4-byte length, which bounds the count.
    if (!in.Count(count, sizeof(std::uint32_t))) return false;
    std::string_view name;
    for (std::uint64_t id = 0; id < count; ++id) {
        if (!in.Text(name)) return false;
        table.Append(name);
    }
    return true;
}

}  // namespace

// The layout is the record count and raw records, one byte per deleted flag, the five tables, the
// overflow rounds and odd Results as entry and text, then the moves flag. ReadFrom reads the same
// order, so the two change together.
bool THeaderIndex::WriteTo(const std::function<bool(const void* data, std::size_t size)>& write) const {
    TByteWriter out(write);
    out.Put(std::uint64_t(Size()));
    // view_ is written rather than records_, so a mapped index writes its records where they lie.
    out.Bytes(view_.data(), view_.size_bytes());
    out.Put(std::uint64_t(deleted_.size()));
    for (const bool deleted : deleted_) out.Put(std::uint8_t(deleted));
    for (const TNameTable* table : {&players_, &events_, &sites_, &annotators_, &rounds_}) WriteTable(out, *table);
    out.Put(std::uint64_t(overflowRounds_.size()));
    // Map order is hash order; the reader keys by entry and does not depend on it.
    for (const auto& [entry, round] : overflowRounds_) {
        out.Put(std::uint64_t(entry));
        out.Text(round);
    }
    out.Put(std::uint64_t(oddResults_.size()));
    for (const auto& [entry, result] : oddResults_) {
        out.Put(std::uint64_t(entry));
        out.Text(result);
    }
    out.Put(std::uint8_t(movesKnown_));
    return out.Ok();
}

bool THeaderIndex::NamesInRange() const {
    // No branch per record: every search from the cache pays for this check.
    const std::uint32_t players = std::uint32_t(players_.Size()), events = std::uint32_t(events_.Size()),
                        sites = std::uint32_t(sites_.Size()), annotators = std::uint32_t(annotators_.Size()),
                        rounds = std::uint32_t(rounds_.Size());
    // The flags are ORed over all records and tested once after the loop.
    bool outside = false, overflows = false;
    for (const TRecord& r : view_) {
        outside |= (r.white >= players) | (r.black >= players) | (r.event >= events) | (r.site >= sites) |
                   (r.annotator >= annotators) | (r.eco > 500) | ((r.round >= rounds) & (r.round != RoundOverflow));
        overflows |= r.round == RoundOverflow;
    }
    if (outside) return false;
    // The second walk is made only when some record is an overflow, since each such record needs
    // its text for Round's at.
    for (std::size_t entry = 0; overflows && entry < view_.size(); ++entry)
        if (view_[entry].round == RoundOverflow && !overflowRounds_.contains(entry)) return false;
    return true;
}

std::unique_ptr<THeaderIndex> THeaderIndex::ReadFrom(std::span<const std::byte> bytes,
                                                    std::shared_ptr<const void> mapping) {
    auto index = std::make_unique<THeaderIndex>();
    TByteReader in(bytes);
    std::uint64_t count = 0;
    // Count bounds count by the bytes left, so count * sizeof(TRecord) cannot overflow.
    if (!in.Count(count, sizeof(TRecord))) return nullptr;
    const std::byte* records = in.Take(count * sizeof(TRecord));
    if (!records) return nullptr;
    // Records are read in place only when a mapping keeps the bytes alive and they are aligned for
    // TRecord; otherwise they are copied and the index owns them.
    if (mapping && reinterpret_cast<std::uintptr_t>(records) % alignof(TRecord) == 0) {
        index->view_ = {reinterpret_cast<const TRecord*>(records), count};
        index->mapping_ = std::move(mapping);
    } else {
        index->records_.resize(count);
        if (count) std::memcpy(index->records_.data(), records, count * sizeof(TRecord));
        index->Owned();
    }
    std::uint64_t deleted = 0;
    // At most one flag per entry; with fewer, the later entries are not deleted.
    if (!in.Count(deleted, 1) || deleted > count) return nullptr;
    index->deleted_.resize(deleted);
    for (std::uint64_t entry = 0; entry < deleted; ++entry) {
        std::uint8_t flag = 0;
        // Only 0 or 1 is accepted, as WriteTo writes them.
        if (!in.Get(flag) || flag > 1) return nullptr;
        index->deleted_[entry] = flag == 1;
    }
    for (TNameTable* table : {&index->players_, &index->events_, &index->sites_, &index->annotators_, &index->rounds_})
        if (!ReadTable(in, *table)) return nullptr;
    std::uint64_t overflows = 0;
    // Each pair takes at least an 8-byte entry and a 4-byte length.
    if (!in.Count(overflows, sizeof(std::uint64_t) + sizeof(std::uint32_t))) return nullptr;
    for (std::uint64_t k = 0; k < overflows; ++k) {
        std::uint64_t entry = 0;
        std::string round;
        // An entry beyond the records is damage; for a repeated entry, the last text stays.
        if (!in.Get(entry) || !in.Text(round) || entry >= count) return nullptr;
        index->overflowRounds_[std::size_t(entry)] = std::move(round);
    }
    std::uint64_t oddResults = 0;
    if (!in.Count(oddResults, sizeof(std::uint64_t) + sizeof(std::uint32_t))) return nullptr;
    for (std::uint64_t k = 0; k < oddResults; ++k) {
        std::uint64_t entry = 0;
        std::string result;
        if (!in.Get(entry) || !in.Text(result) || entry >= count) return nullptr;
        index->oddResults_[std::size_t(entry)] = std::move(result);
    }
    std::uint8_t movesKnown = 0;
    if (!in.Get(movesKnown) || movesKnown > 1) return nullptr;
    index->movesKnown_ = movesKnown == 1;
    if (!in.AtEnd()) return nullptr;
    // This check runs last because it needs the tables and overflow rounds already read: a record
    // numbering past a table gives no index.
    return index->NamesInRange() ? std::move(index) : nullptr;
}
