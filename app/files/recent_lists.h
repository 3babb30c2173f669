#pragma once
// The recent and favourite lists kept in "setup.ini" in the documents folder: one section
// per list, keys "1" (newest) up to the list's maximum.

#include <QString>
#include <QStringList>
#include <QList>
#include <array>

struct TEventData;

struct TIniList {
    const char* Section;
    int Maximum;
};

inline constexpr TIniList RecentFilesList{"Ficheros recientes", 100};
inline constexpr TIniList FavouriteFilesList{"Ficheros favoritos", 100};
inline constexpr TIniList RecentGamesList{"Partidas recientes", 500};
inline constexpr TIniList FavouriteGamesList{"Partidas favoritas", 100};

// A recent or favourite game: the entry's text in the list's format, and the path of its
// file kept apart, so that a path holding " - " or ".pgn" is never cut at the wrong place.
struct TRecentGame {
    QString Path;
    QString Text;
    // The game's number in its file (from 1), which follows the path; 0 when unreadable.
    int Number() const;
    // The entry as the menu shows it: the folder part left out.
    QString MenuText() const;
    bool operator==(const TRecentGame&) const = default;
};
using TRecentGames = QList<TRecentGame>;

struct TRecentLists {
    QStringList RecentFiles, FavouriteFiles;
    TRecentGames RecentGames, FavouriteGames;
};

// Puts the entry at the top; one already there moves up. Paths are compared with their
// case, as the file system does. The oldest entries beyond the maximum fall off.
void AddToTop(QStringList& entries, const QString& entry, int maximum);
void AddToTop(TRecentGames& entries, const TRecentGame& entry, int maximum);

// An entry without its path kept apart (a list written by an older program): cut at the
// first " - ", then at the first ".pgn", as that program read it back.
TRecentGame GameEntryFromText(const QString& text);
// The game entries of a section; the paths come from the companion section when it holds
// this entry's path.
TRecentGames LoadGameEntries(const QString& iniFile, const TIniList& list);
bool SaveGameEntries(const QString& iniFile, const TIniList& list, const TRecentGames& entries);

// Entries from key "1" on; missing and empty keys are skipped.
QStringList LoadIniList(const QString& iniFile, const TIniList& list);
// Writes keys "1".. for the entries (at most the maximum) and deletes the keys after them.
bool SaveIniList(const QString& iniFile, const TIniList& list, const QStringList& entries);

// The entry of a game of the file: its number (from 1) and its header as shown.
TRecentGame GameEntryOf(const QString& path, int number, const TEventData& header, bool yearAlways = false);

TRecentLists LoadRecentLists(const QString& iniFile);
void SaveRecentLists(const QString& iniFile, const TRecentLists& lists);

// A game entry: path, its number in the file, the players, site, event, year and result.
// A year of 0 is left out unless yearAlways (the favourite games keep it).
QString GameEntryText(const QString& path, int number, const QString& white, const QString& black,
                      const QString& site, const QString& event, int year, const QString& result,
                      bool yearAlways = false);
