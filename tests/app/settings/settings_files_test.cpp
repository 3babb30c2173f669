// What the program keeps in files besides its settings: the "setup.ini" lists, the
// association of ".pgn" files, and the game count of a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/files/count_games.h"
#include "app/desktop/file_association.h"
#include "app/settings/ini_file.h"
#include "app/window/main_form.h"
#include "app/files/recent_lists.h"
#include "tests/app/support/app_test_support.h"

namespace {

QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened reads as empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Entries(int count) {
    QStringList entries;
    // Non-ASCII names check that the lists keep their text as UTF-8, unchanged.
    for (int n = 1; n <= count; ++n) entries << QStringLiteral("/home/ana/partidas/ñandú %1.pgn").arg(n);
    return entries;
}

TEST(SetupIni, ListThatShrinksLosesItsLastKeys) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("setup.ini");
    ASSERT_TRUE(SaveIniList(ini, FavouriteGamesList, {"a game"}));
    ASSERT_TRUE(SaveIniList(ini, RecentFilesList, Entries(7)));
    // Saving five after seven must delete keys 6 and 7, not just overwrite 1 to 5; keys are
    // numbered from 1.
    ASSERT_TRUE(SaveIniList(ini, RecentFilesList, Entries(5)));
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadString("Ficheros recientes", "5"), Entries(5).last());
    EXPECT_TRUE(file.ReadString("Ficheros recientes", "6").isEmpty());
    EXPECT_FALSE(ReadAll(ini).contains("\n6=")) << ReadAll(ini).toStdString();
    EXPECT_FALSE(ReadAll(ini).contains("\n7="));
    // The file holds the names themselves as UTF-8, with plain newlines after each line.
    EXPECT_TRUE(ReadAll(ini).contains("[Ficheros recientes]\n1=/home/ana/partidas/ñandú 1.pgn\n"));
    EXPECT_EQ(LoadIniList(ini, RecentFilesList), Entries(5));
    EXPECT_EQ(LoadIniList(ini, FavouriteGamesList), QStringList{"a game"}) << "other sections stay";
}

TEST(SetupIni, ListKeepsAtMostItsMaximum) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("setup.ini");
    // Of 120 entries only the first 100 are kept; key 101 is never written.
    ASSERT_TRUE(SaveIniList(ini, FavouriteFilesList, Entries(120)));
    EXPECT_EQ(LoadIniList(ini, FavouriteFilesList), Entries(100));
    EXPECT_TRUE(TIniFile(ini).ReadString("Ficheros favoritos", "101").isEmpty());
}

TEST(SetupIni, MissingOrEmptyKeysAreSkipped) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("setup.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Keys out of order, an empty value and CRLF line ends: the list comes back in key order with
    // the empty entry left out, and a missing file gives an empty list.
    file.write("[Partidas recientes]\r\n3=third\r\n1=first\r\n2=\r\n");
    file.close();
    EXPECT_EQ(LoadIniList(ini, RecentGamesList), (QStringList{"first", "third"}));
    EXPECT_TRUE(LoadIniList(dir.filePath("none.ini"), RecentGamesList).isEmpty());
}

TEST(SetupIni, GameEntryText) {
    EXPECT_EQ(GameEntryText("/g/a.pgn", 4, "Anand", "Carlsen", "Chennai", "WCh", 2013, "0-1"),
              "/g/a.pgn 4 - Anand - Carlsen   Chennai WCh (2013) 0-1");
    // A year of 0 drops the bracketed year altogether; the three spaces between Black and the site
    // are part of the format.
    EXPECT_EQ(GameEntryText("/g/a.pgn", 1, "A", "B", "?", "Casual", 0, "*"), "/g/a.pgn 1 - A - B   ? Casual *");
}

TEST(SetupIni, MainWindowWritesItsListsWhenItCloses) {
    ClearSettings();
    QString ini;
    {
        TMainForm window;
        ASSERT_FALSE(window.State().Folders.DocumentsFolder.isEmpty());
        // The lists are kept in the documents folder; removing the file first means only this
        // close can have written it.
        ini = window.State().Folders.DocumentsFolder + "setup.ini";
        QFile::remove(ini);
        window.RecentLists.RecentFiles = QStringList{"/x/one.pgn", "/x/two.pgn"};
        window.close();
    }
    EXPECT_EQ(LoadIniList(ini, RecentFilesList), (QStringList{"/x/one.pgn", "/x/two.pgn"}));
    // A new window reads the same file back into its recent files.
    TMainForm again;
    EXPECT_EQ(again.RecentLists.RecentFiles, (QStringList{"/x/one.pgn", "/x/two.pgn"}));
}

TEST(FileAssociation, DesktopEntryQuotesTheProgramAndBecomesTheDefault) {
    QTemporaryDir dir;
    const TAssociationPlaces places{dir.filePath("apps"), {dir.filePath("apps")}, dir.filePath("config/mimeapps.list")};
    QDir().mkpath(dir.filePath("config"));
    QFile list(places.MimeAppsList);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The existing default and added association must survive the new default being written beside
    // them.
    list.write("[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\nimage/png=viewer.desktop;\n");
    list.close();
    EXPECT_TRUE(AssociatedProgram(".pgn", places).isEmpty());

    // A space and a dollar sign test the quoting: the Exec line wraps the path in double quotes
    // and escapes the dollar with a backslash, and AssociatedProgram gives the path back unquoted
    // but still escaped.
    const QString program = "/opt/Chess Tools/$bin/veltrano";
    ASSERT_TRUE(AssociateExtension("Veltrano", ".pgn", program, places));
    const QString entry = ReadAll(places.ApplicationsFolder + "/veltrano.desktop");
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Chess Tools/\\$bin/veltrano\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-chess-pgn;\n"));
    EXPECT_TRUE(entry.contains("Comment=Veltrano File\n"));
    const TIniFile defaults(places.MimeAppsList);
    EXPECT_EQ(defaults.ReadString("Default Applications", "application/x-chess-pgn"), "veltrano.desktop;");
    EXPECT_EQ(defaults.ReadString("Default Applications", "text/plain"), "editor.desktop;");
    EXPECT_EQ(defaults.ReadString("Added Associations", "image/png"), "viewer.desktop;");
    EXPECT_EQ(AssociatedProgram(".pgn", places), "/opt/Chess Tools/\\$bin/veltrano");
}

TEST(FileAssociation, UnquotedCommandIsAnsweredWhole) {
    QTemporaryDir dir;
    const TAssociationPlaces places{dir.filePath("apps"), {dir.filePath("apps")}, dir.filePath("mimeapps.list")};
    QDir().mkpath(places.ApplicationsFolder);
    QFile entry(places.ApplicationsFolder + "/other.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nExec=otherchess %f\n");
    entry.close();
    TIniFile defaults(places.MimeAppsList);
    defaults.WriteString("Default Applications", "application/x-chess-pgn", "other.desktop;");
    ASSERT_TRUE(defaults.Save());
    // Without quotes the whole Exec value comes back, field code included.
    EXPECT_EQ(AssociatedProgram(".pgn", places), "otherchess %f");
}

TEST(CountGames, CountsEventLinesOrReportsTheOpenError) {
    QStringList messages;
    const auto collect = [&](const QString& message) { messages << message; };
    // The fixture holds three games; a file that cannot be opened gives 0 and a single message
    // through the callback, and success reports nothing.
    EXPECT_EQ(CountGames(FixturePath("three_short_games.pgn"), collect), 3);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(CountGames(FixturePath("no_such_file.pgn"), collect), 0);
    EXPECT_EQ(messages, QStringList{"Error 2\nCan't open the source file"});
}

}  // namespace
