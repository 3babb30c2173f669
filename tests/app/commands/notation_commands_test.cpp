// The notation menu's commands on a shown game: the clipboard copies read back as the
// game they stand for, the seven-tag copy, the notes and their codes, the comment
// editor, and pasting a game.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "app/board_panel/board_panel.h"
#include "app/commands/comment_editor.h"
#include "app/commands/notation_copies.h"
#include "notation/gui/notation_view.h"
#include "rules/squares.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"
#include "tests/app/window_support/menu_test_support.h"

namespace {

// Seven tags, a comment before the first move, a comment after e5, a commented variation and $1 on
// Nf3; when shown, the game stands at its last move, 3. Bb5.
const std::string annotated =
    "[Event \"Club\"]\n[Site \"Here\"]\n[Date \"1985.03.12\"]\n[Round \"4\"]\n[White \"A\"]\n[Black \"B\"]\n"
    "[Result \"*\"]\n\n{Start} 1. e4 e5 {centre} (1... c5 {Sicilian} 2. Nf3) 2. Nf3 $1 Nc6 3. Bb5 *\n";

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

// The game as PGN after reading text into a fresh notation.
std::string ReadBack(const std::string& text) {
    // Going through a fresh TNotation puts clipboard text and original into the same written form
    // before they are compared.
    TNotation notation;
    notation.LoadGame(text);
    return notation.GetPGN();
}

// The PGN text with comments and/or variations cut out and blanks made single, so two
// texts compare by their moves and notes whatever their line breaks and move numbers.
std::string Stripped(std::string text, bool comments, bool variations) {
    // The pattern stops at the first '}', so a comment must not hold '}'.
    if (comments) text = std::regex_replace(text, std::regex("\\{[^}]*\\}"), " ");
    if (variations) {
        // Only variations with no '(' inside match, so the loop peels nested ones from the inside:
        // "(a (b) c)" becomes "(a   c)" and then a blank.
        const std::regex innermost("\\([^()]*\\)");
        while (std::regex_search(text, innermost)) text = std::regex_replace(text, innermost, " ");
    }
    // A Black move's number is written only where it follows a comment or a variation.
    text = std::regex_replace(text, std::regex("\\d+\\.\\.\\."), "");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    // Removing a comment can leave a blank before ')': "(1... c5 {Sicilian})" ends up as "(c5)".
    text = std::regex_replace(text, std::regex(" \\)"), ")");
    return text;
}

}  // namespace

// For each sample game, each enabled copy command fills the clipboard; its read-back, stripped
// only of comments, must equal the original stripped of whatever that copy leaves out, so a copy
// without variations must already hold none.
TEST(NotationCopies, EachCopyReadsBackAsTheGameItStandsForForEverySampleGame) {
    const std::vector<std::string> games = SampleGames();
    ASSERT_GE(games.size(), 5u);
    // A single window is built with the first game, and Show replaces the game in each round.
    TWindowWithGame shown(games.front());
    const struct {
        const char* action;
        bool withoutComments, withoutVariations;
    } copies[] = {
        {"actNcopiar", false, false},
        {"actNcopiarsincomentarios", true, false},
        {"actNcopiassinvariantes", false, true},
        {"actNcopiarsincomentariosvariantes", true, true},
    };
    for (const std::string& game : games) {
        shown.Show(game);
        // Taken from GetPGN after showing, so both sides of the comparison come out of the same
        // writer.
        const std::string original = shown.Notation().GetPGN();
        for (const auto& copy : copies) {
            // A copy without what the game does not hold is disabled (nothing to leave out).
            if (!shown.Action(copy.action).isEnabled()) continue;
            shown.Action(copy.action).trigger();
            const std::string pasted = ReadBack(Clipboard());
            EXPECT_EQ(Stripped(pasted, copy.withoutComments, false),
                      Stripped(original, copy.withoutComments, copy.withoutVariations))
                << copy.action;
            if (copy.withoutComments) {
                // The comment before the first move belongs to the game and stays.
                TNotation back;
                back.LoadGame(pasted);
                // The game comment is cleared before the search because it stays in every copy;
                // any '{' left would then be a move comment.
                back.GameComment.clear();
                EXPECT_EQ(back.GetPGN().find('{'), std::string::npos) << copy.action;
            }
            if (copy.withoutVariations) {
                EXPECT_EQ(pasted.find('('), std::string::npos) << copy.action;
            }
        }
        // The seven tags and the moves read back as the game with only those tags.
        shown.Action("actNCopiarSieteEtiquetas").trigger();
        // Expected result: the original with the other tags, ECO and Annotator dropped, which
        // leaves only the seven tags.
        TNotation sevenTags;
        sevenTags.LoadGame(original);
        sevenTags.OtherTagsList.clear();
        sevenTags.Header.ECO.clear();
        sevenTags.Header.Annotator.clear();
        EXPECT_EQ(ReadBack(Clipboard()), sevenTags.GetPGN());
        // Copying must not touch the notation that is shown.
        EXPECT_EQ(shown.Notation().GetPGN(), original) << "the shown game is left as it was";
    }
}

TEST(NotationCopies, SevenTagsWriteTheDateInPgnFormAndAMissingRoundAsUnknown) {
    const struct {
        const char* tags;
        const char* date;
        const char* round;
    } cases[] = {
        {"[Date \"1985.03.12\"]\n[Round \"4\"]\n", "[Date \"1985.03.12\"]", "[Round \"4\"]"},
        {"[Date \"1985.??.??\"]\n", "[Date \"1985.??.??\"]", "[Round \"?\"]"},
        {"", "[Date \"????.??.??\"]", "[Round \"?\"]"},
        {"[Round \"1.2\"]\n", "[Date \"????.??.??\"]", "[Round \"1.2\"]"},
    };
    for (const auto& c : cases) {
        const std::string copy =
            SevenTagCopy(std::string("[Event \"E\"]\n[White \"Say \\\"hi\\\"\"]\n") + c.tags + "\n1. e4 *\n");
        EXPECT_NE(copy.find(c.date), std::string::npos) << copy;
        EXPECT_NE(copy.find(c.round), std::string::npos) << copy;
        EXPECT_NE(copy.find("[White \"Say \\\"hi\\\"\"]"), std::string::npos) << copy;
        // The copy starts with Event and ends its lines with CRLF.
        EXPECT_EQ(copy.find("[Event \"E\"]\r\n"), 0u);
        TNotation back;
        back.LoadGame(copy);
        // The escaped quotes in White survive the copy and read back unescaped.
        EXPECT_EQ(back.Header.White, "Say \"hi\"");
    }
}

// A start that differs from the standard one only in its castling rights keeps its FEN.
TEST(NotationCopies, SevenTagsKeepAFenWithFewerCastlingRights) {
    const std::string copy = SevenTagCopy(
        "[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K - 0 1\"]\n\n1. e4 *\n");
    // The FEN differs from the standard start only in castling, "K" instead of "KQkq", and is
    // still written together with SetUp "1".
    EXPECT_NE(copy.find("[SetUp \"1\"]\r\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K - 0 1\"]"), std::string::npos)
        << copy;
}

// All notes go onto 3. Bb5; each expected text is the only one after the move, so each note
// replaces the one before, and both eliminar commands leave nothing behind.
TEST(NotationCommands, NotesSetTheirGlyphsAndPositionCodes) {
    TWindowWithGame shown(annotated);  // at 3. Bb5
    const struct {
        const char* action;
        const char* written;  // what follows the move in its PGN text afterwards
    } notes[] = {
        {"actNM1", "$1"}, {"actNM2", "$2"}, {"actNM3", "$3"}, {"actNM4", "$4"},
        {"actNM5", "$5"}, {"actNM6", "$6"}, {"actNMeliminar", ""},
        {"actNPBlancasVentajaClara", "$18"}, {"actNPBlancasPequenaVentaja", "$16"},
        {"actNPposicionigualada", "$11"}, {"actNPNegrasVentajaClara", "$17"},
        {"actNPNegrasPequenaVentaja", "$19"}, {"actNPzugswang", "$22"},
        {"actNPMovimientoforzado", "$8"}, {"actNPincierta", "$13"}, {"actNPiniciativa", "$36"},
        {"actNPataque", "$40"}, {"actNPcontrataque", "$132"}, {"actNPcompensacion", "$44"},
        {"actNPeliminar", ""},
    };
    const auto afterMove = [&shown] {
        const std::string pgn = shown.Notation().GetPGN();
        // The +3 skips "Bb5", which appears only once in the game, and rfind('*') finds the result
        // at the end.
        const std::size_t move = pgn.find("Bb5") + 3;
        std::string rest = pgn.substr(move, pgn.rfind('*') - move);
        // Blanks are removed so that only the NAG codes are compared, whatever the spacing.
        std::erase_if(rest, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
        return rest;
    };
    for (const auto& note : notes) {
        shown.Action(note.action).trigger();
        EXPECT_EQ(afterMove(), note.written) << note.action;
    }
    const std::string before = shown.Notation().GetPGN();
    // Run after actNPeliminar; these commands must leave the text exactly as it was.
    for (const char* inert : {"actNPBlancasVentajaDecisiva", "actNPNegrasVentajaDecisiva", "actNeliminarnotas"}) {
        shown.Action(inert).trigger();
        EXPECT_EQ(shown.Notation().GetPGN(), before) << inert;
    }
}

// Although the language is English, the caption uses Spanish piece letters (C for the knight); a
// Black move takes the "2..." prefix and a White move "2.".
TEST(NotationCommands, CommentEditorShowsTheMoveWithSpanishLettersAndItsPrefix) {
    TWindowWithGame shown("[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n");
    shown.window.State().Language = QStringLiteral("English");
    shown.Notation().PreviousMove();  // 2... Nc6
    EXPECT_EQ(CommentEditorCaption(shown.Notation()), QStringLiteral("2...Cc6"));
    shown.Notation().PreviousMove();  // 2. Nf3, its number written with it
    EXPECT_EQ(CommentEditorCaption(shown.Notation()), QStringLiteral("2.Cf3"));

    QString caption, title, okText;
    // trigger blocks while the modal editor runs, so this zero-delay timer fires inside the
    // editor's loop to read it and press OK; an ASSERT failing here returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* editor = dynamic_cast<TfEditorTextoPlano*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        caption = editor->SpTab->tabText(0);
        title = editor->windowTitle();
        okText = editor->OkButton->text();
        EXPECT_EQ(editor->focusWidget(), editor->Editor);
        editor->Editor->setPlainText(QStringLiteral("Desarrollo"));
        editor->OkButton->click();
    });
    shown.Action("actNcomentar").trigger();
    EXPECT_EQ(caption, QStringLiteral("2.Cf3"));
    EXPECT_EQ(title, QStringLiteral("Text Editor"));
    EXPECT_EQ(okText, QStringLiteral("&OK"));
    // GetPGN writes the number directly against the move, so the accepted comment shows as "2.Nf3
    // {Desarrollo}".
    EXPECT_NE(shown.Notation().GetPGN().find("2.Nf3 {Desarrollo}"), std::string::npos);

    // Cancel after editing the text must keep the earlier comment.
    QTimer::singleShot(0, [] {
        auto* editor = dynamic_cast<TfEditorTextoPlano*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->Editor->setPlainText(QStringLiteral("otra cosa"));
        editor->CancelButton->click();
    });
    shown.Action("actNcomentar").trigger();
    EXPECT_NE(shown.Notation().GetPGN().find("2.Nf3 {Desarrollo}"), std::string::npos);
}

TEST(NotationCommands, APastedGameHasNoGameIdSoSavingAddsIt) {
    TWindowWithGame shown(annotated);
    shown.window.Game().CurrentGameId = 6;
    QGuiApplication::clipboard()->setText(QStringLiteral("[Event \"Pasted\"]\n\n1. d4 d5 2. c4 *\n"));
    // Answers Yes to the single question, DialogNuevaPartida, that pasting asks.
    TQuestionAnswers answers(shown.window, {QMessageBox::YesRole});
    shown.Action("actNpegar").trigger();
    EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"});
    // The game id goes to -1 and the label is emptied, so the pasted game no longer stands for the
    // stored game 6.
    EXPECT_EQ(shown.window.Game().CurrentGameId, -1);
    EXPECT_TRUE(shown.window.LabelPartida->text().isEmpty());
    EXPECT_TRUE(shown.Notation().Modified);
    EXPECT_EQ(shown.Notation().Header.Event, "Pasted");
    TSchachbrett board;
    // The board drawn on screen must match the notation's current position.
    shown.window.BoardPanel->Tablero->GetBoard(board);
    EXPECT_EQ(board, shown.Notation().CurrentBoard);
    EXPECT_NE(shown.Notation().CurrentNode, nullptr) << "shown at its last move";
}

TEST(NotationCommands, FenCopiedAndPastedBecomesTheGamesStart) {
    TWindowWithGame shown(annotated);
    shown.Action("actNcopiarFEN").trigger();
    // The copy is the position after 3. Bb5, with Black to move.
    EXPECT_EQ(Clipboard(), "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1");
    QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/8/4K2R w K - 0 1"));
    // Answering No here still replaces the game, which now has no moves and starts from the pasted
    // position, with the rook on h1.
    TQuestionAnswers answers(shown.window, {QMessageBox::NoRole});
    shown.Action("actNpegarFEN").trigger();
    EXPECT_EQ(answers.TakeNames(), QStringList{"DialogNuevaPartida"});
    EXPECT_EQ(shown.Notation().MainLineLength(), 0);
    EXPECT_EQ(shown.Notation().StartPosition[SquareFromName("h1")], Rook);
}
