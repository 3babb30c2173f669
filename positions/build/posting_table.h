#pragma once
// The postings of a build as they come (game by game, ply by ply), then sorted by key and
// move with each game counted once for each position and move.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace positions {

struct TRawPosting {
    std::uint64_t key;
    std::uint32_t game;
    std::uint16_t ply;
    std::uint16_t move;
};

class TPostingTable {
public:
    TPostingTable();
    ~TPostingTable();
    TPostingTable(const TPostingTable&) = delete;
    TPostingTable& operator=(const TPostingTable&) = delete;

    // Postings are added in game and ply order.
    void Add(const TRawPosting& posting) {
        TPart& part = parts_[posting.key >> (64 - PartBits)];
        if (part.size == part.capacity) Grow(part);
        part.postings[part.size++] = posting;
        ++size_;
    }
    std::uint64_t Size() const { return size_; }

    // Sorts the postings by key, then move, then game, a game that plays the same move from
    // a position twice keeping only its first ply. Each part is handed to visit in that
    // order while it is still in the processor's caches; a key never spans two parts. The
    // sorted parts stay in the table until it is emptied.
    using TPartVisit = std::function<void(std::span<const TRawPosting> part)>;
    void Sort(const TPartVisit& visit);
    // Empties the table but keeps its memory, for the next run of a build that spills.
    void Empty();
    // Empties the table and gives its memory back.
    void Clear();

private:
    // The postings are kept apart by the key's top bits as they come, each part in a
    // mapping of its own grown with mremap: adding never copies what was added, and the
    // sort and the packing work in place, so the build holds the postings once.
    static constexpr std::uint32_t PartBits = 8;
    struct TPart {
        TRawPosting* postings = nullptr;
        std::uint64_t size = 0, capacity = 0;
    };
    static void Grow(TPart& part);
    void SortPart(TPart& part);

    std::vector<TPart> parts_;
    std::uint64_t size_ = 0;
    std::vector<TRawPosting> scratch_;
    std::vector<std::uint32_t> runStarts_, runNext_;
};

}  // namespace positions
