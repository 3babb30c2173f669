// Scored lines from both protocols, kept per position and rank; the options a UCI engine
// announces and the commands that set them; several lines from a real engine.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "engine/coordinate_line.h"
#include "engine/engine_line.h"
#include "engine/uci.h"
#include "engine/uci_options.h"
#include "engine_test_support.h"
#include "rules/fen.h"

namespace {

using namespace std::chrono_literals;

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const kBlackToMove = "6k1/p4ppp/8/8/8/8/5PPP/3R2K1 b - - 0 31";

TEST(EngineLines, UciInfoLinesKeepRankDepthWhitesScoreAndTheLegalMoves) {
    const struct {
        const char* fen;
        const char* line;
        bool read;
        int rank, depth;
        TEngineScore score;  // White's view
        std::vector<std::string> moves;
        const char* san;
    } cases[] = {
        {kStart, "info depth 18 seldepth 25 multipv 3 score cp 21 nodes 9 pv d2d4 d7d5 c2c4", true, 3, 18, {false, 21},
         {"d2d4", "d7d5", "c2c4"}, "1. d4 d5 2. c4"},
        // Black to move: the engine's view is Black's
        {kBlackToMove, "info depth 7 score cp 310 pv a7a6", true, 1, 7, {false, -310}, {"a7a6"}, "31. ... a6"},
        {kBlackToMove, "info depth 3 score mate -2 pv a7a6 d1d8", true, 1, 3, {true, 2}, {"a7a6", "d1d8"},
         "31. ... a6 32. Rd8#"},
        // the line stops before the first illegal move
        {kStart, "info depth 4 multipv 2 score cp -5 pv e2e4 e7e5 e1e3", true, 2, 4, {false, -5}, {"e2e4", "e7e5"},
         "1. e4 e5"},
        {kStart, "info depth 20 score cp 30 lowerbound pv e2e4", false, 0, 0, {}, {}, ""},
        {kStart, "info depth 20 score cp 30 pv e2e5", false, 0, 0, {}, {}, ""},
        {kStart, "info depth 20 multipv 0 score cp 30 pv e2e4", false, 0, 0, {}, {}, ""},
        {kStart, "info depth 20 score wdl 30 pv e2e4", false, 0, 0, {}, {}, ""},
        {kStart, "info string multipv 1 score cp 3 pv e2e4", false, 0, 0, {}, {}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<TEngineLine> line = ReadUciInfo(c.line, engine_test::PositionOf(c.fen));
        ASSERT_EQ(line.has_value(), c.read) << c.line;
        if (!line) continue;
        EXPECT_EQ(line->Rank, c.rank) << c.line;
        EXPECT_EQ(line->Depth, c.depth) << c.line;
        EXPECT_EQ(line->Score, c.score) << c.line;
        EXPECT_EQ(line->Moves, c.moves) << c.line;
        EXPECT_EQ(line->San, c.san) << c.line;
    }
}

// In Chess960 a UCI engine writes castling as the king taking its own rook; the line
// reads it as castling, wherever king and rook stand. A standard game keeps e1g1.
TEST(EngineLines, Chess960CastlingWrittenAsKingTakesRookIsCastling) {
    const char* const kingOnE = "1r2k2r/p2p1p2/8/8/8/8/P2P1P2/1R2K2R w HBhb - 0 1";
    const char* const kingOnG = "1r4kr/p2p1p2/8/8/8/8/P2P1P2/1R4KR w HBhb - 0 1";  // O-O leaves the king where it is
    const char* const kingOnB = "rk5r/p2p4/8/8/8/8/P2P4/RK5R b HAha - 0 9";    // the rook next to the king
    const char* const kingOnF = "1r3k1r/p7/8/8/8/8/P7/1R3K1R w HBhb - 0 1";
    const struct {
        const char* fen;
        const char* pv;
        const char* san;  // "" when the line is not read
        const char* after;  // the placement after the first move
    } cases[] = {
        {kingOnE, "e1h1 e8h8", "1. O-O O-O", "1r2k2r/p2p1p2/8/8/8/8/P2P1P2/1R3RK1"},
        {kingOnE, "e1b1 e8b8", "1. O-O-O O-O-O", "1r2k2r/p2p1p2/8/8/8/8/P2P1P2/2KR3R"},
        {kingOnG, "g1h1 g8h8", "1. O-O O-O", "1r4kr/p2p1p2/8/8/8/8/P2P1P2/1R3RK1"},
        {kingOnG, "g1b1", "1. O-O-O", "1r4kr/p2p1p2/8/8/8/8/P2P1P2/2KR3R"},
        {kingOnB, "b8a8 b1h1", "9. ... O-O-O 10. O-O", "2kr3r/p2p4/8/8/8/8/P2P4/RK5R"},
        {kingOnB, "b8h8", "9. ... O-O", "r4rk1/p2p4/8/8/8/8/P2P4/RK5R"},
        // a step onto g1 that the king takes as a king, and the castling onto the same square
        {kingOnF, "f1g1", "1. Kg1", "1r3k1r/p7/8/8/8/8/P7/1R4KR"},
        {kingOnF, "f1h1", "1. O-O+", "1r3k1r/p7/8/8/8/8/P7/1R3RK1"},  // the rook on f1 gives check
        // an engine not told the game is Chess960 writes the king's castling square
        {kingOnE, "e1g1", "1. O-O", "1r2k2r/p2p1p2/8/8/8/8/P2P1P2/1R3RK1"},
        // standard chess: e1g1 castles, the king never takes its rook
        {"r3k2r/p7/8/8/8/8/P7/R3K2R w KQkq - 0 1", "e1g1 e8c8", "1. O-O O-O-O", "r3k2r/p7/8/8/8/8/P7/R4RK1"},
        {"r3k2r/p7/8/8/8/8/P7/R3K2R w KQkq - 0 1", "e1h1", "", ""},
    };
    for (const auto& c : cases) {
        const TEnginePosition position = engine_test::PositionOf(c.fen);
        const std::string info = std::string("info depth 9 score cp 10 pv ") + c.pv;
        const std::optional<TEngineLine> line = ReadUciInfo(info, position);
        ASSERT_EQ(line.has_value(), *c.san != 0) << c.fen << " " << c.pv;
        if (!line) continue;
        EXPECT_EQ(line->San, c.san) << c.fen << " " << c.pv;
        // The moves stay as the engine wrote them; played, they give the castled position.
        const std::optional<TCoordinateMove> first =
            ReadEngineMove(line->Moves.front(), position.Board, position.Zug, &position.Fischer);
        ASSERT_TRUE(first);
        TSchachbrett board = position.Board;
        TZug zug = position.Zug;
        ASSERT_TRUE(PlayCoordinateMove(board, zug, *first, &position.Fischer));
        const std::string fen = PositionToFEN(board, zug, 1);
        EXPECT_EQ(fen.substr(0, fen.find(' ')), c.after) << c.fen << " " << c.pv;
        EXPECT_TRUE(IsSameMove(zug, *first));
    }
    // The engine is sent the rights as rook files, which no other rook can be taken for.
    const std::string sent = UciPositionCommands(engine_test::PositionOf(kingOnB));
    EXPECT_EQ(sent, "position fen rk5r/p2p4/8/8/8/8/P2P4/RK5R b HAha - 0 9\ngo infinite\n");
    EXPECT_EQ(UciFen(engine_test::PositionOf("r3k2r/p7/8/8/8/8/P7/R3K2R b Kq - 0 1")),
              "r3k2r/p7/8/8/8/8/P7/R3K2R b Kq - 0 1");
}

// An engine that offers UCI_Chess960 is told before the first position of a Chess960 game
// and told again when a standard game follows; one that does not offer it never is.
TEST(EngineLines, Chess960IsSetOnlyForAnEngineThatOffersIt) {
    engine_test::TScratch scratch("chess960");
    const auto fakeEngine = [&](const std::string& name, bool offers) {
        return scratch.Script(name, std::string("while IFS= read -r line; do\n"
                                                "  echo \"$line\" >> \"$DIR/") + name + ".log\"\n"
                                                "  case \"$line\" in\n"
                                                "    uci) " + (offers ? "echo 'option name UCI_Chess960 type check default false'; " : "") +
                                                "echo uciok ;;\n"
                                                "    isready) echo readyok ;;\n"
                                                "    stop) echo 'bestmove a2a3' ;;\n"
                                                "    quit) exit 0 ;;\n"
                                                "  esac\n"
                                                "done\n");
    };
    const char* const chess960 = "1r2k2r/p2p1p2/8/8/8/8/P2P1P2/1R2K2R w HBhb - 0 1";
    const char* const standard = "r3k2r/p7/8/8/8/8/P7/R3K2R w KQkq - 0 1";
    const auto told = [&](const std::string& name) {
        std::vector<std::string> lines;
        std::istringstream log(scratch.Read(name + ".log"));
        for (std::string line; std::getline(log, line);)
            if (line.rfind("setoption", 0) == 0 || line.rfind("position", 0) == 0) lines.push_back(line);
        return lines;
    };
    const auto analysedTwice = [&](const std::string& name) {
        const std::string log = scratch.Read(name + ".log");
        return log.find("go infinite") != log.rfind("go infinite");
    };
    for (const bool offers : {true, false}) {
        const std::string name = offers ? "offering" : "plain";
        engine_test::TShownTexts shown;
        auto engine = engine_test::StartOn(fakeEngine(name, offers), chess960, shown, TEngineProtocol::Uci, scratch.Folder());
        ASSERT_TRUE(engine);
        ASSERT_TRUE(engine->WaitUntilAnalysing(std::chrono::steady_clock::now() + 10s));
        engine->NewPosition(engine_test::PositionOf(standard));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!analysedTwice(name) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
        engine->Shutdown();
        std::vector<std::string> expected{std::string("position fen ") + chess960, std::string("position fen ") + standard};
        if (offers) {
            expected.insert(expected.begin() + 1, "setoption name UCI_Chess960 value false");
            expected.insert(expected.begin(), "setoption name UCI_Chess960 value true");
        }
        EXPECT_EQ(told(name), expected) << name;
    }
}

TEST(EngineLines, XboardPostLinesGiveDepthAndWhitesScore) {
    const std::optional<TEngineLine> black =
        ReadXboardPost(" 9. -145 112 80234 1. Qe7 Nf3 2. Kf8", engine_test::PositionOf(kBlackToMove));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->Depth, 9);
    EXPECT_EQ(black->Score, (TEngineScore{false, 145}));
    EXPECT_EQ(black->San, "31. Qe7 Nf3 32. Kf8");
    EXPECT_TRUE(black->Moves.empty());
    for (const char* other : {"Illegal move: e9e4", "feature done=1", "12 34 56", "move e2e4"})
        EXPECT_FALSE(ReadXboardPost(other, engine_test::PositionOf(kStart))) << other;
}

TEST(EngineLines, KeptPerPositionAndRankInRankOrder) {
    TEngineLines kept;
    kept.Reset(7, 3);
    const auto line = [](std::uint64_t serial, int rank, int depth) {
        TEngineLine made;
        made.Serial = serial;
        made.Rank = rank;
        made.Depth = depth;
        return made;
    };
    EXPECT_TRUE(kept.Take(line(7, 2, 10)));
    EXPECT_TRUE(kept.Take(line(7, 1, 10)));
    EXPECT_FALSE(kept.Take(line(6, 1, 30)));  // a late line of the position before
    EXPECT_FALSE(kept.Take(line(7, 4, 10)));  // more lines than asked for
    EXPECT_TRUE(kept.Take(line(7, 1, 11)));
    ASSERT_EQ(kept.Lines().size(), 2u);
    EXPECT_EQ(kept.Best()->Depth, 11);
    EXPECT_EQ(kept.Lines()[1].Rank, 2);
    kept.Reset(8, 1);
    EXPECT_EQ(kept.Best(), nullptr);
    EXPECT_FALSE(kept.Take(line(7, 1, 12)));
}

TEST(UciOptions, AnnouncedOptionsOfEveryKindAreRead) {
    const std::optional<TUciOption> hash = ReadUciOption("option name Hash type spin default 16 min 1 max 33554432");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->Kind, TUciOptionKind::Spin);
    EXPECT_EQ(hash->Default, "16");
    EXPECT_EQ(hash->Max, 33554432);
    const std::optional<TUciOption> combo =
        ReadUciOption("option name Analysis Contempt type combo default Both var Off var White var Both");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->Name, "Analysis Contempt");
    EXPECT_EQ(combo->Choices, (std::vector<std::string>{"Off", "White", "Both"}));
    const std::optional<TUciOption> path = ReadUciOption("option name SyzygyPath type string default <empty>");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Default, "");
    EXPECT_TRUE(ReadUciOption("option name Clear Hash type button"));
    EXPECT_EQ(ReadUciOption("option name Ponder type check default false")->Kind, TUciOptionKind::Check);
    for (const char* bad : {"option type spin default 1", "option name X type colour", "id name Stockfish", ""})
        EXPECT_FALSE(ReadUciOption(bad)) << bad;
}

TEST(UciOptions, CommandsSetEachOptionAndTheLinesAndNoValueStartsACommand) {
    EXPECT_EQ(UciOptionCommands({{"Threads", "2"}, {"Syzygy Path", "/a b"}}, 3),
              "setoption name Threads value 2\nsetoption name Syzygy Path value /a b\nsetoption name MultiPV value 3\n");
    EXPECT_EQ(UciOptionCommands({{"Hash", "16\nquit"}, {"MultiPV", "4"}}, 1), "setoption name Hash value 16quit\n");
    EXPECT_EQ(UciOptionCommands({}, 9), "setoption name MultiPV value 5\n");
}

TEST(UciOptions, ProbedFromARealEngineWithThreadsAndHashFirst) {
    if (!std::filesystem::exists("/usr/games/stockfish")) GTEST_SKIP() << "stockfish is not installed";
    engine_test::TScratch scratch("probe");
    const std::vector<TUciOption> options = ProbeUciOptions("/usr/games/stockfish", scratch.Folder());
    ASSERT_GE(options.size(), 3u);
    EXPECT_EQ(options[0].Name, "Threads");
    EXPECT_EQ(options[1].Name, "Hash");
    // an engine that speaks no UCI has no options to offer
    EXPECT_TRUE(ProbeUciOptions(scratch.Script("silent", "exec sleep 30\n"), scratch.Folder(), 300ms).empty());
}

TEST(EngineLines, ThreeLinesFromStockfishStartWithThreeDifferentLegalMoves) {
    if (!std::filesystem::exists("/usr/games/stockfish")) GTEST_SKIP() << "stockfish is not installed";
    engine_test::TScratch scratch("multipv");
    // After 1. e4 e5 2. Nf3: Black has several good answers.
    const TEnginePosition position =
        engine_test::PositionOf("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    std::mutex mutex;
    std::condition_variable changed;
    TEngineLines kept;
    kept.Reset(0, 3);
    TEngineStart start;
    start.ExePath = "/usr/games/stockfish";
    // Named, not found out: on a busy machine the network's loading can outlast the detection.
    start.Protocol = TEngineProtocol::Uci;
    start.TempFolder = scratch.Folder();
    start.Position = position;
    start.Lines = 3;
    start.ShowLine = [&](const TEngineLine& line) {
        std::lock_guard lock(mutex);
        kept.Take(line);
        changed.notify_all();
    };
    auto engine = TAnalyseThreadWB::StartEngine(start);
    ASSERT_TRUE(engine);
    std::unique_lock lock(mutex);
    const bool three = changed.wait_for(lock, 30s, [&] {
        return kept.Lines().size() == 3 && std::all_of(kept.Lines().begin(), kept.Lines().end(),
                                                       [](const TEngineLine& line) { return line.Depth >= 8; });
    });
    const std::vector<TEngineLine> lines = kept.Lines();
    lock.unlock();
    engine->Shutdown();
    ASSERT_TRUE(three);
    std::set<std::string> firstMoves;
    for (const TEngineLine& line : lines) {
        ASSERT_FALSE(line.Moves.empty());
        firstMoves.insert(line.Moves.front());
        EXPECT_TRUE(line.San.starts_with("2. ... ")) << line.San;
    }
    EXPECT_EQ(firstMoves.size(), 3u);
    // Ranked best first, from White's view: Black's best line is the lowest for White.
    EXPECT_LE(ScoreCentipawns(lines[0].Score), ScoreCentipawns(lines[2].Score));
}

}  // namespace
