#include <gtest/gtest.h>

#include <QFontInfo>

#include "view_test_support.h"

namespace {

// The bytes of line i without the blank that ends it.
std::string LineText(TNotationView& view, int i) {
    const TLayoutLine& line = view.Layout().Lines()[std::size_t(i)];
    std::string text = view.Notation().NotationText.substr(std::size_t(line.Start), std::size_t(line.End - line.Start));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::vector<std::string> AllLines(TNotationView& view) {
    std::vector<std::string> lines;
    for (int i = 0; i < int(view.Layout().Lines().size()); ++i) lines.push_back(LineText(view, i));
    return lines;
}

}  // namespace

TEST(NotationLayout, HeadlineLines) {
    auto view = ShownView(
        "[Event \"?\"]\n[Site \"Lund\"]\n[Date \"1985.??.??\"]\n[White \"Alba\"]\n[Black \"Brun\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n");
    view->SetUeberschrift(true);
    const std::vector<std::string> lines = AllLines(*view);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Alba - Brun  1-0");
    EXPECT_EQ(lines[1], "Lund, 1985");
    EXPECT_EQ(lines[2], "1.e4");
    EXPECT_EQ(view->Layout().Lines()[0].Font, TLineFont::HeadLine);
    EXPECT_EQ(view->Layout().Lines()[2].Font, TLineFont::Main);
}

TEST(NotationLayout, AutoBoldOnlyWithVariationsInTheMainLine) {
    const struct {
        const char* game;
        bool autoBold;
        bool bold;
    } cases[] = {
        {"[Event \"t\"]\n\n1. e4 e5 2. Nf3 *\n", true, false},
        {"[Event \"t\"]\n\n1. e4 e5 2. Nf3 (2. f4 exf4) *\n", true, true},
        {"[Event \"t\"]\n\n1. e4 e5 2. Nf3 (2. f4 exf4) *\n", false, false},
    };
    for (const auto& c : cases) {
        auto view = ShownView(c.game);
        view->SetAutoBold(c.autoBold);
        EXPECT_EQ(view->MainFont().bold(), c.bold) << c.game;
        EXPECT_FALSE(view->Font0Var().Font.bold());
        EXPECT_EQ(view->MainFont().family(), view->Font0Var().Font.family());
    }
}

TEST(NotationLayout, VariationLevelsAndComments) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 (2... Nf6 3. e5) 3. exd5) 2... d6) "
                          "(1... e6 {French}) 2. Nf3 {main line} *\n");
    const std::vector<std::string> lines = AllLines(*view);
    const std::vector<std::string> expected = {
        "1.e4 e5", "[1...c5 2.Nf3", "(2.c3 d5 (2...Nf6 3.e5) 3.exd5)", "2...d6]", "[1...e6 {French}]",
        "2.Nf3 {main line}", "", "*"};
    EXPECT_EQ(lines, expected);
    const auto& shown = view->Layout().Lines();
    EXPECT_EQ(shown[1].Font, TLineFont::Variation1);
    EXPECT_EQ(shown[2].Font, TLineFont::Variation2);
    EXPECT_EQ(shown[3].Font, TLineFont::Variation1);
    EXPECT_EQ(shown[5].Font, TLineFont::Main);

    // Comments are drawn without braces, in their own run.
    const std::vector<TLayoutRun> runs = view->Layout().Runs(5);
    ASSERT_GE(runs.size(), 2u);  // the blanks of the line end follow as a third run
    EXPECT_FALSE(runs[0].Comment);
    EXPECT_TRUE(runs[1].Comment);
    EXPECT_EQ(runs[1].Text(), QStringLiteral("main line"));
    const std::vector<TLayoutRun> french = view->Layout().Runs(4);
    ASSERT_EQ(french.size(), 3u);  // "[1...e6 ", "French", "] "
    EXPECT_TRUE(french[1].Comment);
    EXPECT_EQ(french[1].Text(), QStringLiteral("French"));
}

// The view numbers a Black move that follows a comment or a variation, as the PGN does.
TEST(NotationLayout, BlackMovesAfterACommentOrAVariationShowTheirNumber) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. b4 {Evans} Bxb4 5. c3 (5. O-O) Ba5 *\n");
    const std::vector<std::string> expected = {"1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.b4 {Evans} 4...Bxb4 5.c3", "[5.O-O]",
                                               "5...Ba5", "", "*"};
    EXPECT_EQ(AllLines(*view), expected);
}

// Every line fits the paint box; a comment word wider than the box is broken inside.
TEST(NotationLayout, WrapsAtWordsAndBreaksAWordWiderThanTheBox) {
    const std::string longWord(120, 'W');
    auto view = ShownView("[Event \"t\"]\n\n1. e4 {" + longWord + "} e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 "
                          "6. Re1 b5 7. Bb3 d6 8. c3 O-O *\n", 260, 600);
    const int width = view->PaintBox()->width();
    int linesWithW = 0;
    for (int i = 0; i < int(view->Layout().Lines().size()); ++i) {
        const std::vector<TLayoutRun> runs = view->Layout().Runs(i);
        if (runs.empty()) continue;
        const TLayoutCell& last = runs.back().Cells.back();
        EXPECT_LE(last.X + last.Width, width + 0.5) << LineText(*view, i);
        if (LineText(*view, i).find("WWW") != std::string::npos) ++linesWithW;
        // Moves are never cut: a line starts with a number, a move, a bracket or a comment.
        const std::string text = LineText(*view, i);
        if (text.find('W') == std::string::npos && !text.empty()) {
            const unsigned char first = static_cast<unsigned char>(text[0]);
            EXPECT_TRUE(std::isdigit(first) || std::isalpha(first) || first == '*') << text;
        }
    }
    EXPECT_GE(linesWithW, 3);
}

TEST(NotationLayout, FontSettersCopyNameAndSize) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 *\n");
    QFont variation(QStringLiteral("DejaVu Serif"));
    variation.setPixelSize(11);
    variation.setItalic(true);
    view->SetFont1Var({variation, Qt::red});
    EXPECT_EQ(view->Font1Var().Color, QColor(Qt::red));
    EXPECT_TRUE(view->Font1Var().Font.italic());
    EXPECT_EQ(view->Font1Var().Font.family(), view->Font0Var().Font.family());  // only colour and style

    QFont main(QStringLiteral("DejaVu Sans Mono"));
    main.setPixelSize(13);
    view->SetFont0Var({main, Qt::darkGreen});
    for (const TNotationFont* font : {&view->Font1Var(), &view->Font2Var()}) {
        EXPECT_EQ(font->Font.family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(font->Font.pixelSize(), 13);
    }
    EXPECT_EQ(view->Font1Var().Color, QColor(Qt::red));
    EXPECT_TRUE(view->Font1Var().Font.italic());
    EXPECT_EQ(view->LineHeight(), QFontMetrics(main).height() + 3);
    // The comment font is never larger than the move fonts.
    EXPECT_LE(QFontInfo(view->FontComment().Font).pixelSize(), 13);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(40);
    view->SetFontComment({big, Qt::black});
    EXPECT_EQ(QFontInfo(view->FontComment().Font).pixelSize(), 13);
}

// Damaged and hostile texts: a long word in a box narrower than a letter, a broken UTF-8
// sequence, control characters. The lines still cover the text once, in order.
TEST(NotationLayout, HostileTextsStillCoverTheTextInOrder) {
    const std::string hostile = "[Event \"t\"]\n[White \"\xC3\"]\n\n1. e4 {" + std::string(20000, 'x') +
                                "} e5 {caf\xC3\xA9 \xE2\x82 \x01\x7F na\xEFve} 2. Nf3 *\n";
    for (const int width : {3, 40, 300}) {
        auto view = ShownView(hostile, width, 200);
        view->SetUeberschrift(true);
        const auto& lines = view->Layout().Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().Start, 0);
        EXPECT_EQ(lines.back().End, std::int32_t(view->Notation().NotationText.size()));
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].Start, lines[i - 1].End);
        for (int y = 0; y < 200; y += 7) ClickPaintBox(*view, QPoint(width / 2, y));
    }
}

// Piece letters as figurines or letters (English or the display letters); position NAGs
// as symbols from the display table, wherever the table puts them.
TEST(NotationLayout, FigurinesLettersAndGlyphSymbols) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 $14 e5 2. Nf3 $40 Nc6 $132 3. Bb5 $146 $140 *\n");
    auto shown = [&] {
        QString text;
        for (const TLayoutRun& run : view->Layout().Runs(0)) text += run.Text();
        return text.trimmed();
    };
    EXPECT_EQ(shown(), QStringLiteral("1.e4+= e5 2.♘f3→ ♘c6⇆ ∆3.♗b5N"));
    view->SetPieceDisplay(TPieceDisplay::Letters);
    EXPECT_EQ(shown(), QStringLiteral("1.e4+= e5 2.Nf3→ Nc6⇆ ∆3.Bb5N"));
    view->Notation().SetPieceLetters("R", "D", "T", "A", "C", "");
    EXPECT_EQ(shown(), QStringLiteral("1.e4+= e5 2.Cf3→ Cc6⇆ ∆3.Ab5N"));
    view->SetPieceDisplay(TPieceDisplay::Figurines);
    EXPECT_EQ(shown(), QStringLiteral("1.e4+= e5 2.♘f3→ ♘c6⇆ ∆3.♗b5N"));
    TNotation& n = view->Notation();
    n.DisplayGlyphs[40] = 200;  // another code for the attack glyph
    n.Relayout();
    EXPECT_EQ(shown(), QStringLiteral("1.e4+= e5 2.♘f3→ ♘c6⇆ ∆3.♗b5N"));
    EXPECT_NE(n.NotationText.find('\xC8'), std::string::npos);
}

// The clock times stand beside their moves in a run of their own, smaller than the
// moves and never bold; the comments show their text without the commands.
TEST(NotationLayout, ClockTimesBesideTheMovesCommentsWithoutCommands) {
    auto view = ShownView("[Event \"t\"]\n\n1. e4 {[%clk 0:03:00]} e5 {Solid [%csl Ge5] [%clk 0:02:59]} "
                          "2. Nf3 {[%cal Gf3e5]} (2. f4) *\n");
    const auto runsOf = [&] {
        std::vector<std::pair<QString, char>> runs;
        for (int i = 0; i < int(view->Layout().Lines().size()); ++i)
            for (const TLayoutRun& run : view->Layout().Runs(i))
                runs.emplace_back(run.Text().trimmed(), run.Clock ? 'c' : run.Comment ? '{' : 'm');
        return runs;
    };
    const auto runs = runsOf();
    const auto clocks = std::count_if(runs.begin(), runs.end(), [](const auto& run) { return run.second == 'c'; });
    EXPECT_EQ(clocks, 2);
    EXPECT_NE(std::find(runs.begin(), runs.end(), std::pair<QString, char>{QStringLiteral("0:03:00"), 'c'}), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), std::pair<QString, char>{QStringLiteral("Solid"), '{'}), runs.end());
    for (const auto& [text, kind] : runs) EXPECT_FALSE(text.contains(QStringLiteral("[%"))) << text.toStdString();
    const QFont clock = view->Layout().Fonts().Clock;
    EXPECT_LT(QFontInfo(clock).pixelSize(), QFontInfo(view->MainFont()).pixelSize());
    EXPECT_FALSE(clock.bold());
    EXPECT_TRUE(view->MainFont().bold());  // a variation in the main line: bold moves

    view->Notation().ShowClocks = false;
    view->Notation().Relayout();
    for (const auto& [text, kind] : runsOf()) EXPECT_NE(kind, 'c') << text.toStdString();
}
