#pragma once
// Where the program's shipped files are. Installed, they sit in the program's prefix
// (PREFIX/bin/veltrano beside PREFIX/share/veltrano and the desktop entry in
// PREFIX/share/applications); run from a build tree, they are read from the sources the
// program was built from.

#include <QIcon>
#include <QString>

struct TInstallation {
    bool Installed = false;
    QString Program;       // the program's own path
    QString HelpFolder;    // the manuals, Veltrano-es.html, Veltrano-en.html, Veltrano-it.html
    QString SampleGames;   // sample.pgn
    QString DesktopEntry;  // the installed desktop entry; empty from a build tree
};

// The places for the program at programPath: installed when the prefix above its folder
// holds the manual, else those of the source folder.
TInstallation InstallationOf(const QString& programPath, const QString& sourceFolder);

// The running program's (QCoreApplication must exist).
const TInstallation& ThisInstallation();

// The manual's file name in the language: "Veltrano-es.html" under "Castellano",
// "Veltrano-it.html" under "Italiano", "Veltrano-en.html" under every other.
QString HelpFileName(const QString& language);

// The desktop entry's name, which is also the icon's: "example.veltrano.Veltrano".
QString DesktopId();

// The program's icon: the icon theme's (installed in hicolor), else the one built into
// the program.
QIcon ProgramIcon();
