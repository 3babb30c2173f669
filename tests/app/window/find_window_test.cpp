// Finding games in the window: the search panel replaces, narrows, widens and resets the
// list's filter with "N of M" in the status bar and on the games tab; the quick search;
// invalid criteria and a file changed by another program start no search; the filter
// stays through a sort, a save (the game marked once it no longer matches) and deletes;
// the filtered games copied and deleted; Esc stops a search and marks the list partial.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/find/find_panel.h"
#include "app/find/find_session.h"
#include "app/find/quick_find.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/find/header_index_cache.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/window_support/question_answers.h"
#include "tests/app/window_support/saving_support.h"

namespace {

// The fixture's games: 1 Carlsen - Caruana (B90), 2 Dvořák - Carlsen (B99, "Prague"),
// 3 Müller - Öztürk, 4 Иванов - Carlsen, M., 5 Back\slash - Dvorak.
struct TFindWindow {
    explicit TFindWindow(const QString& file) : window({file}) {
        window.show();
        EXPECT_TRUE(WaitUntil([this] { return !window.GameFiles().Busy() && window.Find().Index() != nullptr; }));
    }
    // Runs the panel's search and waits for its end; the panel's answer when none started.
    QString Search(TFilterCombine how) {
        const QString answer = window.FindForm().Search(how);
        EXPECT_TRUE(WaitUntil([this] { return !window.Find().Running(); }));
        return answer;
    }
    std::vector<std::int64_t> Shown() {
        std::vector<std::int64_t> entries;
        TRejilla& list = *window.Rejilla;
        for (std::int64_t k = 0; k < list.ShownRowCount(); ++k) entries.push_back(list.List().EntryOfRow(list.ListRowOfShown(k)));
        return entries;
    }
    TFindFields& Fields() { return window.FindForm().Fields(); }

    bool cleared = (ClearSettings(), true);
    TMainForm window;
};

using Entries = std::vector<std::int64_t>;

TEST(FindWindow, NarrowWidenResetWithTheCountsShown) {
    QTemporaryDir folder;
    TFindWindow f(CopyFixture(folder, "find_headers_mixed_scripts.pgn"));
    f.window.SetLanguage(1);
    f.Fields().Player->setText(QStringLiteral("carlsen"));
    EXPECT_EQ(f.Search(TFilterCombine::Replace), QString());
    EXPECT_EQ(f.Shown(), (Entries{0, 1, 3}));
    EXPECT_EQ(f.window.ProgressBar().text(), QStringLiteral("3 of 5"));
    EXPECT_TRUE(f.window.ListPanel->windowTitle().contains(QStringLiteral("3 of 5 games")));

    f.Fields().Clear();
    f.Fields().EcoFrom->setText(QStringLiteral("B90"));
    f.Fields().EcoTo->setText(QStringLiteral("B99"));
    f.Search(TFilterCombine::Narrow);
    EXPECT_EQ(f.Shown(), (Entries{0, 1}));
    f.Fields().Clear();
    f.Fields().White->setText(QStringLiteral("MÜLLER"));
    f.Search(TFilterCombine::Widen);
    EXPECT_EQ(f.Shown(), (Entries{0, 1, 2}));

    f.window.Find().Reset();
    EXPECT_EQ(f.window.Rejilla->Filter(), nullptr);
    EXPECT_EQ(f.window.ProgressBar().text(), QStringLiteral("5"));
    EXPECT_FALSE(f.window.ListPanel->windowTitle().contains(QStringLiteral(" of ")));

    f.window.QuickFind->setText(QStringLiteral("prague"));
    emit f.window.QuickFind->returnPressed();
    EXPECT_TRUE(WaitUntil([&] { return f.window.Rejilla->Filter() != nullptr && !f.window.Find().Running(); }));
    EXPECT_EQ(f.Shown(), (Entries{1}));
    f.window.QuickFind->clear();  // an empty box shows every game again
    EXPECT_TRUE(WaitUntil([&] { return f.window.Rejilla->Filter() == nullptr; }));
}

// An empty result says so over the list, and the shown game stays on the board.
TEST(FindWindow, EmptyResultsInvalidCriteriaAndAChangedFile) {
    QTemporaryDir folder;
    const QString file = CopyFixture(folder, "find_headers_mixed_scripts.pgn");
    TFindWindow f(file);
    const std::string shownWhite = f.window.Notacion->Notation().Header.White;
    f.Fields().Player->setText(QStringLiteral("nobody"));
    f.Search(TFilterCombine::Replace);
    EXPECT_EQ(f.window.Rejilla->ShownRowCount(), 0);
    EXPECT_FALSE(f.window.Rejilla->EmptyText().isEmpty());
    EXPECT_EQ(f.window.Notacion->Notation().Header.White, shownWhite);

    f.window.Find().Reset();
    const struct {
        QLineEdit* field;
        const char* text;
    } invalid[] = {{f.Fields().DateFrom, "2019.13"}, {f.Fields().EcoFrom, "Z99"}, {f.Fields().WhiteEloMin, "-5"}};
    for (const auto& c : invalid) {
        f.Fields().Clear();
        c.field->setText(QString::fromLatin1(c.text));
        EXPECT_TRUE(f.Search(TFilterCombine::Replace).contains(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(f.window.Rejilla->Filter(), nullptr) << c.text;
    }

    std::ofstream(QFile::encodeName(file).toStdString(), std::ios::app) << "\n\n[White \"Late\"]\n\n1. e4 *\n";
    f.Fields().Clear();
    f.Fields().Player->setText(QStringLiteral("carlsen"));
    EXPECT_FALSE(f.Search(TFilterCombine::Replace).isEmpty()) << "refused as the writes are";
    EXPECT_EQ(f.window.Rejilla->Filter(), nullptr);
}

TEST(FindWindow, TheFilterStaysThroughASortASaveAndDeletes) {
    QTemporaryDir folder;
    const QString file = CopyFixture(folder, "find_headers_mixed_scripts.pgn");
    TFindWindow f(file);
    f.Fields().Player->setText(QStringLiteral("carlsen"));
    f.Search(TFilterCombine::Replace);
    f.window.Rejilla->SortBy(TSortKey::White);
    ASSERT_TRUE(WaitUntil([&] { return !f.window.GameFiles().Busy(); }));
    EXPECT_EQ(f.Shown(), (Entries{0, 1, 3})) << "Carlsen, Dvořák, Иванов in White's order";

    // Page Down steps from one found game to the next; the saved game no longer matches.
    f.window.Rejilla->ShowRow(f.window.Rejilla->ListRowOfShown(0));
    f.window.StepGame(true);
    ASSERT_EQ(f.window.Notacion->Notation().Header.White, "Dvořák, Jan");
    f.window.Notacion->Notation().Header.Black = "Somebody";
    ASSERT_TRUE(f.window.SaveGame());
    EXPECT_EQ(f.Shown(), (Entries{0, 1, 3})) << "a saved game stays shown";
    EXPECT_FALSE(f.window.Rejilla->NoteOf(1).isEmpty()) << "marked as no longer matching";
    EXPECT_TRUE(f.window.Rejilla->NoteOf(0).isEmpty());

    // Deleting a game in front of the found ones keeps them on show.
    f.window.Find().Reset();
    f.Search(TFilterCombine::Replace);
    const std::int64_t mullerRow = [&] {
        for (std::int64_t row = 0; row < f.window.Rejilla->List().RowCount(); ++row)
            if (f.window.Rejilla->List().EntryOfRow(row) == 2) return row;
        return std::int64_t(-1);
    }();
    f.window.DeleteRows({mullerRow});
    ASSERT_TRUE(WaitUntil([&] { return !f.window.GameFiles().Busy(); }));
    EXPECT_EQ(f.Shown(), (Entries{0, 2})) << "Carlsen and Иванов, the latter one entry down";

    // The filtered games: copied through the appender, then deleted after the question.
    f.window.FileTools->ShowReport = [](const QString&, const QStringList&) {};
    f.window.FileTools->OpenFolder = [](const QString&) {};
    const QString copy = folder.filePath(QStringLiteral("copy.pgn"));
    ASSERT_TRUE(f.window.FileTools->CopyFiltered(copy));
    ASSERT_TRUE(WaitUntil([&] { return !f.window.FileTools->Running(); }));
    EXPECT_EQ(GamesOf(copy).size(), 2u);
    {
        TQuestionAnswers answers(f.window, {TQuestionAnswers::Escape});
        f.window.AskDeleteFilteredGames();
        ASSERT_EQ(answers.Asked().size(), 1u);
        EXPECT_EQ(answers.Asked()[0].Text,
                  ProgramText("¿Desea eliminar las %1 partidas filtradas?", f.window.State().Language).arg(2))
            << "names how many, and which";
    }
    EXPECT_EQ(GamesOf(file).size(), 4u) << "Esc deletes nothing";
    {
        TQuestionAnswers answers(f.window, {QMessageBox::DestructiveRole});
        f.window.AskDeleteFilteredGames();
    }
    ASSERT_TRUE(WaitUntil([&] { return !f.window.GameFiles().Busy(); }));
    EXPECT_EQ(GamesOf(file).size(), 2u);
    EXPECT_EQ(f.window.Rejilla->ShownRowCount(), 0);
}

// After each of the window's writes the disk cache holds the file as written, so the next
// opening and the command line use it instead of reading the file.
TEST(FindWindow, TheDiskCacheFollowsTheWindowsWrites) {
    QTemporaryDir folder;
    qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toUtf8());
    const QString file = CopyFixture(folder, "find_headers_mixed_scripts.pgn");
    const std::string name = QFile::encodeName(file).toStdString();
    TFindWindow f(file);
    // The cache against an index read from the file as it is now.
    const auto expectCacheOfTheFile = [&](std::size_t games, const char* after) {
        f.window.Find().CacheKeeper().Finish();
        const std::optional<TFileIdentity> identity = IdentityOf(name);
        ASSERT_TRUE(identity);
        const std::optional<TCachedHeaders> cached = LoadCachedHeaders(name, *identity, true);
        ASSERT_TRUE(cached) << "no cache of the file as it is after " << after;
        THeaderIndex read;
        for (const std::string& text : GamesOf(file)) read.AddGame(text);
        ASSERT_EQ(read.Size(), games) << after;
        ASSERT_EQ(cached->index->Size(), games) << after;
        EXPECT_TRUE(cached->index->MovesKnown());
        for (std::size_t entry = 0; entry < games; ++entry) {
            EXPECT_EQ(cached->index->White(entry), read.White(entry)) << after;
            EXPECT_EQ(cached->index->Black(entry), read.Black(entry)) << after;
            EXPECT_EQ(cached->index->Facts(entry).plies, read.Facts(entry).plies) << after;
        }
        const TGameList& list = f.window.Rejilla->List();
        ASSERT_EQ(cached->spans.size(), games) << after;
        for (std::size_t entry = 0; entry < games; ++entry)
            EXPECT_EQ(cached->spans[entry].start, list.Index().Entries()[entry].StartOffset()) << after;
    };

    f.window.Rejilla->ShowRow(0);
    f.window.StepGame(true);
    ASSERT_EQ(f.window.Notacion->Notation().Header.White, "Dvořák, Jan");
    f.window.Notacion->Notation().Header.White = "Somebody Else";
    ASSERT_TRUE(f.window.SaveGame());
    expectCacheOfTheFile(5, "a save");
    f.window.DeleteRows({0, 2});
    ASSERT_TRUE(WaitUntil([&] { return !f.window.GameFiles().Busy(); }));
    expectCacheOfTheFile(3, "a delete of two games");
    EXPECT_EQ(LoadCachedHeaders(name, *IdentityOf(name), false)->index->White(0), "Somebody Else");
    qunsetenv("XDG_CACHE_HOME");
}

// Folding a hundred thousand distinct names takes long enough for Esc to land first.
TEST(FindWindow, EscStopsASearchAndMarksTheListPartial) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("many.pgn"));
    {
        std::ofstream out(QFile::encodeName(file).toStdString(), std::ios::binary);
        for (int k = 0; k < 100000; ++k) out << "[Event \"E\"]\n[White \"Pláyer " << k << "\"]\n[Black \"B\"]\n\n1. e4 *\n\n";
    }
    TFindWindow f(file);
    f.window.SetLanguage(1);
    f.Fields().Player->setText(QStringLiteral("player 99"));
    f.Fields().IgnoreAccents->setChecked(true);
    f.window.FindForm().Search(TFilterCombine::Replace);
    ASSERT_TRUE(f.window.Find().Running());
    f.window.activateWindow();
    QTest::keyClick(f.window.Rejilla->View(), Qt::Key_Escape);
    EXPECT_FALSE(f.window.Find().Running());
    ASSERT_NE(f.window.Rejilla->Filter(), nullptr);
    EXPECT_TRUE(f.window.Rejilla->Filter()->Partial());
    EXPECT_TRUE(f.window.ListPanel->windowTitle().contains(QStringLiteral("search stopped")));
    EXPECT_LT(f.window.Rejilla->ShownRowCount(), 1111) << "not every match of the whole file";
}

}  // namespace
