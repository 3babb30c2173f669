// What the game list tells beside a result reaches the player in the interface language:
// a backup or append marker that cannot be removed after a save, in a warning box, and a
// record store's index made again, in the status bar.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include <cerrno>

#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "store/list/game_list.h"
#include "store/safety/leftover_record.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"

namespace {

// Every leftover stays, as on a folder whose entries cannot be removed.
struct TRefusedUnlink {
    TRefusedUnlink() {
        UnlinkLeftOver = [](const char*) {
            errno = EPERM;
            return -1;
        };
    }
    ~TRefusedUnlink() { UnlinkLeftOver = ::unlink; }
};

// The files of folder other than the game file.
QStringList LeftOvers(const QTemporaryDir& folder) {
    // Only plain files are listed; dropping the game file's own name leaves the leftovers, turned
    // into full paths so they match the text filled into the warning.
    QStringList names = QDir(folder.path()).entryList(QDir::Files);
    names.removeAll(QStringLiteral("games.pgn"));
    for (QString& name : names) name = folder.filePath(name);
    return names;
}

TEST(StoreMessages, ALeftOverThatStaysAfterASaveIsShownInTheInterfaceLanguage) {
    // Each case names an interface language, whether the save appends a new game rather than
    // replacing the current one, and the warning expected; the text in brackets is the system's
    // message for EPERM.
    const struct {
        const char* language;
        bool newGame;
        const char* expected;  // %1: the leftover
    } cases[] = {
        {"English", false,
         "The change is done, but %1 could not be removed (Operation not permitted); it is marked as done, so "
         "veltrano-cli recover only removes it."},
        {"Castellano", false,
         "El cambio está hecho, pero no se pudo eliminar %1 (Operation not permitted); está marcado como hecho, así "
         "que veltrano-cli recover solo lo elimina."},
        {"Castellano", true,
         "La partida se ha añadido, pero no se pudo eliminar %1 (Operation not permitted); está marcado como hecho, "
         "así que veltrano-cli recover solo lo elimina."},
        {"Italiano", false,
         "La modifica è stata fatta, ma non è stato possibile eliminare %1 (Operation not permitted); è segnato come "
         "completato, quindi veltrano-cli recover si limita a eliminarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.newGame ? " append" : " replace"));
        ClearSettings();
        QTemporaryDir folder;
        const QString path = WriteShortGames(folder, "games.pgn", 3);
        TMainForm window;
        window.State().Language = QString::fromUtf8(c.language);
        window.OpenGameFile(path);
        // The file loads in the background; the save below needs loading finished and the first
        // game, id 0, current.
        ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Game().CurrentGameId == 0; }));
        TNotation& notation = window.Notacion->Notation();
        if (c.newGame) {
            notation.NewGame();
            // An id of -1 marks the game as not yet in the file, so the save appends it and the
            // warning speaks of an added game.
            window.Game().CurrentGameId = -1;
        }
        notation.Header.Event = "Edited";
        notation.SetModified(true);

        // Answers the one expected box with its accept button and records what was asked; declared
        // before the refused removal, so the hook is put back first when the case ends.
        TQuestionAnswers answers(window, {QMessageBox::AcceptRole});
        TRefusedUnlink refused;
        ASSERT_TRUE(window.SaveGame());
        const QStringList leftOvers = LeftOvers(folder);
        ASSERT_EQ(leftOvers.size(), 1) << leftOvers.join(", ").toStdString();
        ASSERT_EQ(answers.Asked().size(), 1u);
        const TAskedQuestion& shown = answers.Asked()[0];
        EXPECT_EQ(shown.Name, "DialogAvisoFichero");
        EXPECT_EQ(shown.Text, QString::fromUtf8(c.expected).arg(leftOvers[0]));
        EXPECT_EQ(shown.Buttons, QStringList{"OK"});
    }
}

TEST(StoreMessages, ARebuiltStoreIndexIsAnnouncedInTheStatusBar) {
    ClearSettings();
    QTemporaryDir folder;
    const std::string data = QFile::encodeName(folder.filePath("games.ccf")).toStdString();
    {
        TGameList list;
        ASSERT_EQ(list.OpenFile(data), TOpenResult::Opened);
        std::int32_t id = -1;
        ASSERT_TRUE(list.AppendGame(id, "[White \"a\"]\n\n1. e4 *\n"));
    }
    QFile index(folder.filePath("games.ccfidx"));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    ASSERT_TRUE(index.seek(64));
    // The list above was closed at the end of its block, so the index is complete on disk before
    // this byte is overwritten; opening the store must then find the index wrong and make it
    // again.
    ASSERT_EQ(index.write("\x63", 1), 1);  // the first entry now points beyond the data
    index.close();

    QStringList shown;  // the notice goes after a while
    TMainForm window;
    window.State().Language = QStringLiteral("Castellano");
    // Every message the status bar shows is recorded as it appears, so a notice that has already
    // gone still counts.
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, [&](const QString& text) { shown << text; });
    window.OpenGameFile(folder.filePath("games.ccf"));
    // One row in the grid shows the store was opened again once its index was rebuilt.
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 1; }));
    EXPECT_EQ(shown, QStringList{"Error en la base de datos. El fichero índice se va a crear de nuevo; puede tardar un "
                                 "rato."});
}

}  // namespace
