// The texts built from a file name and a game: the games tab, the opening caption and
// the title.
#include <gtest/gtest.h>

#include <QAction>

#include "app/widgets/elided_label.h"
#include "app/game/game_captions.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/tags/event_data.h"
#include "tests/app/support/app_test_support.h"

// The rows fix how the extension is cut. The ".pgn" match ignores case, and a dot in a folder name
// is not taken for an extension. A name that is only a leading dot stays whole, only the last of
// two other extensions goes ("games.tar.gz" keeps ".tar"), and an empty path gives an empty name.
TEST(GameCaptions, FileNameWithoutExt) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/ana/Capablanca.pgn", "Capablanca"},
        {"/home/ana/old.PGN", "old"},
        {"/a/x.pgn.pgn", "x"},           // cut at the first occurrence of the extension
        {"/a/b.c/no extension", "no extension"},
        {"/a/.hidden", ".hidden"},
        {"games.tar.gz", "games.tar"},
        {"", ""},
    };
    // The path is streamed into each failure message, so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(FileNameWithoutExt(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

// Unlike FileNameWithoutExt, only a plain ".pgn" name loses its extension here. Compressed files,
// archives and the "archive:member" form keep all their text after the last folder before the
// archive, and case is kept as written.
TEST(GameCaptions, GamesTabName) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/ana/Capablanca.pgn", "Capablanca"},
        {"/home/ana/big.pgn.zst", "big.pgn.zst"},
        {"/home/ana/Old.PGN.GZ", "Old.PGN.GZ"},
        {"/a/week 12.zip:round 1/games.pgn", "week 12.zip:round 1/games.pgn"},
        {"/a/twic.zip", "twic.zip"},
        {"/a/c:games.pgn", "c:games"},  // a colon in a plain name is no archive
        {"/a/\xc3\xa1rbol.pgn.xz", "\xc3\xa1rbol.pgn.xz"},
    };
    // The paths go through fromUtf8, so the UTF-8 bytes of the last row reach the function as one
    // accented letter.
    for (const auto& c : cases) EXPECT_EQ(GamesTabName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST(GameCaptions, ExpandOpeningAbbreviations) {
    // The abbreviation may sit between an ECO code and a comma, and the text around it is kept.
    EXPECT_EQ(ExpandOpeningAbbreviations("C33 GRA, variante del alfil"), "C33 Gambito de Rey aceptado, variante del alfil");
    // Four abbreviations in a row, one of them repeated: every occurrence is replaced, not only
    // the first.
    EXPECT_EQ(ExpandOpeningAbbreviations("GDD GDA GRD GDD"),
              "Gambito de Dama declinado Gambito de Dama aceptado Gambito de Rey declinado Gambito de Dama declinado");
    EXPECT_EQ(ExpandOpeningAbbreviations("gra Gra"), "gra Gra") << "the search is case-sensitive";
}

TEST(GameCaptions, TitleLeavesOutAMissingYear) {
    TEventData header;
    header.White = "Tal";
    header.Black = "Botvinnik";
    header.Site = "Moscow";
    header.Event = "WCh";
    header.Result = "1-0";
    // With Year left at its default the title has no parentheses at all; the three spaces between
    // the players and the site belong to the expected text.
    EXPECT_EQ(GameTitle(header), "Tal - Botvinnik   Moscow WCh 1-0");
    // Once a year is set it appears in parentheses between the event and the result.
    header.Year = 1960;
    EXPECT_EQ(GameTitle(header), "Tal - Botvinnik   Moscow WCh (1960) 1-0");
}

// The actions that depend on comments, variations and glyphs are found by name, whoever
// made them.
TEST(GameCaptions, NotationActionsFollowTheGame) {
    // Settings are cleared first so that earlier tests leave nothing that shapes the window.
    ClearSettings();
    TMainForm window;
    const char* names[] = {"actNeliminarcomentarios", "actNcopiarsincomentarios", "actNeliminarvariantes",
                           "actNcopiassinvariantes", "actNcopiarsincomentariosvariantes", "actNeliminarnotas"};
    // Any action the window does not already own is made here as a bare child with that name, so
    // the lookups in enabled() never dereference a null pointer.
    for (const char* name : names) {
        if (window.findChild<QAction*>(QString::fromLatin1(name)) == nullptr)
            (new QAction(&window))->setObjectName(QString::fromLatin1(name));
    }
    // Gives the enabled state of the six actions in the order of names, so it compares with a
    // vector of six bools.
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const char* name : names) states.push_back(window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled());
        return states;
    };
    // This game has a comment, a variation and a glyph ($1), so all six actions turn on.
    window.ShowGame("[White \"a\"]\n\n1. e4 {best by test} e5 (1... c5) 2. Nf3 $1 *", 5);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
    // With only a comment, the first two actions turn on and the last four stay off.
    window.ShowGame("[White \"a\"]\n\n1. e4 {only a comment} e5 *", 6);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, false, false}));
    // No comment, variation or glyph: every action is off.
    window.ShowGame("[White \"a\"]\n\n1. e4 e5 *", 7);
    EXPECT_EQ(enabled(), (std::vector<bool>(6, false)));
    // The second argument of ShowGame becomes CurrentGameId.
    EXPECT_EQ(window.Game().CurrentGameId, 7);
    // An empty text with a new id checks that a failed read keeps the previous id.
    window.ShowGame({}, 8);
    EXPECT_EQ(window.Game().CurrentGameId, 7) << "a game that could not be read changes nothing";
}

// The caption beside the tabs shows its whole text when the window leaves room for it,
// in every language and before any game is shown.
TEST(GameCaptions, TheNotationCaptionIsWholeWhenThereIsRoom) {
    ClearSettings();
    TMainForm window;
    // At 1280 by 800 the caption is expected to have room for its whole text.
    window.resize(1280, 800);
    // The window is shown so the caption gets a real laid-out width.
    window.show();
    TElidedLabel& caption = *window.NotationCaption;
    // True when eliding the text to the caption's width less 16 pixels returns it unchanged, a
    // stricter test than the label's full width.
    const auto whole = [&caption] {
        const QString text = caption.text();
        return caption.fontMetrics().elidedText(text, Qt::ElideRight, caption.width() - 16) == text;
    };
    // The condition goes to WaitUntil rather than being tested at once; a failure reports the text
    // and the width seen.
    EXPECT_TRUE(WaitUntil(whole)) << caption.text().toStdString() << " in " << caption.width() << " px";
    // Languages 0, 1 and 2 are set in turn, and the caption is checked after each change.
    for (const int language : {0, 1, 2}) {
        window.SetLanguage(language);
        EXPECT_TRUE(WaitUntil(whole)) << caption.text().toStdString() << " in " << caption.width() << " px";
    }
}
