// Where the program finds its shipped files, installed and from a build tree; the
// association that follows from it; and the start options answered on a terminal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/desktop/file_association.h"
#include "app/desktop/installation.h"
#include "app/desktop/start_options.h"
#include "app/settings/ini_file.h"

namespace {

// Creates the parent folders and then writes the file, empty by default; a failed ASSERT returns
// only from this helper.
void Touch(const QString& path, const QByteArray& text = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// Returns the file read as UTF-8, or an empty string when it cannot be opened.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A prefix as cmake --install lays it out, and a build tree beside it.
struct TPlaces {
    // Members initialise in order of declaration, so dir exists before the paths built from it,
    // and everything is removed with it; the blank in "prefix dir" makes quoting in Exec lines
    // matter.
    QTemporaryDir dir;
    QString Prefix = dir.filePath("prefix dir");
    QString Program = Prefix + "/bin/veltrano";
    QString Entry = Prefix + "/share/applications/" + DesktopId() + ".desktop";
    QString Sources = dir.filePath("sources");
    QString BuildProgram = dir.filePath("sources/build/app/veltrano");

    // Lays out the installed program, its English manual and its desktop entry under the prefix,
    // and a program inside the build tree.
    TPlaces() {
        Touch(Program);
        Touch(Prefix + "/share/veltrano/help/Veltrano-en.html");
        Touch(Entry, "[Desktop Entry]\nType=Application\nName=Veltrano\nExec=veltrano %f\n");
        Touch(BuildProgram);
    }
    // The user's folders; the desktop searches the user's applications first.
    TAssociationPlaces User(const QStringList& systemFolders) const {
        // The user's applications folder comes first in the search list, followed by
        // systemFolders, along with the user's mimeapps.list.
        const QString apps = dir.filePath("home/applications");
        return {apps, QStringList{apps} + systemFolders, dir.filePath("home/mimeapps.list")};
    }
    QString DefaultFor(const TAssociationPlaces& places) const {
        // Reads the default program for application/x-chess-pgn from the list.
        return TIniFile(places.MimeAppsList).ReadString("Default Applications", "application/x-chess-pgn");
    }
};

TEST(Installation, InstalledFilesSitInThePrefixAndABuildTreeReadsTheSources) {
    const TPlaces places;
    // Paths are derived from the prefix; SampleGames is named even though no such file was
    // created.
    const TInstallation installed = InstallationOf(places.Program, places.Sources);
    EXPECT_TRUE(installed.Installed);
    EXPECT_EQ(installed.Program, places.Program);
    EXPECT_EQ(installed.HelpFolder, places.Prefix + "/share/veltrano/help");
    EXPECT_EQ(installed.SampleGames, places.Prefix + "/share/veltrano/sample.pgn");
    EXPECT_EQ(installed.DesktopEntry, places.Entry);

    // A program outside a prefix reads help and data from the sources and has no desktop entry.
    const TInstallation built = InstallationOf(places.BuildProgram, places.Sources);
    EXPECT_FALSE(built.Installed);
    EXPECT_EQ(built.HelpFolder, places.Sources + "/help");
    EXPECT_EQ(built.SampleGames, places.Sources + "/data/sample.pgn");
    EXPECT_TRUE(built.DesktopEntry.isEmpty());

    // A prefix whose manual is gone is not taken for an installation.
    ASSERT_TRUE(QFile::remove(places.Prefix + "/share/veltrano/help/Veltrano-en.html"));
    EXPECT_FALSE(InstallationOf(places.Program, places.Sources).Installed);
}

TEST(Installation, TheRunningProgramReadsTheSourcesItWasBuiltFrom) {
    // The test program sits in the build tree: its manual is the sources' one.
    EXPECT_FALSE(ThisInstallation().Installed);
    // canonicalPath resolves ".." and links, so the two folders compare equal however they are
    // spelt.
    EXPECT_EQ(QDir(ThisInstallation().HelpFolder).canonicalPath(), QDir(VELTRANO_FIXTURES "/../../help").canonicalPath());
    EXPECT_TRUE(QFileInfo(ThisInstallation().HelpFolder + "/" + HelpFileName("Italiano")).isFile());
    EXPECT_TRUE(QFileInfo(ThisInstallation().SampleGames).isFile());
}

TEST(FileAssociation, AnInstalledProgramBecomesTheDefaultThroughItsOwnEntry) {
    const TPlaces places;
    const TInstallation installed = InstallationOf(places.Program, places.Sources);
    const TAssociationPlaces user = places.User({places.Prefix + "/share/applications"});
    // The prefix's folder is in the search list, so only the default in mimeapps.list is written,
    // naming the installed entry, and AssociatedProgram returns that entry's Exec.
    ASSERT_TRUE(AssociateProgram(installed, ".pgn", user));
    EXPECT_EQ(places.DefaultFor(user), DesktopId() + ".desktop;");
    EXPECT_FALSE(QFileInfo::exists(user.ApplicationsFolder)) << "no entry of its own";
    EXPECT_EQ(AssociatedProgram(".pgn", user), "veltrano %f");
}

TEST(FileAssociation, AnEntryOfItsOwnRunsTheProgramWhereTheDesktopCannotFindTheInstalledOne) {
    struct Case {
        const char* what;
        bool installed;
        bool prefixSearched;
        bool shadowed;  // the user has an older entry of the installed entry's name
    };
    const Case cases[] = {
        {"a build tree", false, true, false},
        {"a prefix the desktop does not search", true, false, false},
        {"an installed entry behind another of its name", true, true, true},
    };
    // In each case the default becomes veltrano.desktop; it is written in the user's folder, with
    // an Exec that quotes the program path, which holds a blank; AssociatedProgram then gives the
    // bare program path.
    for (const Case& c : cases) {
        const TPlaces places;
        const TAssociationPlaces user =
            places.User(c.prefixSearched ? QStringList{places.Prefix + "/share/applications"} : QStringList{});
        if (c.shadowed) Touch(user.ApplicationsFolder + "/" + DesktopId() + ".desktop", "[Desktop Entry]\nExec=other\n");
        const QString program = c.installed ? places.Program : places.BuildProgram;
        ASSERT_TRUE(AssociateProgram(InstallationOf(program, places.Sources), ".pgn", user)) << c.what;
        EXPECT_EQ(places.DefaultFor(user), "veltrano.desktop;") << c.what;
        EXPECT_TRUE(ReadAll(user.ApplicationsFolder + "/veltrano.desktop").contains("Exec=\"" + program + "\" %f\n")) << c.what;
        EXPECT_EQ(AssociatedProgram(".pgn", user), program) << c.what;
    }
}

TEST(StartOptions, HelpAndVersionAreAnsweredWhereverTheyStand) {
    const std::pair<QStringList, TStartRequest> cases[] = {
        {{}, TStartRequest::Window},
        {{"games.pgn", "3"}, TStartRequest::Window},
        {{"--helpful.pgn"}, TStartRequest::Window},
        {{"--help"}, TStartRequest::Usage},
        {{"-h"}, TStartRequest::Usage},
        {{"-platform", "offscreen", "--version"}, TStartRequest::Version},
        {{"-v", "--help"}, TStartRequest::Version},
    };
    // Options count at any position, even after -platform offscreen, and only as whole words:
    // "--helpful.pgn" is a file; with both -v and --help given, the answer is Version.
    for (const auto& [arguments, request] : cases)
        EXPECT_EQ(StartRequestOf(arguments), request) << arguments.join(' ').toStdString();
    // VELTRANO_VERSION is a string literal joined at compile time.
    EXPECT_EQ(VersionText(), "veltrano " VELTRANO_VERSION);
}

TEST(StartOptions, TheUsageNamesTheManualAndTheSampleGamesInTheLanguage) {
    const TPlaces places;
    const TInstallation installed = InstallationOf(places.Program, places.Sources);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Castellano", "Uso: veltrano [FICHERO.pgn [FILA]]\n", "Veltrano-es.html"},
        {"English", "Usage: veltrano [FILE.pgn [ROW]]\n", "Veltrano-en.html"},
        {"Italiano", "Uso: veltrano [FILE.pgn [RIGA]]\n", "Veltrano-it.html"},
    };
    for (const auto& [language, firstLine, manual] : cases) {
        // For each language: a translated first line, then the manual of that language under the
        // help folder and the sample games path, each after a blank and ending in a newline, and
        // both options spelt as given.
        const QString usage = UsageText(language, installed);
        EXPECT_TRUE(usage.startsWith(QString::fromUtf8(firstLine))) << usage.toStdString();
        EXPECT_TRUE(usage.contains(" " + installed.HelpFolder + "/" + manual + "\n")) << usage.toStdString();
        EXPECT_TRUE(usage.contains(" " + installed.SampleGames + "\n")) << usage.toStdString();
        for (const char* option : {"--help", "--version"}) EXPECT_TRUE(usage.contains(option)) << language;
    }
}

}  // namespace
