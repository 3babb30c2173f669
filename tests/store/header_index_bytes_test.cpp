// The header index kept up to date by the program's writes, and as bytes for the cache:
// an index edited in place answers as one built afresh from the new texts, and bytes
// read back give the same answers or, damaged or cut short, no index at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "store/find/header_index.h"

namespace {

std::string Game(const std::string& white, const std::string& black, const std::string& round = "1",
                 const std::string& moves = "1. e4 e5 *") {
    return "[Event \"Ev\"]\n[White \"" + white + "\"]\n[Black \"" + black + "\"]\n[Round \"" + round +
           "\"]\n[ECO \"B90\"]\n[Result \"*\"]\n\n" + moves;
}

// A game whose row a record alone cannot give back: its Result is written unusually.
std::string OddGame(const std::string& white, const std::string& result) {
    return "[Event \"Ev\"]\n[White \"" + white + "\"]\n[Date \"2019.??.??\"]\n[Result \"" + result +
           "\"]\n\n1. d4 *";
}

// Criteria that tell the games apart by their names, round and moves.
std::vector<TFindCriteria> Probes() {
    std::vector<TFindCriteria> probes(5);
    probes[0].Player = "carl";
    probes[1].Black = "zoe";
    probes[2].Round = "7";
    probes[3].Comments = TPresence::With;
    probes[4].EcoFrom = probes[4].EcoTo = 190;
    return probes;
}

void ExpectSameAnswers(const THeaderIndex& index, const std::vector<std::string>& texts) {
    THeaderIndex fresh;
    for (const auto& text : texts) fresh.AddGame(text);
    ASSERT_EQ(index.Size(), fresh.Size());
    for (const TFindCriteria& probe : Probes()) EXPECT_EQ(index.Search(probe), fresh.Search(probe));
    for (std::size_t entry = 0; entry < index.Size(); ++entry) {
        const THeaderIndex::TRow row = index.RowFields(entry), freshRow = fresh.RowFields(entry);
        EXPECT_EQ(row.white, freshRow.white) << entry;
        EXPECT_EQ(row.result, freshRow.result) << entry;
        EXPECT_EQ(row.year, freshRow.year) << entry;
    }
}

TEST(HeaderIndexEdits, InsertReplaceAndRemoveAnswerAsAFreshIndex) {
    std::vector<std::string> texts = {Game("Carl", "Zoe"), OddGame("Odd", "1/2"), Game("Anna", "Bert"),
                                      OddGame("Far", ""), Game("Dora", "Carla", "7")};
    THeaderIndex index;
    for (const auto& text : texts) index.AddGame(text);

    texts.insert(texts.begin() + 1, Game("New", "Zoe", "7", "1. e4 {fine} *"));
    index.Insert(1, texts[1]);
    ExpectSameAnswers(index, texts);
    texts.push_back(Game("Last", "Carl"));
    index.Insert(index.Size(), texts.back());
    ExpectSameAnswers(index, texts);
    texts[0] = Game("Erik", "Fritz");
    index.Replace(0, texts[0]);
    ExpectSameAnswers(index, texts);
    texts.erase(texts.begin() + 2);
    index.Remove(2);
    ExpectSameAnswers(index, texts);
    texts.erase(texts.begin() + 3);
    texts.erase(texts.begin());
    index.RemoveEntries(std::vector<std::int64_t>{0, 3});
    ExpectSameAnswers(index, texts);
    index.MarkDeleted(0);  // a record store keeps the entry
    TFindCriteria any;
    EXPECT_EQ(index.Search(any), (std::vector<std::int64_t>{1, 2, 3}));
}

std::vector<std::byte> BytesOf(const THeaderIndex& index) {
    std::vector<std::byte> bytes;
    EXPECT_TRUE(index.WriteTo([&](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return true;
    }));
    return bytes;
}

TEST(HeaderIndexBytes, ReadBackAnswersTheSame) {
    THeaderIndex index;
    index.AddGame(Game("Carl", "Zoe", "7", "1. e4 {a comment} e5 *"));
    index.AddDeleted();
    index.AddGame(Game("Dvořák", "Carl"));
    index.AddGame(OddGame("Odd", "½-½"), false);
    const std::unique_ptr<THeaderIndex> read = THeaderIndex::ReadFrom(BytesOf(index));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Size(), index.Size());
    EXPECT_TRUE(read->Deleted(1));
    EXPECT_EQ(read->White(2), "Dvořák");
    EXPECT_FALSE(read->MovesKnown());
    const THeaderIndex::TRow row = read->RowFields(3);
    EXPECT_EQ(row.result, "½-½");
    EXPECT_EQ(row.year, 2019);
    for (const TFindCriteria& probe : Probes()) EXPECT_EQ(read->Search(probe), index.Search(probe));

    // Read where the bytes lie, then edited: the edit works on a copy of its own.
    auto mapped = std::make_shared<std::vector<std::byte>>(BytesOf(index));
    std::unique_ptr<THeaderIndex> inPlace = THeaderIndex::ReadFrom(*mapped, mapped);
    ASSERT_NE(inPlace, nullptr);
    for (const TFindCriteria& probe : Probes()) EXPECT_EQ(inPlace->Search(probe), index.Search(probe));
    const std::string added = Game("Zed", "Carl");
    inPlace->Insert(1, added);
    index.Insert(1, added);
    std::fill(mapped->begin(), mapped->end(), std::byte{0});
    for (const TFindCriteria& probe : Probes()) EXPECT_EQ(inPlace->Search(probe), index.Search(probe));
    EXPECT_EQ(inPlace->White(3), "Dvořák");

    const std::unique_ptr<THeaderIndex> empty = THeaderIndex::ReadFrom(BytesOf(THeaderIndex()));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Size(), 0u);
}

// Every cut and every changed byte: no crash, and an index comes back only when its
// numbers all point into its tables (a changed Elo or date byte may still read).
TEST(HeaderIndexBytes, DamagedOrCutBytesGiveNoIndexOrAConsistentOne) {
    THeaderIndex index;
    for (int k = 0; k < 4; ++k) index.AddGame(Game("P" + std::to_string(k), "Q" + std::to_string(k % 2), std::to_string(k)));
    const std::vector<std::byte> bytes = BytesOf(index);
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(THeaderIndex::ReadFrom(std::span(bytes.data(), size)), nullptr) << "cut at " << size;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::byte> damaged = bytes;
        damaged[at] ^= std::byte{0xA5};
        const std::unique_ptr<THeaderIndex> read = THeaderIndex::ReadFrom(damaged);
        if (!read) continue;
        for (std::size_t entry = 0; entry < read->Size(); ++entry) {
            EXPECT_FALSE(read->White(entry).data() == nullptr);
            (void)read->Round(entry);
        }
        for (const TFindCriteria& probe : Probes()) (void)read->Search(probe);
    }
    std::vector<std::byte> longer = bytes;
    longer.push_back(std::byte{0});
    EXPECT_EQ(THeaderIndex::ReadFrom(longer), nullptr) << "bytes beyond the index";
}

}  // namespace
