// What the dialogue sends: the engine records of both modes, the position blocks and the
// UCI lines, and the UCI info lines turned into analysis texts.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/coordinate_line.h"
#include "engine/uci.h"
#include "engine/wb_info.h"
#include "engine/xboard_commands.h"

namespace {

// A rejected FEN fails the test but still returns the position as filled.
TEnginePosition positionOf(const std::string& fen) {
    TEnginePosition position;
    EXPECT_TRUE(EnginePositionFromFen(fen, position)) << fen;
    return position;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Names beginning with crafty in either case get setboard, analyze, command-line arguments and a
// log file. Every other name gets protover 2, edit, go and "?" to stop.
TEST(WBInfo, ModeFollowsTheEngineName) {
    const TWBInfo crafty = MakeWBInfo("/opt/Crafty/crafty-25.2", "/nonexistent");
    EXPECT_EQ(crafty.Arguments, (std::vector<std::string>{"log=off", "hash=1000000"}));
    EXPECT_EQ(crafty.InitCommands, "xboard\r\npost\r\nforce\r\n");
    EXPECT_EQ(crafty.PositionCommand, "setboard");
    EXPECT_EQ(crafty.GoCommands, "post\r\nanalyze\r\n");
    EXPECT_EQ(crafty.StopCommand, "exit\r\n");
    // The log takes the first free game.NNN in the second folder. That folder holds none, so the
    // log is game.001.
    EXPECT_EQ(crafty.LogFile, "/nonexistent/game.001");

    const TWBInfo generic = MakeWBInfo("/usr/games/gnuchess", "/tmp");
    EXPECT_TRUE(generic.Arguments.empty());
    EXPECT_EQ(generic.InitCommands, "xboard\r\nprotover 2\r\nforce\r\n");
    EXPECT_EQ(generic.PositionCommand, "edit");
    EXPECT_EQ(generic.GoCommands, "post\r\ngo\r\n");
    EXPECT_EQ(generic.StopCommand, "?\r\n");
    for (const TWBInfo* info : {&crafty, &generic}) {
        EXPECT_EQ(info->QuitCommand, "quit\r\n");
        EXPECT_EQ(info->EndCommand, ".\r\n");
        EXPECT_EQ(info->RawOutput, 0);
    }
    EXPECT_TRUE(generic.LogFile.empty());
}

// With 001, 002 and 004 present the lowest gap, 003, is taken, not the number after the highest.
TEST(WBInfo, LogFileTakesTheFirstFreeNumber) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "veltrano-logname-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"game.001", "game.002", "game.004"}) std::ofstream(folder / name) << "x";
    EXPECT_EQ(FirstFreeLogFile(folder), folder / "game.003");
    std::filesystem::remove_all(folder);
}

TEST(XboardCommands, SetboardSendsTheFenThenGo) {
    const TWBInfo crafty = MakeWBInfo("crafty", "/tmp");
    EXPECT_EQ(XboardPositionCommands(crafty, positionOf(kStart)),
              "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\r\npost\r\nanalyze\r\n");
}

// Edit mode sets up White to move, so for Black to move a2a3 is played first. "#" clears the board
// and the white pieces follow, ordered by square from a1. "c" switches to Black, and "." ends the
// setup. Castling rights and the en-passant square are not sent.
TEST(XboardCommands, EditModeWithBlackToMovePlaysTheDummyMoveFirst) {
    const TWBInfo generic = MakeWBInfo("fairymax", "/tmp");
    EXPECT_EQ(XboardPositionCommands(generic, positionOf("4k3/8/8/8/4P3/8/8/R3K3 b Q e3 0 1")),
              "new\r\nforce\r\na2a3\r\nedit\r\n#\r\nRa1\r\nKe1\r\nPe4\r\nc\r\nKe8\r\n.\r\npost\r\ngo\r\n");
    EXPECT_EQ(XboardPositionCommands(generic, positionOf("4k3/p7/8/8/8/8/8/4K3 w - - 0 1")),
              "new\r\nforce\r\nedit\r\n#\r\nKe1\r\nc\r\nPa7\r\nKe8\r\n.\r\npost\r\ngo\r\n");
    // an engine that refused "edit" gets the FEN
    EXPECT_EQ(XboardPositionCommands(generic, positionOf("4k3/8/8/8/8/8/8/4K3 b - - 0 30"), true),
              "new\r\nforce\r\nsetboard 4k3/8/8/8/8/8/8/4K3 b - - 0 30\r\npost\r\ngo\r\n");
}

// Without StartFen the position is sent as its own FEN. With StartFen set, the moves follow "
// moves".
TEST(UciCommands, PositionByFenOrByMoves) {
    TEnginePosition position = positionOf(kStart);
    EXPECT_EQ(UciPositionCommands(position), std::string("position fen ") + kStart + "\ngo infinite\n");
    position.StartFen = kStart;
    position.Moves = {"e2e4", "e7e5"};
    EXPECT_EQ(UciPositionCommands(position), std::string("position fen ") + kStart + " moves e2e4 e7e5\ngo infinite\n");
}

struct InfoCase {
    const char* fen;
    const char* line;
    const char* text;  // "" when the line shows nothing
};

// Scores are shown from White's view. With Black to move, cp 250 becomes −2.50 (a Unicode minus),
// and mate -3 becomes #3 for White. Move numbers come from the FEN's move number. Lines without a
// readable score and legal pv give nothing.
TEST(UciInfo, ShowsScoreAndPrincipalVariationInSan) {
    const InfoCase cases[] = {
        {kStart, "info depth 12 seldepth 15 multipv 1 score cp 35 nodes 1000 pv e2e4 e7e5 g1f3 b8c6",
         "Depth: 12  Value: +0.35\r\n1. e4 e5 2. Nf3 Nc6"},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 20",
         "info depth 9 score cp -120 pv f1b5 a7a6 b5c6", "Depth: 9  Value: −1.20\r\n20. Bb5 a6 21. Bxc6"},
        {"6k1/p4ppp/8/8/8/8/5PPP/3R2K1 b - - 0 31", "info depth 3 score mate -3 pv a7a6 d1d8",
         "Depth: 3  Value: #3\r\n31. ... a6 32. Rd8#"},  // Black is mated: White mates
        {"6k1/p4ppp/8/8/8/8/5PPP/3R2K1 b - - 0 31", "info depth 3 score cp 250 pv a7a6 d1d8",
         "Depth: 3  Value: −2.50\r\n31. ... a6 32. Rd8#"},
        {"7k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "info depth 1 score mate 1 pv e1c1",
         "Depth: 1  Value: #1\r\n1. O-O-O+"},
        // promotion, en passant, a knight named by its file
        {"4k3/1P6/8/3pP3/8/8/8/N3K2N w - d6 0 1", "info depth 2 score cp 900 pv e5d6 e8d7 b7b8n a8b6",
         "Depth: 2  Value: +9.00\r\n1. exd6 Kd7 2. b8=N+"},
        {kStart, "info string NNUE evaluation using nn.nnue pv e2e4 score cp 3", ""},
        {kStart, "info depth 5 currmove e2e4 currmovenumber 1", ""},
        {kStart, "info depth 5 score cp 10 pv e2e5", ""},  // illegal from the first move
        {kStart, "bestmove e2e4 ponder e7e5", ""},
    };
    for (const InfoCase& c : cases) {
        const std::optional<std::string> text = UciInfoText(c.line, positionOf(c.fen));
        // value_or("") turns "no text" into the empty expectation.
        EXPECT_EQ(text.value_or(""), c.text) << c.line;
    }
}

TEST(CoordinateLine, NamesTheOriginWhenTwoPiecesCanGo) {
    // two rooks on the same rank, two knights on the same file
    const TEnginePosition position = positionOf("4k3/8/8/1N6/8/1N6/7K/R6R w - - 0 1");
    // The rooks share a rank, so the file is named ("Rad1"). The knights share a file, so the rank
    // is named ("N3d4").
    EXPECT_EQ(SanLineFromNumberOne(position, {"a1d1"}), "1. Rad1");
    EXPECT_EQ(SanLineFromNumberOne(position, {"b3d4"}), "1. N3d4");
    EXPECT_EQ(SanLineFromNumberOne(position, {"h2g2", "e8d7", "b5d4"}), "1. Kg2 Kd7 2. N5d4");
    // e1g1 is illegal from the start position, and an illegal first move gives an empty line.
    EXPECT_EQ(SanLineFromNumberOne(positionOf(kStart), {"e1g1"}), "");  // the king may not jump
    // A rank outside 1 to 8 and x as a promotion piece are both rejected.
    EXPECT_FALSE(ReadCoordinateMove("e2e9").has_value());
    EXPECT_FALSE(ReadCoordinateMove("e7e8x").has_value());
}

}  // namespace
