#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "notation/gui/continuation_dialog.h"
#include "tests/support/game_texts.h"
#include "view_test_support.h"

namespace {

// The centre of the drawn text of the bytes [from, to) (0-based), scrolled into sight.
QPoint CentreOfBytes(TNotationView& view, std::int32_t from, std::int32_t to) {
    const int line = view.Layout().LineOfByte(from);
    EXPECT_GE(line, 0);
    if (line + 1 < view.FirstLine() || line + 1 > view.LastLine()) {
        view.NotatScrollbar()->setValue(std::min(line, view.NotatScrollbar()->maximum()));
        QApplication::processEvents();
    }
    const std::vector<TLayoutCell> cells = view.Layout().CellsOf(line, from, to);
    EXPECT_FALSE(cells.empty());
    const qreal left = cells.front().X;
    const qreal right = cells.back().X + cells.back().Width;
    const int top = (line - (view.FirstLine() - 1)) * view.LineHeight();
    return QPoint(int((left + right) / 2), top + view.LineHeight() / 2);
}

QPoint CentreOfMove(TNotationView& view, const TBaum* node) {
    return CentreOfBytes(view, node->LayoutStart - 1, node->LayoutStart - 1 + node->LayoutLength);
}

// Clicking the centre of every move selects exactly that move and reports it once.
void ClickEveryMove(TNotationView& view) {
    TNotation& n = view.Notation();
    int changes = 0;
    n.OnMoveChange = [&](TNotation&, const TZug&, const TSchachbrett&, bool) { ++changes; };
    const std::vector<PBaum> moves = AllMoves(n);
    ASSERT_FALSE(moves.empty());
    for (const PBaum node : moves) {
        n.CurrentNode = nullptr;
        changes = 0;
        ClickPaintBox(view, CentreOfMove(view, node));
        ASSERT_EQ(n.CurrentNode, node) << n.NotationText.substr(std::size_t(node->LayoutStart - 1), std::size_t(node->LayoutLength));
        EXPECT_EQ(changes, 1);
    }
}

std::string Latin1(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLatin1().toStdString();
}

const std::string kAccentedGame =
    "[Event \"Torneo de Baden-Baden\"]\n[White \"Réti, Richard\"]\n[Black \"Tartakówer, Savielly\"]\n"
    "[Result \"1-0\"]\n\n{Partida célebre, jugada en Viena.} 1. e4 c6 2. d4 d5 3. Nc3 dxe4 4. Nxe4 Nf6 "
    "5. Qd3 {¿Una idea extraña? ¡Sí, pero fuerte!} e5 $6 (5... Nxe4 6. Qxe4 Qd5 {ñandú à la française}) "
    "6. dxe5 Qa5+ 7. Bd2 Qxe5 8. O-O-O $14 Nxe4 9. Qd8+ Kxd8 10. Bg5+ Kc7 11. Bd8# 1-0\n";

}  // namespace

TEST(NotationClicks, CommentNumberAndBlank) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 {a long comment here} 2. Nf3 Nc6 *\n");
    TNotation& n = view->Notation();
    const std::string& text = n.NotationText;
    const std::int32_t comment = std::int32_t(text.find("long"));
    const std::int32_t number = std::int32_t(text.find("2.Nf3"));
    const struct {
        std::int32_t from, to;
        const char* expected;  // "" = unchanged
    } cases[] = {
        {comment, comment + 4, ""},
        {number, number + 1, "2.Nf3"},          // the digit of the number
        {number + 1, number + 2, "2.Nf3"},      // its dot
        {number - 1, number, "2.Nf3"},          // the blank before the move
        {std::int32_t(text.find("Nc6")) - 1, std::int32_t(text.find("Nc6")), "Nc6"},
    };
    for (const auto& c : cases) {
        n.MoveAtPosition(1);  // 1.e4
        ClickPaintBox(*view, CentreOfBytes(*view, c.from, c.to));
        const std::string current = text.substr(std::size_t(n.CurrentNode->LayoutStart - 1), std::size_t(n.CurrentNode->LayoutLength));
        EXPECT_EQ(current, *c.expected ? c.expected : "1.e4") << c.from;
    }
}

TEST(NotationClicks, EveryMoveOfAnnotatedGames) {
    for (const auto& [game, width] : {std::pair{FixtureText("notation_annotated.pgn"), 600},
                                      std::pair{FixtureText("notation_annotated.pgn"), 230},
                                      std::pair{kAccentedGame, 420}, std::pair{Latin1(kAccentedGame), 420}}) {
        auto view = ShownView(game, width, 300);
        ClickEveryMove(*view);
    }
}

// Optional: every game of the shared edge-case files (Latin-1 and UTF-8 names, comments,
// nested variations, set-up positions), with the headline shown.
TEST(NotationClicks, EveryMoveOfTheSharedEdgeFiles) {
    const std::filesystem::path folder = std::filesystem::path(VELTRANO_SHARED_DATA) / "pgn-edge";
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no shared data";
    int games = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".pgn") continue;
        for (const std::string& game : GameTextsOf(entry.path().string())) {
            auto view = ShownView(game, 500, 300, false);
            view->SetUeberschrift(true);
            SCOPED_TRACE(entry.path().filename().string() + " game " + std::to_string(++games));
            if (view->Notation().RootLine != nullptr) ClickEveryMove(*view);
        }
    }
    EXPECT_GT(games, 40);
}

TEST(NotationClicks, AccentedTextsAreDecodedAsWritten) {
    for (const std::string& game : {kAccentedGame, Latin1(kAccentedGame)}) {
        auto view = ShownView(game, 800, 400);
        view->SetUeberschrift(true);
        QString shown;
        for (int i = 0; i < int(view->Layout().Lines().size()); ++i)
            for (const TLayoutRun& run : view->Layout().Runs(i)) shown += run.Text();
        EXPECT_TRUE(shown.contains(QStringLiteral("Réti, Richard - Tartakówer, Savielly"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("¿Una idea extraña? ¡Sí, pero fuerte!")));
        EXPECT_TRUE(shown.contains(QStringLiteral("ñandú à la française")));
    }
}

TEST(NotationKeys, StepThroughTheGame) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 2. Nf3 (2. f4 exf4 3. Nf3) 2... Nc6 3. Bb5 a6 *\n");
    TNotation& n = view->Notation();
    auto current = [&] {
        return n.CurrentNode ? n.NotationText.substr(std::size_t(n.CurrentNode->LayoutStart - 1), std::size_t(n.CurrentNode->LayoutLength))
                             : std::string("start");
    };
    n.OnChooseContinuation = [](TNotation&, const std::vector<std::string>&) { return 1; };
    const struct {
        Qt::Key key;
        const char* expected;
    } steps[] = {
        {Qt::Key_End, "a6"},       {Qt::Key_Home, "start"},     {Qt::Key_Right, "1.e4"},
        {Qt::Key_Right, "e5"},     {Qt::Key_Right, "2.f4"},     {Qt::Key_Right, "exf4"},
        {Qt::Key_Left, "2.f4"},    {Qt::Key_Left, "e5"},        {Qt::Key_PageDown, "a6"},
        {Qt::Key_PageUp, "e5"},    {Qt::Key_PageUp, "start"},   {Qt::Key_PageDown, "e5"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(view.get(), step.key);
        EXPECT_EQ(current(), step.expected) << QKeySequence(step.key).toString().toStdString();
    }
}

// A step inside the visible lines paints only the old and the new highlight.
TEST(NotationPainting, StepRepaintsOnlyTheTwoHighlights) {
    auto view = ShownView(FixtureText("notation_annotated.pgn"), 600, 500);
    TNotation& n = view->Notation();
    n.MoveAtPosition(n.RootLine->First->LayoutStart);
    QApplication::processEvents();
    const int fullPaints = view->TextPaints();
    const QRect before = view->HighlightRect();
    ASSERT_FALSE(before.isEmpty());
    QTest::keyClick(view.get(), Qt::Key_Right);
    QApplication::processEvents();
    const QRect after = view->HighlightRect();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_NE(before, after);
    EXPECT_EQ(view->TextPaints(), fullPaints);
    EXPECT_EQ(view->LastPaintRegion(), QRegion(before).united(after));
    EXPECT_EQ(after, view->MoveRect(n.CurrentNode));

    // A move out of sight scrolls and paints the text again.
    QTest::keyClick(view.get(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_GT(view->TextPaints(), fullPaints);
    EXPECT_FALSE(view->HighlightRect().isEmpty());
}

TEST(NotationPainting, ScrollingKeepsTheCurrentMoveInSight) {
    auto view = ShownView(FixtureText("notation_annotated.pgn"), 300, 120);
    TNotation& n = view->Notation();
    n.OnChooseContinuation = [](TNotation&, const std::vector<std::string>&) { return 0; };
    ASSERT_GT(view->NotatScrollbar()->maximum(), 0);
    for (int i = 0; i < 90; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Right);
        if (n.CurrentNode == nullptr) continue;
        EXPECT_FALSE(view->HighlightRect().isEmpty()) << i;
    }
}

TEST(NotationKeys, LineUpAndDownKeepTheColumn) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 "
                          "8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 *\n", 220, 400);
    TNotation& n = view->Notation();
    n.MoveAtPosition(1);
    const int firstLine = view->Layout().LineOfByte(n.CurrentNode->LayoutStart - 1);
    QTest::keyClick(view.get(), Qt::Key_Down);
    ASSERT_NE(n.CurrentNode, nullptr);
    const int line = view->Layout().LineOfByte(n.CurrentNode->LayoutStart - 1);
    EXPECT_EQ(line, firstLine + 1);
    const QRect down = view->MoveRect(n.CurrentNode);
    EXPECT_LT(down.left(), view->PaintBox()->width() / 2);  // under the first move, not at the end
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->Layout().LineOfByte(n.CurrentNode->LayoutStart - 1), firstLine);
}

TEST(ContinuationDialog, KeysAndMouse) {
    QWidget anchor;
    anchor.resize(200, 100);
    anchor.show();
    const QStringList rows{"A) 12.Nf3", "B) 12.c4", "C) 12.d4"};
    const struct {
        std::vector<Qt::Key> keys;
        int choice;
    } cases[] = {
        {{Qt::Key_Return}, 0},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2},
        {{Qt::Key_Down, Qt::Key_Right}, 1},
        {{Qt::Key_Down, Qt::Key_Escape}, -1},
        {{Qt::Key_Left}, -1},
        {{Qt::Key_A, Qt::Key_Return}, 0},  // other keys do nothing
    };
    for (const auto& c : cases) {
        TContinuationDialog dialog(anchor, QStringLiteral("Seleccionar movimiento"), rows);
        dialog.show();
        EXPECT_EQ(dialog.List()->count(), 3);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleccionar movimiento"));
        for (const Qt::Key key : c.keys) QTest::keyClick(dialog.List(), key);
        EXPECT_EQ(dialog.Choice(), c.choice);
        EXPECT_FALSE(dialog.isVisible());
    }
    TContinuationDialog clicked(anchor, QStringLiteral("x"), rows);
    clicked.show();
    QListWidget* list = clicked.List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(clicked.Choice(), 1);
    EXPECT_FALSE(clicked.isVisible());
}

TEST(NotationClipboard, CopyAndPasteTheGame) {
    auto view = ShownView(kAccentedGame);
    view->CopyPGNToClipboard();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("[White \"Réti, Richard\"]")));
    EXPECT_TRUE(copied.contains(QStringLiteral("{¿Una idea extraña? ¡Sí, pero fuerte!}")));
    auto other = ShownView("[Event \"t\"]\n\n1. d4 *\n");
    ASSERT_TRUE(other->PasteFromClipboard());
    EXPECT_EQ(other->Notation().GetPGN(), view->Notation().GetPGN());
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    EXPECT_FALSE(other->PasteFromClipboard());
}

// Above the current move lies a comment: the nearest move before it on the visible lines
// is taken instead.
TEST(NotationKeys, LineUpOverACommentFindsTheMoveBeforeIt) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 2. Nf3 {" + std::string("a comment long enough to fill lines ") +
                              "of the notation here} Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 *\n",
                          320, 400);
    TNotation& n = view->Notation();
    const std::string& text = n.NotationText;
    const std::int32_t commentLine = view->Layout().LineOfByte(std::int32_t(text.find("here}")));
    // The first move whose line follows the comment's last line, under the comment's text.
    PBaum below = nullptr;
    for (const PBaum node : n.LayoutNodes)
        if (view->Layout().LineOfByte(node->LayoutStart - 1) == commentLine + 1) {
            below = node;
            break;
        }
    ASSERT_NE(below, nullptr);
    n.MoveAtPosition(below->LayoutStart);
    QTest::keyClick(view.get(), Qt::Key_Up);
    ASSERT_NE(n.CurrentNode, nullptr);
    EXPECT_LT(n.CurrentNode->LayoutStart, std::int32_t(text.find("{a comment")));
    EXPECT_EQ(text.substr(std::size_t(n.CurrentNode->LayoutStart - 1), std::size_t(n.CurrentNode->LayoutLength)), "2.Nf3");
}
