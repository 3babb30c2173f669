// The build's postings against a plain stable sort: the same postings in the same order,
// a game's later plies of a position and move left out, for inputs shaped to take every
// path (an empty table, tiny parts, one part grown many times, one key many games reach).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "positions/build/posting_table.h"

namespace {

using positions::TRawPosting;

struct TShape {
    const char* name;
    std::uint32_t games, pliesPerGame;
    std::uint64_t distinctKeys;  // keys drawn from this many
    bool onePart;                // every key with the same top byte
};

std::vector<TRawPosting> MakePostings(const TShape& shape) {
    std::mt19937_64 random(shape.games * 31 + shape.pliesPerGame);
    std::vector<std::uint64_t> keys(shape.distinctKeys);
    for (std::uint64_t& key : keys) key = shape.onePart ? (random() >> 8) | (std::uint64_t(0x5A) << 56) : random();
    std::vector<TRawPosting> postings;
    for (std::uint32_t game = 0; game < shape.games; ++game)
        for (std::uint16_t ply = 0; ply < shape.pliesPerGame; ++ply)
            postings.push_back({keys[random() % keys.size()], game, ply, std::uint16_t(random() % 3)});
    return postings;
}

std::vector<TRawPosting> PlainSort(std::vector<TRawPosting> postings) {
    std::stable_sort(postings.begin(), postings.end(), [](const TRawPosting& a, const TRawPosting& b) {
        return a.key != b.key ? a.key < b.key : a.move < b.move;
    });
    std::vector<TRawPosting> kept;
    for (const TRawPosting& p : postings)
        if (kept.empty() || kept.back().key != p.key || kept.back().move != p.move || kept.back().game != p.game)
            kept.push_back(p);
    return kept;
}

bool Same(const TRawPosting& a, const TRawPosting& b) {
    return a.key == b.key && a.game == b.game && a.ply == b.ply && a.move == b.move;
}

TEST(PostingTable, SortsLikeAStableSortAndKeepsEachGamesFirstPly) {
    const TShape shapes[] = {
        {"empty", 0, 0, 1, false},
        {"a few", 3, 5, 4, false},
        {"all parts", 2000, 60, 50000, false},
        {"one part grown many times", 3000, 80, 20000, true},
        {"one key for every game, repeated within games", 4000, 12, 1, false},
    };
    for (const TShape& shape : shapes) {
        const std::vector<TRawPosting> input = MakePostings(shape);
        positions::TPostingTable table;
        for (const TRawPosting& p : input) table.Add(p);
        ASSERT_EQ(table.Size(), input.size()) << shape.name;
        std::vector<TRawPosting> sorted;
        table.Sort([&](std::span<const TRawPosting> part) { sorted.insert(sorted.end(), part.begin(), part.end()); });
        const std::vector<TRawPosting> expected = PlainSort(input);
        ASSERT_EQ(sorted.size(), expected.size()) << shape.name;
        EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(), Same)) << shape.name;
    }
}

}  // namespace
