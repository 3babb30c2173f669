// The spill file gives back what was appended, whatever the sizes of the appends, where
// the flushes fall (a partial block is written again by the next one) and where the reads
// start: direct transfers only move whole aligned blocks, so every edge is a case.
#include <gtest/gtest.h>

#include <iostream>

#include "positions/build/spill_file.h"
#include "test_files.h"

namespace {

struct TPattern {
    const char* name;
    std::vector<std::size_t> appends;  // 0: a flush
    std::vector<std::pair<std::size_t, std::size_t>> reads;  // offset, size
};

TEST(SpillFile, ReadsBackEveryAppendedByteAcrossFlushesAndBlockEdges) {
    const TPattern patterns[] = {
        {"one byte", {1, 0}, {{0, 1}}},
        {"flushed mid-block, then appended", {100, 0, 5000, 0, 3, 0}, {{0, 5103}, {99, 2}, {4095, 2}, {5102, 1}}},
        {"exactly a block, twice", {4096, 0, 4096, 0}, {{4095, 2}, {0, 8192}}},
        {"past the write buffer", {(1 << 20) - 7, 20, 0, 300000, 0},
         {{(1 << 20) - 10, 30}, {17, 290000}, {0, (1 << 20) + 300013}}},
        {"many flushes", {33, 0, 33, 0, 33, 0, 4000, 0, 33, 0}, {{0, 4132}, {4090, 42}}},
    };
    for (const TPattern& pattern : patterns) {
        TempDir folder;
        std::string error;
        const auto file = positions::TSpillFile::Create(folder.Path(""), error);
        ASSERT_TRUE(file) << error;
        std::vector<std::uint8_t> written;
        for (const std::size_t size : pattern.appends) {
            if (size == 0) {
                ASSERT_TRUE(file->Flush()) << pattern.name;
                continue;
            }
            std::vector<std::uint8_t> bytes(size);
            for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((written.size() + i) * 131 + 7);
            ASSERT_TRUE(file->Append(bytes.data(), size)) << pattern.name;
            written.insert(written.end(), bytes.begin(), bytes.end());
        }
        EXPECT_EQ(file->Size(), written.size()) << pattern.name;
        for (const auto& [offset, size] : pattern.reads) {
            std::vector<std::uint8_t> read(size);
            ASSERT_TRUE(file->ReadAt(offset, read.data(), size)) << pattern.name << " at " << offset;
            EXPECT_TRUE(std::equal(read.begin(), read.end(), written.begin() + std::ptrdiff_t(offset)))
                << pattern.name << " at " << offset;
        }
        EXPECT_TRUE(file->Error().empty()) << pattern.name;
        if (!file->Direct()) std::cout << "(the temporary folder takes no direct transfers)\n";
    }
}

}  // namespace
