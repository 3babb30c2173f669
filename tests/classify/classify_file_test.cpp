// Classifying a file into category files: kinds, folders, safe names, the report.
#include <gtest/gtest.h>

#include <cstdlib>

#include "classify/file_tools/file_classifier.h"
#include "classify/file_tools/file_merge.h"
#include "store/list/game_list.h"
#include "tests/classify/file_tools_support.h"
#include "tests/store/test_files.h"
#include "writer/threaded_file_appender.h"

namespace {

namespace fs = std::filesystem;

const std::string Fixtures = VELTRANO_FIXTURES;
const std::string Sample = std::string(VELTRANO_FIXTURES) + "/../../data/sample.pgn";

struct TRun {
    TFileToolReport Report;
    std::vector<TDroppedAppend> Dropped;
};

TRun Classify(const std::string& file, TClassifyKind kind, const std::string& into,
              const std::string& language = "English", TToolProgress progress = {}, bool holdSourceLock = true) {
    TFileClassifier classifier;
    classifier.Kind = kind;
    classifier.HoldSourceLock = holdSourceLock;
    classifier.Language = language;
    classifier.DocumentsFolder = into;
    classifier.OnProgress = std::move(progress);
    TRun run{classifier.Run(file), {}};
    run.Dropped = FinishBackgroundWrites();
    return run;
}

std::size_t GamesBelow(const fs::path& folder) {
    std::size_t games = 0;
    for (const fs::path& file : FilesBelow(folder)) games += GamesOf((folder / file).string()).size();
    return games;
}

const std::string Moves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *";

TEST(ClassifyFile, EveryGameOfThreeIsFiledTheLastOneToo) {
    for (TClassifyKind kind : {TClassifyKind::Event, TClassifyKind::Year, TClassifyKind::Eco}) {
        TempDir dir;
        const TRun run = Classify(Fixtures + "/three_short_games.pgn", kind, dir.Path("docs"));
        EXPECT_TRUE(run.Report.Complete());
        EXPECT_EQ(run.Report.Games, 3);
        EXPECT_EQ(run.Report.Written, 3) << ClassifyKindName(kind);
        EXPECT_EQ(GamesBelow(dir.Path("docs")), 3u) << ClassifyKindName(kind);
        EXPECT_TRUE(run.Dropped.empty());
    }
}

TEST(ClassifyFile, FolderNamesFollowTheLanguageAndEcoKindsHaveAVolumeFolder) {
    TempDir dir;
    Classify(Sample, TClassifyKind::EcoOpeningVariation, dir.Path("en"));
    const fs::path folder = dir.Path("en/ECO, opening and variation");
    const std::vector<fs::path> files = FilesBelow(folder);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::string volume = file.parent_path().string();
        ASSERT_EQ(volume.size(), 1u) << file;
        EXPECT_EQ(file.filename().string().substr(0, 1), volume) << file;
    }
    EXPECT_TRUE(fs::exists(folder / "B"));

    Classify(Sample, TClassifyKind::Year, dir.Path("es"), "Castellano");
    Classify(Sample, TClassifyKind::EcoOpening, dir.Path("it"), "Italiano");
    EXPECT_TRUE(fs::is_directory(dir.Path("es/Año")));
    EXPECT_TRUE(fs::is_directory(dir.Path("it/ECO e Apertura")));
}

// Kasparov twice (once against nobody), Karpov once, karpov once: four files, five appends.
std::string PlayersGames() {
    return Game({{"White", "Kasparov"}, {"Black", ""}}, Moves) + Game({{"Black", "Karpov"}}, Moves) +
           Game({{"White", "Kasparov"}, {"Black", "karpov"}}, Moves);
}

TEST(ClassifyFile, PlayersFileUnderWhiteAndBlackButNotUnderAnEmptyName) {
    TempDir dir;
    const std::string source = dir.Write("p.pgn", PlayersGames());
    const TRun run = Classify(source, TClassifyKind::Players, dir.Path("docs"));
    EXPECT_EQ(run.Report.Written, 3);
    EXPECT_EQ(run.Report.Appends, 5);
    const fs::path players = dir.Path("docs/Players");
    EXPECT_EQ(FilesBelow(players), (std::vector<fs::path>{"Karpov.pgn", "Kasparov.pgn", "N.N..pgn", "karpov.pgn"}));
    EXPECT_EQ(GamesOf((players / "Kasparov.pgn").string()).size(), 2u);
    EXPECT_EQ(GamesOf((players / "N.N..pgn").string()).size(), 1u);
}

TEST(ClassifyFile, ReportSaysHowManyGamesWentIntoWhichFileAndNamesTheFolder) {
    TempDir dir;
    const std::string source = dir.Write("p.pgn", PlayersGames());
    const TRun run = Classify(source, TClassifyKind::Players, dir.Path("docs"));
    const std::string folder = dir.Path("docs") + "/Players/";
    EXPECT_EQ(ReportLines(run.Report),
              (std::vector<std::string>{"games: 3, written: 3 (5 appends)", "into: " + folder, "files: 4",
                                        "  Kasparov.pgn: 2", "  Karpov.pgn: 1", "  N.N..pgn: 1", "  karpov.pgn: 1"}));

    // Many files: the ones with the most games, then how many more.
    TFileToolReport many;
    many.Target = "/d/ECO/";
    for (int code = 10; code < 22; ++code)
        for (int game = 0; game < (code == 15 ? 3 : 1); ++game) many.AddAppend("/d/ECO/B/B" + std::to_string(code) + ".pgn");
    const std::vector<std::string> lines = ReportLines(many);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "into: /d/ECO/");
    EXPECT_EQ(lines[2], "files: 12");
    EXPECT_EQ(lines[3], "  B/B15.pgn: 3");
    EXPECT_EQ(lines[4], "  B/B10.pgn: 1");
    EXPECT_EQ(lines[13], "  2 more files");
}

TEST(ClassifyFile, GameWithoutMovesHasNoEcoCodeAndIsCountedNotFiled) {
    TempDir dir;
    const std::string source = dir.Write("m.pgn", Game({{"White", "A"}}, "*") + Game({{"White", "B"}}, Moves));
    const TRun run = Classify(source, TClassifyKind::Eco, dir.Path("docs"));
    EXPECT_EQ(run.Report.Games, 2);
    EXPECT_EQ(run.Report.Written, 1);
    EXPECT_EQ(run.Report.Unfiled, 1);
    EXPECT_EQ(GamesBelow(dir.Path("docs")), 1u);
}

TEST(ClassifyFile, UnreadableGameIsCountedWithItsNumberNotFiled) {
    TempDir dir;
    const TRun run = Classify(Fixtures + "/notation_unreadable_move.pgn", TClassifyKind::Year, dir.Path("docs"));
    EXPECT_EQ(run.Report.Games, 2);
    EXPECT_EQ(run.Report.Written, 1);
    EXPECT_EQ(run.Report.Unreadable, 1);
    EXPECT_EQ(run.Report.UnreadableNumbers, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(GamesBelow(dir.Path("docs")), 1u);
}

TEST(ClassifyFile, EveryCategoryFileStartsWithAnEmptyLinePair) {
    TempDir dir;
    Classify(Sample, TClassifyKind::Players, dir.Path("docs"));
    const fs::path folder = dir.Path("docs/Players");
    ASSERT_FALSE(FilesBelow(folder).empty());
    for (const fs::path& file : FilesBelow(folder)) {
        const std::string text = Contents(folder / file);
        EXPECT_EQ(text.substr(0, 12), "\r\n\r\n[Event \"") << file;
    }
}

TEST(ClassifyFile, EscStopsTheRunAndTheWorkCopyGoesWithItsFolder) {
    TempDir dir;
    TempDir temp;
    const std::string own = temp.Write("three_short_games.pgn", Contents(Fixtures + "/three_short_games.pgn"));
    setenv("TMPDIR", temp.Path("").c_str(), 1);
    int reports = 0;
    const TRun run = Classify(own, TClassifyKind::Year, dir.Path("docs"), "English",
                              [&](std::int64_t, std::int64_t) { return ++reports < 2; }, false);
    unsetenv("TMPDIR");
    EXPECT_TRUE(run.Report.Cancelled);
    EXPECT_EQ(run.Report.Games, 1);
    EXPECT_EQ(GamesBelow(dir.Path("docs")), 1u);
    // The source of the same name in the temporary folder is neither overwritten nor removed.
    EXPECT_EQ(FilesBelow(temp.Path("")), (std::vector<fs::path>{"three_short_games.pgn"}));
    EXPECT_EQ(Contents(own), Contents(Fixtures + "/three_short_games.pgn"));
}

TEST(ClassifyFile, HostileTagValuesNeverLeaveTheFolderAndLoseNoGame) {
    TempDir dir;
    const std::string source = dir.Write(
        "h.pgn", Game({{"White", "../../etc/x"}, {"Black", ".."}}, Moves) +
                     Game({{"White", "a\\b/c"}, {"Black", "\x01\x1f name\x7f"}}, Moves) +
                     Game({{"White", "."}, {"Black", "Carlsen"}}, Moves) + Game({{"White", "carlsen"}, {"Black", std::string(300, 'x')}}, Moves) +
                     Game({{"Event", "Open/2024\x02"}, {"Site", "../"}, {"Date", "????.??.??"}, {"White", "/"}}, Moves));
    for (TClassifyKind kind : {TClassifyKind::Players, TClassifyKind::Event, TClassifyKind::Year}) {
        const std::string into = dir.Path("docs");
        const TRun run = Classify(source, kind, into);
        const std::size_t perGame = kind == TClassifyKind::Players ? 2 : 1;
        EXPECT_EQ(run.Report.Written, 5) << ClassifyKindName(kind);
        EXPECT_TRUE(run.Dropped.empty());
        EXPECT_EQ(GamesBelow(fs::path(into) / ClassifyFolderName(kind, "English")), 5 * perGame);
        for (const fs::path& file : FilesBelow(into)) {
            EXPECT_EQ(file.begin()->string(), ClassifyFolderName(kind, "English")) << file;
            EXPECT_NE(file.filename().string().front(), '.') << file;
        }
        fs::remove_all(into);
    }
    // Nothing was written beside the folder.
    EXPECT_EQ(FilesBelow(dir.Path("")), (std::vector<fs::path>{"h.pgn"}));
}

TEST(ClassifyFile, HostileNamesMapToTheirSafeFiles) {
    TempDir dir;
    const std::string source = dir.Write(
        "h.pgn", Game({{"White", "../../etc/x"}, {"Black", ".."}}, Moves) + Game({{"White", "A"}, {"Black", "a"}}, Moves));
    Classify(source, TClassifyKind::Players, dir.Path("docs"));
    EXPECT_EQ(FilesBelow(dir.Path("docs/Players")),
              (std::vector<fs::path>{"A.pgn", "__.pgn", "___.._etc_x.pgn", "a.pgn"}));
}

TEST(ClassifyFile, FolderThatCannotBeMadeCountsEveryGameAsNotWritable) {
    TempDir dir;
    const std::string blocker = dir.Write("docs", "a file where the folder should be");
    const TRun run = Classify(Fixtures + "/three_short_games.pgn", TClassifyKind::Year, blocker);
    EXPECT_EQ(run.Report.NotWritable, 3);
    EXPECT_EQ(run.Report.Written, 0);
    EXPECT_FALSE(run.Report.Complete());
    EXPECT_EQ(run.Report.Problems.size(), 1u);
}

// A link planted in the output folder would carry the games, or new files, elsewhere.
TEST(ClassifyFile, LinksInTheOutputFolderAreRefusedAndNothingIsWrittenThroughThem) {
    enum class TVictim { Folder, File, Missing };  // what the link points to
    struct TCase {
        TClassifyKind kind;
        const char* link;  // below docs, pointing to elsewhere/victim
        TVictim victim;
    };
    const TCase cases[] = {
        {TClassifyKind::Players, "Players", TVictim::Folder},
        {TClassifyKind::Eco, "ECO/C", TVictim::Folder},  // an ECO volume's folder
        {TClassifyKind::Players, "Players/Kasparov.pgn", TVictim::File},
        {TClassifyKind::Players, "Players/Kasparov.pgn", TVictim::Missing},
    };
    for (const TCase& test : cases) {
        TempDir dir;
        const std::string source = dir.Write("s.pgn", Game({{"White", "Kasparov"}, {"Black", ""}}, Moves));
        fs::create_directories(dir.Path("elsewhere"));
        const fs::path victim = dir.Path("elsewhere/victim");
        if (test.victim == TVictim::Folder) fs::create_directory(victim);
        if (test.victim == TVictim::File) dir.Write("elsewhere/victim", "mine\n");
        const fs::path link = fs::path(dir.Path("docs")) / test.link;
        fs::create_directories(link.parent_path());
        fs::create_symlink(victim, link);

        const TRun run = Classify(source, test.kind, dir.Path("docs"));
        EXPECT_TRUE(run.Dropped.empty()) << link;
        EXPECT_FALSE(run.Report.Complete()) << link;
        EXPECT_GE(run.Report.NotWritable, 1) << link;
        ASSERT_FALSE(run.Report.Problems.empty()) << link;
        EXPECT_NE(run.Report.Problems.front().find(link.string() + " is a symbolic link"), std::string::npos)
            << run.Report.Problems.front();
        switch (test.victim) {
        case TVictim::Folder: EXPECT_TRUE(FilesBelow(victim).empty()) << link; break;
        case TVictim::File: EXPECT_EQ(Contents(victim), "mine\n") << link; break;
        case TVictim::Missing: EXPECT_FALSE(fs::exists(victim)) << link; break;
        }
    }
}

// The source found among the category files, under its own name or another one.
TEST(ClassifyFile, TheSourceIsNeverACategoryFile) {
    for (const bool hardLink : {false, true}) {
        TempDir dir;
        const std::string games = Game({{"White", "Kasparov"}, {"Black", "Karpov"}}, Moves) +
                                  Game({{"White", "Kasparov"}, {"Black", "Topalov"}}, Moves);
        fs::create_directories(dir.Path("docs/Players"));
        std::string source = dir.Write("docs/Players/Kasparov.pgn", games);
        if (hardLink) {
            fs::rename(source, dir.Path("s.pgn"));
            fs::create_hard_link(dir.Path("s.pgn"), source);
            source = dir.Path("s.pgn");
        }
        const TRun run = Classify(source, TClassifyKind::Players, dir.Path("docs"));
        EXPECT_TRUE(run.Dropped.empty());
        EXPECT_EQ(Contents(source), games) << "hard link: " << hardLink;
        EXPECT_EQ(run.Report.Written, 2);  // under Black's name
        EXPECT_EQ(run.Report.Appends, 2);
        ASSERT_EQ(run.Report.Problems.size(), 1u);
        EXPECT_NE(run.Report.Problems.front().find("is the file being classified"), std::string::npos)
            << run.Report.Problems.front();
        EXPECT_EQ(GamesOf(dir.Path("docs/Players/Karpov.pgn")).size(), 1u);
    }
}

TEST(ClassifyFile, RecordStoreIsReadThroughItsIndexForClassifyingAndMerging) {
    TempDir dir;
    const std::string store = dir.Path("games.ccf");
    {
        TGameList list;
        ASSERT_EQ(list.OpenFile(store), TOpenResult::Opened);
        std::int32_t id = -1;
        for (const char* white : {"A", "B", "C"}) ASSERT_TRUE(list.AppendGame(id, Game({{"White", white}}, Moves)));
        ASSERT_TRUE(list.DeleteGame(1));
    }
    const TRun run = Classify(store, TClassifyKind::Players, dir.Path("docs"));
    EXPECT_EQ(run.Report.Games, 2);
    EXPECT_EQ(FilesBelow(dir.Path("docs/Players")), (std::vector<fs::path>{"A.pgn", "C.pgn", "N.N..pgn"}));
    const TFileToolReport merged = MergeFiles({store}, dir.Path("merged.pgn"));
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(merged.Written, 2);
    EXPECT_EQ(GamesOf(dir.Path("merged.pgn")).size(), 2u);
}

TEST(ClassifyFile, MissingSourceIsAnError) {
    TempDir dir;
    const TRun run = Classify(dir.Path("none.pgn"), TClassifyKind::Eco, dir.Path("docs"));
    EXPECT_FALSE(run.Report.Error.empty());
    EXPECT_EQ(run.Report.Games, 0);
}

TEST(ClassifyKinds, NamesAndNumbers) {
    TClassifyKind kind{};
    ASSERT_TRUE(ClassifyKindFromName("eco-variation", kind));
    EXPECT_EQ(kind, TClassifyKind::EcoOpeningVariation);
    ASSERT_TRUE(ClassifyKindFromName("8", kind));
    EXPECT_EQ(kind, TClassifyKind::Players);
    for (const char* bad : {"9", "-1", "", "ECO", "1x"}) EXPECT_FALSE(ClassifyKindFromName(bad, kind)) << bad;
}

}  // namespace
