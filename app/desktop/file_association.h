#pragma once
// The association of a file extension with this program, the freedesktop way: a desktop
// entry in the user's applications folder, named the default for the extension's MIME
// type in the user's mimeapps.list.

#include <QString>
#include <QStringList>

struct TInstallation;

struct TAssociationPlaces {
    QString ApplicationsFolder;   // where the desktop entry is written
    QStringList SearchFolders;    // where desktop entries are looked for, the user's first
    QString MimeAppsList;         // the user's defaults
};

// ~/.local/share/applications, the system's applications folders, ~/.config/mimeapps.list.
TAssociationPlaces UserAssociationPlaces();

// ".pgn" is application/x-chess-pgn; others as the MIME database names them.
QString MimeTypeOfExtension(const QString& ext);

// Writes progName's desktop entry, which opens a file with exePath (quoted), and makes it
// the default for ext. False when a file cannot be written.
bool AssociateExtension(const QString& progName, const QString& ext, const QString& exePath,
                        const TAssociationPlaces& places = UserAssociationPlaces());

// Makes the program open ext by default. An installed program's own desktop entry becomes
// the default when the desktop finds it in places.SearchFolders; otherwise (a build tree,
// or a prefix the desktop does not look in) a user entry that runs installation.Program
// is written first. False when a file cannot be written.
bool AssociateProgram(const TInstallation& installation, const QString& ext,
                      const TAssociationPlaces& places = UserAssociationPlaces());

// The program that opens ext by default: the first word of its desktop entry's command
// (the text between the first two double quotes when quoted); empty when none is set.
QString AssociatedProgram(const QString& ext, const TAssociationPlaces& places = UserAssociationPlaces());
