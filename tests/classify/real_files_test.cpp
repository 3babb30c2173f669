// The file tools on real games (skipped when the shared data is absent): every game of
// the source is accounted for, once per category it belongs to.
#include <gtest/gtest.h>

#include <algorithm>

#include "classify/file_tools/file_classifier.h"
#include "classify/file_tools/file_merge.h"
#include "classify/file_tools/sorted_copy.h"
#include "notation/game/notation.h"
#include "store/list/game_list.h"
#include "tests/classify/file_tools_support.h"
#include "tests/store/test_files.h"
#include "writer/threaded_file_appender.h"

namespace {

namespace fs = std::filesystem;

const std::string RealFileNames[] = {
    std::string(VELTRANO_SHARED_DATA) + "/corpus-sample/human-twic/twic-01-232games.pgn",
    std::string(VELTRANO_SHARED_DATA) + "/corpus-sample/human-players/Capablanca.pgn",
};

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The games as the notation writes them back; unreadable ones as they stand.
std::vector<std::string> Normalised(const std::vector<std::string>& games, std::int64_t* unreadable = nullptr) {
    TNotation notation;
    notation.LayoutOnLoad = false;
    std::vector<std::string> texts;
    for (const std::string& game : games) {
        if (notation.LoadGame(game) != 0) {
            if (unreadable != nullptr) ++*unreadable;
            continue;
        }
        std::string text = notation.GetPGN();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> GamesBelow(const fs::path& folder) {
    std::vector<std::string> games;
    for (const fs::path& file : FilesBelow(folder))
        for (std::string& game : GamesOf((folder / file).string())) games.push_back(std::move(game));
    return games;
}

class RealFiles : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!fs::exists(GetParam())) GTEST_SKIP() << "no shared data";
    }
};

TEST_P(RealFiles, EveryKindFilesEveryGameOncePerCategoryAndAccountsForTheRest) {
    const std::vector<std::string> source = GamesOf(GetParam());
    std::int64_t unreadable = 0;
    const std::vector<std::string> readable = Sorted(Normalised(source, &unreadable));
    for (int number = 0; number < ClassifyKindCount; ++number) {
        const auto kind = TClassifyKind(number);
        TempDir dir;
        TFileClassifier classifier;
        classifier.Kind = kind;
        classifier.DocumentsFolder = dir.Path("docs");
        const TFileToolReport report = classifier.Run(GetParam());
        EXPECT_TRUE(FinishBackgroundWrites().empty());
        SCOPED_TRACE(std::string(ClassifyKindName(kind)));
        ASSERT_TRUE(report.Complete()) << report.Error;
        EXPECT_EQ(report.Games, std::int64_t(source.size()));
        EXPECT_EQ(report.Unreadable, unreadable);
        EXPECT_EQ(report.Written + report.Unfiled + report.Unreadable + report.NotWritable, report.Games);
        EXPECT_EQ(report.NotWritable, 0);
        const std::vector<std::string> filed = Sorted(GamesBelow(classifier.CategoryFolder()));
        EXPECT_EQ(std::int64_t(filed.size()), report.Appends);
        if (kind >= TClassifyKind::Event) {
            EXPECT_EQ(report.Unfiled, 0);
        }
        if (kind == TClassifyKind::Players) {
            // Every game under its White name and under its Black name.
            std::vector<std::string> twice;
            for (const std::string& game : readable) twice.insert(twice.end(), 2, game);
            EXPECT_EQ(filed, twice);
        } else if (kind >= TClassifyKind::Event) {
            EXPECT_EQ(filed, readable);
        } else {
            EXPECT_TRUE(std::includes(readable.begin(), readable.end(), filed.begin(), filed.end()));
        }
    }
}

TEST_P(RealFiles, MergingAndSortingKeepEveryGame) {
    TempDir dir;
    const std::vector<std::string> source = GamesOf(GetParam());
    const TFileToolReport merged = MergeFiles({GetParam()}, dir.Path("merged.pgn"));
    TGameList list;
    ASSERT_EQ(list.OpenFile(GetParam()), TOpenResult::Opened);
    const TFileToolReport sorted = WriteSortedCopy(list, TSortKey::Event, dir.Path("sorted.pgn"));
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_TRUE(merged.Complete());
    EXPECT_TRUE(sorted.Complete());
    EXPECT_EQ(Sorted(GamesOf(dir.Path("sorted.pgn"))), Sorted(source));
    // Merged games are rewritten; written back once more they are the source's games.
    const std::vector<std::string> target = GamesOf(dir.Path("merged.pgn"));
    EXPECT_EQ(target.size(), source.size());
    EXPECT_EQ(Sorted(Normalised(target)), Sorted(Normalised(source)));
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealFiles, ::testing::ValuesIn(RealFileNames),
                         [](const auto& info) { return "File" + std::to_string(info.index); });

}  // namespace
