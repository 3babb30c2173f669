// The board menu's commands: flipping with the coordinate labels, hidden pieces staying
// hidden, the numeric coordinates, and the exports written into the program's private
// folder and handed to the desktop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

#include "app/board_panel/board_panel.h"
#include "app/board_panel/coordinate_flip.h"
#include "app/commands/exports.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/menu_test_support.h"

namespace {

const std::string game = "[Event \"x\"]\n\n1. e4 e5 2. Nf3 *\n";

// Texts in a fixed order, the first set's labels 1 to 16 and then the second set's, so two lists
// compare label by label.
QStringList LabelTexts(TBoardPanel& panel) {
    QStringList texts;
    for (bool second : {false, true})
        for (int i = 1; i <= 16; ++i) texts << panel.CoordinateLabel(second, i)->text();
    return texts;
}

std::vector<QPoint> LabelPlaces(TBoardPanel& panel) {
    std::vector<QPoint> places;
    for (bool second : {false, true})
        for (int i = 1; i <= 16; ++i) places.push_back(panel.CoordinateLabel(second, i)->pos());
    return places;
}

}  // namespace

TEST(BoardCommands, FlippedCoordinateTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"8", "1"}, {"1", "8"}, {"5", "4"}, {"A", "H"}, {"H", "A"}, {"D", "E"}, {"a", "h"}, {"h", "a"}, {"c", "f"},
        {"", ""}, {"9", "9"}, {"I", "I"}, {"i", "i"}, {"ab", "ab"},
    };
    // Rank digits 1 to 8 map to 9 minus the digit, and file letters a to h map to their mirror in
    // either case. Anything else comes back unchanged: the empty string, 9, I, i and two-character
    // texts.
    for (const auto& [label, flipped] : cases) EXPECT_EQ(FlippedCoordinate(QString::fromLatin1(label)), QString::fromLatin1(flipped)) << label;
}

TEST(BoardCommands, FlippingTwicePutsBoardAndLabelsBack) {
    TWindowWithGame shown(game);
    TBoardPanel& panel = *shown.window.BoardPanel;
    const QStringList texts = LabelTexts(panel);
    const std::vector<QPoint> places = LabelPlaces(panel);
    // The first label of the first set reads "8" only on an unflipped board.
    ASSERT_EQ(texts.front(), QStringLiteral("8"));
    shown.Action("actTinvertir").trigger();
    EXPECT_TRUE(panel.Tablero->Flipped());
    EXPECT_EQ(panel.CoordinateLabel(false, 1)->text(), QStringLiteral("1"));  // the top rank label
    EXPECT_EQ(panel.CoordinateLabel(false, 9)->text(), QStringLiteral("h"));
    // A flip changes the labels' texts only; every label keeps its position.
    EXPECT_EQ(LabelPlaces(panel), places) << "the labels stay in their places; their texts turn";
    shown.Action("actTinvertir").trigger();
    EXPECT_FALSE(panel.Tablero->Flipped());
    EXPECT_EQ(LabelTexts(panel), texts);
    for (bool second : {false, true})
        for (int i = 1; i <= 16; ++i) EXPECT_TRUE(panel.CoordinateLabel(second, i)->isVisible());
}

TEST(BoardCommands, HiddenPiecesStayHiddenForTheNextGameUntilSwitchedOff) {
    TWindowWithGame shown(game);
    TBrett& board = *shown.window.BoardPanel->Tablero;
    // Taken before hiding, so the final check can prove the shown board had pieces to hide.
    const QImage withPieces = board.Picture();
    shown.Action("actTocultar").trigger();
    EXPECT_TRUE(shown.Action("actTocultar").isChecked());
    EXPECT_TRUE(board.HidePieces);
    shown.Show("[Event \"y\"]\n\n1. d4 d5 *\n", 2);
    EXPECT_TRUE(board.HidePieces);
    // Only squares: the picture of the new game equals an empty board's.
    TBrett empty;
    empty.SetFiguren(board.Figuren());
    empty.SetGroesse(board.Groesse());
    empty.SetBlackSquareColor(board.BlackSquareColor());
    empty.SetGrundstellung(false);
    empty.Redraw(true);
    EXPECT_EQ(board.Picture(), empty.Picture());
    shown.Action("actTocultar").trigger();
    EXPECT_FALSE(board.HidePieces);
    EXPECT_NE(board.Picture(), empty.Picture());
    // Guards the comparisons above: an empty picture could not tell hidden pieces from none.
    EXPECT_NE(withPieces, empty.Picture());
}

TEST(BoardCommands, NumericCoordinatesFollowTheirCheckMark) {
    TWindowWithGame shown(game);
    TBrett& board = *shown.window.BoardPanel->Tablero;
    shown.Action("actTvernotacionICCF").trigger();
    EXPECT_TRUE(board.ShowCoordinates());
    shown.Action("actTvernotacionICCF").trigger();
    EXPECT_FALSE(board.ShowCoordinates());
}

TEST(BoardCommands, ExportsGoIntoThePrivateFolderAndAreOpened) {
    // Built before the window, so each export's hand-over to the desktop is recorded in Opened.
    TRecordedHandOver handOver;
    TWindowWithGame shown(game);
    const QString folder = ExportFolder();
    ASSERT_FALSE(folder.isEmpty());
    // No group-read bit and none of the others' read, write or execute bits may be set on the
    // folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(folder.startsWith(TestHome())) << "in the user's own data folder";

    // A link planted under an export's name is replaced, not written through.
    const QString victim = QDir(folder).filePath(QStringLiteral("../victim.txt"));
    QFile(victim).remove();
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("PosicionTexto.txt")));
    shown.Action("actTverposiciontexto").trigger();
    EXPECT_FALSE(QFile::exists(victim));
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("PosicionTexto.txt")).isSymLink());

    shown.Action("actTguardarposicioncomoficherografico").trigger();
    shown.Action("actNEnviaraficheroASCII").trigger();
    // One URL per export, in trigger order: the text diagram, the PNG picture and the ASCII
    // notation.
    ASSERT_EQ(handOver.Opened.size(), 3u);
    QFile diagram(handOver.Opened[0].toLocalFile());
    ASSERT_TRUE(diagram.open(QIODevice::ReadOnly));
    // White's back rank after 2. Nf3, with g1 now empty.
    EXPECT_TRUE(diagram.readAll().contains("1  | R | N | B | Q | K | B |   | R |")) << "the position after 2. Nf3, English letters";
    const QImage picture(handOver.Opened[1].toLocalFile(), "PNG");
    EXPECT_EQ(picture.size(), shown.window.BoardPanel->Tablero->Picture().size());
    QFile text(handOver.Opened[2].toLocalFile());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().toStdString(), shown.Notation().GetPGN());
    // Every handed-over file lies inside the private folder.
    for (const QUrl& url : handOver.Opened) EXPECT_TRUE(url.toLocalFile().startsWith(folder)) << url.toString().toStdString();
}
