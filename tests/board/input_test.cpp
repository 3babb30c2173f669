// Moves by mouse on the real widget, judged by the legality oracle: the events and
// their order, drops on a neighbour square and outside, promotion, Chess960 castling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <vector>

#include "board/promotion_dialog.h"
#include "board_test_support.h"
#include "rules/squares.h"
#include "search/minimax.h"

namespace {

// Start position used by most tests, both to show and to compare against after a move is refused
// or the board is left untouched.
const std::string startFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A board whose host answers OnMoveTry with the oracle and logs every event.
class BoardInput : public ::testing::Test {
protected:
    // Square size 40 makes each square 40 pixels and the board 320 wide. The drop-outside and
    // piece-image tests depend on that size.
    void SetUp() override {
        board.SetGroesse(40);
        // Reads the position and move record from the sender and lets the oracle set legal. A
        // "done" entry follows only when legal is true, so an illegal try logs just "try ...". The
        // " castling" suffix appears only when the record's CastlingKind is 3.
        board.OnMoveTry = [this](TBrett& sender, bool& legal) {
            TSchachbrett position;
            TZug zug;
            sender.GetBoard(position);
            sender.GetZug(zug);
            legal = oracle.IsLegal(position, zug);
            log.push_back("try " + SquareName(zug.FromSquare) + SquareName(zug.ToSquare) +
                          (zug.CastlingKind == 3 ? " castling" : ""));
        };
        // Copies the finished move record and the resulting board into done and after, so tests
        // can inspect them once the drag returns.
        board.OnMoveDone = [this](TBrett& sender) {
            sender.GetZug(done);
            sender.GetBoard(after);
            log.push_back("done");
        };
        // Only logs "new". The move-number test swaps in its own handler to read the last
        // argument.
        board.OnNewPosition = [this](TBrett&, const TSchachbrett&, const TZug&, std::int32_t) { log.push_back("new"); };
    }

    // Sets the board and move record from a FEN without last-move squares, so no move is marked.
    void Show(const std::string& fen) {
        const TFenPosition position = PositionFromFen(fen);
        board.SetPosition(position.Board, position.Zug);
    }

    // Returns the board's current position by value, for comparison with
    // PositionFromFen(...).Board.
    TSchachbrett Position() const {
        TSchachbrett position;
        board.GetBoard(position);
        return position;
    }

    TBrett board;
    // Legality judge for OnMoveTry. The Chess960 test gives it the same FischerInfo as the board.
    search::TMiniMax oracle;
    std::vector<std::string> log;
    TZug done{};
    TSchachbrett after{};
};

// A legal drag logs exactly one try and one done. The record then holds e3 as the en passant
// square and Black to move.
TEST_F(BoardInput, DraggedMoveReachesMoveDoneWithItsRecord) {
    Show(startFen);
    Drag(board, CentreOf(board, Sq("e2")), CentreOf(board, Sq("e4")));
    EXPECT_EQ(log, (std::vector<std::string>{"try e2e4", "done"}));
    EXPECT_EQ(done.FromSquare, Sq("e2"));
    EXPECT_EQ(done.ToSquare, Sq("e4"));
    EXPECT_EQ(done.EnPassantSquare, Sq("e3"));
    EXPECT_EQ(done.SideToMove, Black);
    EXPECT_EQ(after[Sq("e4")], Pawn);
    EXPECT_EQ(after[Sq("e2")], Empty);
    // Reference board built from the resulting position with e2 and e4 as the last move. Its
    // picture must match the dragged board pixel for pixel.
    TBrett expected;
    expected.SetGroesse(40);
    expected.SetPosition(after, done, {Sq("e2"), Sq("e4")});
    EXPECT_EQ(board.Picture(), expected.Picture()) << "the picture shows the new position, the move marked";
}

// e2e5 is offered to the host, refused, and nothing else changes: no done, the same position and
// the same picture.
TEST_F(BoardInput, IllegalMoveIsPutBack) {
    Show(startFen);
    const QImage before = board.Picture();
    Drag(board, CentreOf(board, Sq("e2")), CentreOf(board, Sq("e5")));
    EXPECT_EQ(log, (std::vector<std::string>{"try e2e5"}));
    EXPECT_EQ(Position(), PositionFromFen(startFen).Board);
    EXPECT_EQ(board.Picture(), before);
}

// The piece keeps its grab offset while dragged. g1 spans x 240..279, so the press is at x 243.
// The release is 30 right, at x 273, still on the g-file, and 80 up, two ranks, onto g3. The
// knight's image then spans x 270..309: 10 pixels over g and 30 over h, so h3 is chosen.
TEST_F(BoardInput, ThePieceImageNotThePointerChoosesTheSquare) {
    Show(startFen);
    // Pressed near the left edge of g1; dropped with the pointer over g3 but the
    // knight's image mostly over h3.
    const QRect g1 = board.SquareRect(SquareToIndex64(std::uint8_t(Sq("g1"))));
    const QPoint press = g1.topLeft() + QPoint(3, 20);
    const QPoint release = press + QPoint(30, -80);
    // Confirms the pointer itself is over g3, so the logged g1h3 can only come from the image's
    // position.
    ASSERT_EQ(board.IndexAt(release), SquareToIndex64(std::uint8_t(Sq("g3"))));
    Drag(board, press, release);
    EXPECT_EQ(log, (std::vector<std::string>{"try g1h3", "done"}));
    EXPECT_EQ(after[Sq("h3")], Knight);
}

// Repeated for both orientations. (-60, 500) lies left of and below the board, and (330, 200) lies
// right of its 320-pixel width. Neither drop reaches the host.
TEST_F(BoardInput, DropOutsideTheBoardPutsThePieceBack) {
    for (bool flipped : {false, true}) {
        Show(startFen);
        board.SetFlipped(flipped);
        const QImage before = board.Picture();
        Drag(board, CentreOf(board, Sq("d2")), QPoint(-60, 500));
        Drag(board, CentreOf(board, Sq("d2")), QPoint(330, 200));
        EXPECT_TRUE(log.empty()) << flipped;
        EXPECT_EQ(Position(), PositionFromFen(startFen).Board);
        EXPECT_EQ(board.Picture(), before) << flipped;
    }
}

// With White to move, a black pawn starts no drag. A later click on the empty e4 then finds
// nothing selected and logs nothing.
TEST_F(BoardInput, PieceOfTheSideNotToMoveStartsNoDrag) {
    Show(startFen);
    const QImage before = board.Picture();
    Drag(board, CentreOf(board, Sq("e7")), CentreOf(board, Sq("e5")));
    Click(board, CentreOf(board, Sq("e4")));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(board.Picture(), before);
}

// Two separate blocks are checked: Ziehenmoeglich set to false, and then a missing OnMoveTry
// handler. In both cases no event fires and the position stays.
TEST_F(BoardInput, NoMovesWhileMovingIsOffOrWithoutAHost) {
    Show(startFen);
    board.Ziehenmoeglich = false;
    Drag(board, CentreOf(board, Sq("e2")), CentreOf(board, Sq("e4")));
    EXPECT_TRUE(log.empty());
    board.Ziehenmoeglich = true;
    board.OnMoveTry = nullptr;
    Drag(board, CentreOf(board, Sq("e2")), CentreOf(board, Sq("e4")));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Position(), PositionFromFen(startFen).Board);
}

// Beep is counted, not sounded. A move dragged by the user never beeps even with Ton on. MakeMove
// beeps only while Ton is true.
TEST_F(BoardInput, OnlyHostMovesBeep) {
    int beeps = 0;
    board.Beep = [&] { ++beeps; };
    board.Ton = true;
    Show(startFen);
    Drag(board, CentreOf(board, Sq("e2")), CentreOf(board, Sq("e4")));
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(beeps, 0);
    board.MakeMove(Sq("e7"), Sq("e5"), false, 0);
    EXPECT_EQ(beeps, 1);
    board.Ton = false;
    board.MakeMove(Sq("g1"), Sq("f3"), false, 0);
    EXPECT_EQ(beeps, 1);
}

// A promotion piece of 0 yields a queen, and an explicit Rook yields a rook. MakeMove fires no
// events. Each listed from/to pair makes MakeMove return false, including e4e5 from an empty e4.
TEST_F(BoardInput, HostPromotionWithoutAPieceGivesAQueen) {
    Show("7k/P7/8/8/8/8/8/K7 w - - 0 1");
    ASSERT_TRUE(board.MakeMove(Sq("a7"), Sq("a8"), false, 0));
    EXPECT_EQ(Position()[Sq("a8")], Queen);
    Show("7k/P7/8/8/8/8/8/K7 w - - 0 1");
    ASSERT_TRUE(board.MakeMove(Sq("a7"), Sq("a8"), false, Rook));
    EXPECT_EQ(Position()[Sq("a8")], Rook);
    EXPECT_TRUE(log.empty()) << "a host move fires no event";
    for (const auto& [from, to] : {std::pair{0, 35}, std::pair{35, 200}, std::pair{-5, 35}, std::pair{Sq("e4"), Sq("e5")}})
        EXPECT_FALSE(board.MakeMove(from, to, false, 0)) << from << "-" << to;
}

// Answers the next promotion dialog with the button in column, or closes it (-1).
void AnswerPromotion(int column) {
    // The zero-delay timer runs only once an event loop turns. By then the drag must have opened
    // the dialog as the active modal widget, so call this before Drag.
    QTimer::singleShot(0, [column] {
        auto* dialog = qobject_cast<TPromotionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (column < 0)
            dialog->reject();
        else
            dialog->Button(column)->click();
    });
}

// Column 2 gives a knight for both colours, with the black piece stored negative. The black case
// promotes by capturing on b1.
TEST_F(BoardInput, PromotionToAKnightForEitherSide) {
    struct Case { const char* fen; const char* from; const char* to; std::int32_t piece; };
    for (const Case c : {Case{"7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7", "a8", Knight},
                         Case{"7k/8/8/8/8/8/p7/1N5K b - - 0 1", "a2", "b1", -Knight}}) {
        Show(c.fen);
        log.clear();
        AnswerPromotion(2);
        Drag(board, CentreOf(board, Sq(c.from)), CentreOf(board, Sq(c.to)));
        EXPECT_EQ(log.back(), "done") << c.fen;
        EXPECT_EQ(done.PromotionPiece, c.piece);
        EXPECT_EQ(after[Sq(c.to)], c.piece);
        EXPECT_EQ(after[Sq(c.from)], Empty);
    }
}

// Rejecting the dialog leaves only the try in the log and restores both the position and the
// picture.
TEST_F(BoardInput, ClosingThePromotionDialogCancelsTheMove) {
    const std::string fen = "7k/P7/8/8/8/8/8/K7 w - - 0 1";
    Show(fen);
    const QImage before = board.Picture();
    AnswerPromotion(-1);
    Drag(board, CentreOf(board, Sq("a7")), CentreOf(board, Sq("a8")));
    EXPECT_EQ(log, (std::vector<std::string>{"try a7a8"}));
    EXPECT_EQ(Position(), PositionFromFen(fen).Board);
    EXPECT_EQ(board.Picture(), before);
}

// With the WinboardF37 set, the dialog is four 42-pixel buttons in a row, and button 3 starts
// focused. A placement far off screen is pulled back inside the available geometry.
TEST_F(BoardInput, PromotionDialogShowsTheMoversPiecesWithTheQueenFocused) {
    TPieceSet pieces;
    pieces.SetBuiltIn(TFigurenset::WinboardF37);
    TPromotionDialog dialog(pieces, Black);
    EXPECT_EQ(dialog.size(), QSize(4 * 42, 42));
    EXPECT_EQ(dialog.focusWidget(), dialog.Button(3));
    dialog.PlaceAt(QPoint(100000, 100000));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog.geometry())) << "moved back inside the screen";
}

// Board and oracle share one TFischerInfo, so both agree on king and rook squares. Ctrl turns the
// king drag onto c1 into a castling try. The try sees CastlingKind 3, while the finished record
// carries 4.
TEST_F(BoardInput, Chess960CastlingByMouseWithCtrl) {
    // King g1, rooks b1 and h1: castling queen-side puts the king on c1 and the rook on d1.
    TFischerInfo info;
    info.Active = true;
    info.WhiteKingSquare = Sq("g1");
    info.WhiteRookQueenSide = Sq("b1");
    info.WhiteRookKingSide = Sq("h1");
    info.BlackKingSquare = Sq("g8");
    info.BlackRookQueenSide = Sq("b8");
    info.BlackRookKingSide = Sq("h8");
    board.FischerInfo = &info;
    oracle.FischerInfo = &info;
    Show("1r4kr/pppppppp/8/8/8/8/PPPPPPPP/1R4KR w KQkq - 0 1");
    Drag(board, CentreOf(board, Sq("g1")), CentreOf(board, Sq("c1")), Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"try g1c1 castling", "done"}));
    EXPECT_EQ(done.CastlingKind, 4);
    EXPECT_EQ(after[Sq("c1")], King);
    EXPECT_EQ(after[Sq("d1")], Rook);
    EXPECT_EQ(after[Sq("b1")], Empty);
    EXPECT_EQ(after[Sq("g1")], Empty);
    EXPECT_EQ(after[Sq("h1")], Rook);

    // Without Ctrl the same drag is an ordinary king move, which is illegal here.
    log.clear();
    // The position is shown again because the castling above changed the board.
    Show("1r4kr/pppppppp/8/8/8/8/PPPPPPPP/1R4KR w KQkq - 0 1");
    Drag(board, CentreOf(board, Sq("g1")), CentreOf(board, Sq("c1")));
    EXPECT_EQ(log, (std::vector<std::string>{"try g1c1"}));
}

// With ZugVorschlagen on, a click asks OnMovePart for a partner square. Clicking e2 with e4
// suggested plays e2e4. Clicking the empty e4 with e2 suggested plays the same move, so the
// suggestion can also be the from-square. With Ctrl held, only the part query happens.
TEST_F(BoardInput, SuggestedSquareCompletesAClick) {
    board.ZugVorschlagen = true;
    std::uint8_t proposal = 0;
    board.OnMovePart = [&](TBrett&, std::uint8_t square, std::uint8_t& answer) {
        log.push_back("part " + SquareName(square));
        answer = proposal;
    };
    struct Case { const char* clicked; const char* suggested; Qt::KeyboardModifiers modifiers; bool moves; };
    for (const Case c : {Case{"e2", "e4", Qt::NoModifier, true}, Case{"e4", "e2", Qt::NoModifier, true},
                         Case{"e2", "e4", Qt::ControlModifier, false}}) {
        Show(startFen);
        log.clear();
        proposal = std::uint8_t(Sq(c.suggested));
        Click(board, CentreOf(board, Sq(c.clicked)), c.modifiers);
        const std::vector<std::string> expected =
            c.moves ? std::vector<std::string>{"part " + std::string(c.clicked), "try e2e4", "done"}
                    : std::vector<std::string>{"part " + std::string(c.clicked)};
        EXPECT_EQ(log, expected) << c.clicked;
    }
}

// A PGN tag line, a quoted FEN with surrounding spaces and a bare FEN are all accepted, and each
// announces the position once. Plain text, an empty string and a lone quote are refused and leave
// the start position.
TEST_F(BoardInput, PastedFenTagLineOrQuotedFenSetsThePosition) {
    const std::string fen = "8/8/8/4k3/8/8/8/4K2R w K - 0 1";
    for (const std::string& text : {"[FEN \"" + fen + "\"]", "  \"" + fen + "\" ", fen}) {
        Show(startFen);
        log.clear();
        QApplication::clipboard()->setText(QString::fromStdString(text));
        EXPECT_TRUE(board.PasteFEN()) << text;
        EXPECT_EQ(Position(), PositionFromFen(fen).Board) << text;
        EXPECT_EQ(log, std::vector<std::string>{"new"});
    }
    for (const char* text : {"hello world", "", "\""}) {
        Show(startFen);
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        EXPECT_FALSE(board.PasteFEN()) << text;
        EXPECT_EQ(Position(), PositionFromFen(startFen).Board);
    }
}

// The FEN's full-move number goes with the pasted position, for either side to move; a
// host that declines the position keeps the board as it was and hears nothing.
TEST_F(BoardInput, PastedFenCarriesItsMoveNumberAndTheHostMayDecline) {
    // Collects the move number passed to OnNewPosition. Both 4s stay 4 whichever side moves, while
    // a move number of 0 or missing counters is reported as 1.
    std::vector<std::int32_t> reported;
    board.OnNewPosition = [&](TBrett&, const TSchachbrett&, const TZug&, std::int32_t z) { reported.push_back(z); };
    const struct {
        const char* fen;
        std::int32_t moveNumber;
    } cases[] = {
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 4},
        {"rnb1k1nr/pppp1ppp/8/2b1p3/2B1P2q/2N2N2/PPPP1PPP/R1BQK2R b KQkq - 3 4", 4},
        {"8/8/8/4k3/8/8/8/4K2R w K - 0 0", 1},
        {"8/8/8/4k3/8/8/8/4K2R w K -", 1},
    };
    for (const auto& c : cases) {
        Show(startFen);
        reported.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.fen));
        EXPECT_TRUE(board.PasteFEN()) << c.fen;
        EXPECT_EQ(reported, std::vector<std::int32_t>{c.moveNumber}) << c.fen;
    }
    Show(startFen);
    reported.clear();
    // A confirm hook returning false makes PasteFEN fail before the board or the OnNewPosition
    // handler is touched.
    board.OnConfirmNewPosition = [](TBrett&) { return false; };
    EXPECT_FALSE(board.PasteFEN());
    EXPECT_EQ(Position(), PositionFromFen(startFen).Board);
    EXPECT_TRUE(reported.empty());
}

// The copied text matches the shown FEN exactly, including the en passant square d6 and both
// counters.
TEST_F(BoardInput, CopiedFenReadsBack) {
    Show("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
    board.CopyFEN();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1"));
}

// false clears the board and true sets the start position. Each call announces "new" once, and
// afterwards castling rights read 31 with White to move.
TEST_F(BoardInput, StartPositionAndEmptyBoardAnnounceTheNewPosition) {
    board.SetGrundstellung(false);
    EXPECT_EQ(Position()[Sq("e1")], Empty);
    board.SetGrundstellung(true);
    EXPECT_EQ(Position()[Sq("e1")], King);
    TZug zug;
    board.GetZug(zug);
    EXPECT_EQ(zug.CastlingRights, 31);
    EXPECT_EQ(zug.SideToMove, White);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "new"}));
}

// With Animation on, MakeMove returns at once with the board disabled and f3 still looking as on
// an untouched start board. The wait allows up to 30 seconds for the timer to finish. After that,
// the board is enabled and its picture equals a reference with g1 and f3 marked.
TEST_F(BoardInput, HostMoveAnimatesOnATimerThenShowsThePiece) {
    Show(startFen);
    TBrett expected;
    expected.SetGroesse(40);
    Show(startFen);
    board.Animation = 1;
    ASSERT_TRUE(board.MakeMove(Sq("g1"), Sq("f3"), false, 0));
    EXPECT_TRUE(board.Animating());
    EXPECT_FALSE(board.isEnabled());
    EXPECT_EQ(SquareImage(board, Sq("f3")), SquareImage(expected, Sq("f3"))) << "still empty while the piece travels";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !board.Animating(); }, 30000));
    EXPECT_TRUE(board.isEnabled());
    TSchachbrett position;
    TZug zug;
    board.GetBoard(position);
    board.GetZug(zug);
    expected.SetPosition(position, zug, {Sq("g1"), Sq("f3")});
    EXPECT_EQ(board.Picture(), expected.Picture());
}

}  // namespace
