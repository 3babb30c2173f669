/*
 * Reads and writes the recent and favourite lists of an ini file, one section per list with keys
 * "1" up to its maximum. Game lists also write a companion section, the list's section plus " -
 * ficheros", that holds each entry's path under the same key. GameEntryText puts the path first in
 * an entry's text, and TRecentGame reads the number and the menu text back from that layout.
 * AddToTop keeps every list free of duplicates and no longer than its maximum.
 */
#include "app/files/recent_lists.h"

#include <string_view>

#include "app/settings/ini_file.h"
#include "store/gui/pgn_display_text.h"
#include "store/tags/event_data.h"

QStringList LoadIniList(const QString& iniFile, const TIniList& list) {
    const TIniFile ini(iniFile);
    const QString section = QString::fromUtf8(list.Section);
    QStringList entries;
    // Empty keys are skipped, so a gap at key 3 moves key 4's entry up to third; the next save
    // closes the gap.
    for (int key = 1; key <= list.Maximum; ++key) {
        const QString value = ini.ReadString(section, QString::number(key));
        if (!value.isEmpty()) entries << value;
    }
    return entries;
}

bool SaveIniList(const QString& iniFile, const TIniList& list, const QStringList& entries) {
    TIniFile ini(iniFile);
    const QString section = QString::fromUtf8(list.Section);
    // Walks every key up to the maximum, not just the entries, so keys left over from a longer
    // list are deleted, and entries beyond the maximum are never written.
    for (int key = 1; key <= list.Maximum; ++key) {
        if (key <= entries.size())
            ini.WriteString(section, QString::number(key), entries[key - 1]);
        else
            ini.DeleteKey(section, QString::number(key));
    }
    return ini.Save();
}

TRecentLists LoadRecentLists(const QString& iniFile) {
    return {LoadIniList(iniFile, RecentFilesList), LoadIniList(iniFile, FavouriteFilesList),
            LoadGameEntries(iniFile, RecentGamesList), LoadGameEntries(iniFile, FavouriteGamesList)};
}

// What each save returns is not looked at here.
void SaveRecentLists(const QString& iniFile, const TRecentLists& lists) {
    SaveIniList(iniFile, RecentFilesList, lists.RecentFiles);
    SaveIniList(iniFile, FavouriteFilesList, lists.FavouriteFiles);
    SaveGameEntries(iniFile, RecentGamesList, lists.RecentGames);
    SaveGameEntries(iniFile, FavouriteGamesList, lists.FavouriteGames);
}

QString GameEntryText(const QString& path, int number, const QString& white, const QString& black,
                      const QString& site, const QString& event, int year, const QString& result,
                      bool yearAlways) {
    // With path "C:/a.pgn", number 7, white "X", black "Y", site "S" and event "E", the text is
    // "C:/a.pgn 7 - X - Y   S E"; year 1999 and result "1-0" then add " (1999) 1-0".
    QString text = path + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" - ") + white +
                   QStringLiteral(" - ") + black + QStringLiteral("   ") + site + QLatin1Char(' ') + event;
    if (year != 0 || yearAlways) text += QStringLiteral(" (") + QString::number(year) + QLatin1Char(')');
    return text + QLatin1Char(' ') + result;
}

namespace {

// The section beside a game list that holds the paths of its entries, key by key.
TIniList PathsOf(const TIniList& list) {
    static const std::string recent = std::string(RecentGamesList.Section) + " - ficheros";
    static const std::string favourite = std::string(FavouriteGamesList.Section) + " - ficheros";
    // Any list other than the recent games maps to the favourite games' path section.
    const bool isRecent = std::string_view(list.Section) == RecentGamesList.Section;
    return {isRecent ? recent.c_str() : favourite.c_str(), list.Maximum};
}

}  // namespace

int TRecentGame::Number() const {
    // For "C:/a.pgn 7 - X ..." with Path "C:/a.pgn", the rest is "7 - X ..." and the part before
    // its first space, "7", is the number; a text that does not start with the path and a space
    // gives 0.
    if (!Text.startsWith(Path + QLatin1Char(' '))) return 0;
    const QString rest = Text.mid(Path.size() + 1);
    return rest.left(rest.indexOf(QLatin1Char(' '))).toInt();
}

QString TRecentGame::MenuText() const {
    // Cuts through the path's last '/', so "C:/d/a.pgn 7 - ..." shows as "a.pgn 7 - ..."; with no
    // '/', the index is -1 and the whole text stays.
    if (!Text.startsWith(Path)) return Text;
    return Text.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
}

void AddToTop(QStringList& entries, const QString& entry, int maximum) {
    // Removing the entry before prepending moves an existing copy up instead of listing it twice.
    entries.removeAll(entry);
    entries.prepend(entry);
    while (entries.size() > maximum) entries.removeLast();
}

void AddToTop(TRecentGames& entries, const TRecentGame& entry, int maximum) {
    entries.removeAll(entry);
    entries.prepend(entry);
    while (entries.size() > maximum) entries.removeLast();
}

TRecentGame GameEntryFromText(const QString& text) {
    // Without a " - ", indexOf gives -1 and left keeps the whole text.
    QString head = text.left(text.indexOf(QStringLiteral(" - ")));
    const qsizetype extension = head.indexOf(QStringLiteral(".pgn"));
    if (extension < 0) return {QString(), text};
    // The +4 keeps ".pgn" itself: "C:/x.pgn 7 - X" gives the path "C:/x.pgn".
    return {head.left(extension + 4), text};
}

TRecentGames LoadGameEntries(const QString& iniFile, const TIniList& list) {
    const TIniFile ini(iniFile);
    const QString section = QString::fromUtf8(list.Section);
    const QString pathSection = QString::fromUtf8(PathsOf(list).Section);
    TRecentGames entries;
    for (int key = 1; key <= list.Maximum; ++key) {
        const QString text = ini.ReadString(section, QString::number(key));
        if (text.isEmpty()) continue;
        const QString path = ini.ReadString(pathSection, QString::number(key));
        // The stored path is used only when the text really begins with it and a space; a missing
        // or stale path falls back to cutting the text.
        entries << (!path.isEmpty() && text.startsWith(path + QLatin1Char(' ')) ? TRecentGame{path, text}
                                                                                 : GameEntryFromText(text));
    }
    return entries;
}

bool SaveGameEntries(const QString& iniFile, const TIniList& list, const TRecentGames& entries) {
    QStringList texts, paths;
    for (const TRecentGame& entry : entries) {
        texts << entry.Text;
        paths << entry.Path;
    }
    // Both sections use the same keys, so key n of each stays paired; the paths are written only
    // when the texts saved.
    return SaveIniList(iniFile, list, texts) && SaveIniList(iniFile, PathsOf(list), paths);
}

TRecentGame GameEntryOf(const QString& path, int number, const TEventData& header, bool yearAlways) {
    // Every header field passes through PgnDisplayText before it goes into the text.
    return {path, GameEntryText(path, number, PgnDisplayText(header.White), PgnDisplayText(header.Black),
                                PgnDisplayText(header.Site), PgnDisplayText(header.Event), header.Year,
                                PgnDisplayText(header.Result), yearAlways)};
}
