/*
 * Holds the four download catalogues as fixed tables and answers three questions about them: the
 * menu texts of a catalogue, the row behind a chosen menu text, and which weekly archives are not
 * yet on disk. CatalogueRows is the single switch from catalogue to table, and the other two
 * catalogue functions read through it, so the order of a table is the order of its menu. The menu
 * layer fills a menu with CatalogueMenuTexts, keeps each text as the entry's data, and hands it
 * back to FindCatalogueRow when the entry is chosen. MissingWeeklyArchives only checks file names
 * in a folder and does no network work.
 */
#include "app/downloads/download_catalogues.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Event rows carry the full file name with ".pgn", because the caller fetches them unzipped and
// uses File both after the server folder and after the local folder. Display is the menu text and
// also the key FindCatalogueRow matches, so each Display must be unique within the table.
const std::vector<TCatalogueRow> Events = {
    {QStringLiteral("Linares1993.pgn"), QStringLiteral("Linares 1993")},
    {QStringLiteral("Linares1994.pgn"), QStringLiteral("Linares 1994")},
    {QStringLiteral("Dortmund2000.pgn"), QStringLiteral("Dortmund 2000")},
    {QStringLiteral("WijkAanZee2001.pgn"), QStringLiteral("Wijk aan Zee 2001")},
    {QStringLiteral("Dortmund2002.pgn"), QStringLiteral("Dortmund 2002")},
    {QStringLiteral("Bazna2009.pgn"), QStringLiteral("Bazna 2009")},
    {QStringLiteral("Olympiad2010.pgn"), QStringLiteral("Olympiad Khanty-Mansiysk 2010")},
    {QStringLiteral("Candidates2013.pgn"), QStringLiteral("Candidates London 2013")},
    {QStringLiteral("Olympiad2014.pgn"), QStringLiteral("Olympiad Tromsø 2014")},
    {QStringLiteral("Candidates2014.pgn"), QStringLiteral("Candidates Khanty-Mansiysk 2014")},
};

// Player rows hold only a base name: the caller appends ".zip" for the download and ".pgn" for the
// file it opens, so a row "Tal" leads to "Tal.zip" and "Tal.pgn". These rows have no Spanish name,
// so only Display is ever matched.
const std::vector<TCatalogueRow> Players = {
    {QStringLiteral("Alekhine"), QStringLiteral("Alexander Alekhine")},
    {QStringLiteral("Anand"), QStringLiteral("Viswanathan Anand")},
    {QStringLiteral("Aronian"), QStringLiteral("Levon Aronian")},
    {QStringLiteral("Botvinnik"), QStringLiteral("Mikhail Botvinnik")},
    {QStringLiteral("Bronstein"), QStringLiteral("David Bronstein")},
    {QStringLiteral("Capablanca"), QStringLiteral("José Raúl Capablanca")},
    {QStringLiteral("Carlsen"), QStringLiteral("Magnus Carlsen")},
    {QStringLiteral("Caruana"), QStringLiteral("Fabiano Caruana")},
    {QStringLiteral("Euwe"), QStringLiteral("Max Euwe")},
    {QStringLiteral("Fischer"), QStringLiteral("Robert James Fischer")},
    {QStringLiteral("Ivanchuk"), QStringLiteral("Vassily Ivanchuk")},
    {QStringLiteral("Karpov"), QStringLiteral("Anatoly Karpov")},
    {QStringLiteral("Kasparov"), QStringLiteral("Garry Kasparov")},
    {QStringLiteral("Keres"), QStringLiteral("Paul Keres")},
    {QStringLiteral("Korchnoi"), QStringLiteral("Viktor Korchnoi")},
    {QStringLiteral("Kramnik"), QStringLiteral("Vladimir Kramnik")},
    {QStringLiteral("Larsen"), QStringLiteral("Bent Larsen")},
    {QStringLiteral("Lasker"), QStringLiteral("Emanuel Lasker")},
    {QStringLiteral("Morphy"), QStringLiteral("Paul Morphy")},
    {QStringLiteral("Nimzowitsch"), QStringLiteral("Aron Nimzowitsch")},
    {QStringLiteral("Petrosian"), QStringLiteral("Tigran Petrosian")},
    {QStringLiteral("Polgar"), QStringLiteral("Judit Polgar")},
    {QStringLiteral("Reshevsky"), QStringLiteral("Samuel Reshevsky")},
    {QStringLiteral("Rubinstein"), QStringLiteral("Akiba Rubinstein")},
    {QStringLiteral("Shirov"), QStringLiteral("Alexei Shirov")},
    {QStringLiteral("Smyslov"), QStringLiteral("Vasily Smyslov")},
    {QStringLiteral("Spassky"), QStringLiteral("Boris Spassky")},
    {QStringLiteral("Steinitz"), QStringLiteral("Wilhelm Steinitz")},
    {QStringLiteral("Tal"), QStringLiteral("Mikhail Tal")},
    {QStringLiteral("Topalov"), QStringLiteral("Veselin Topalov")},
};

// Title matches in order, the holder first; two years had two matches.
const std::vector<TCatalogueRow> WorldChampionship = {
    {QStringLiteral("WorldChamp1886.pgn"), QStringLiteral("1886 Steinitz - Zukertort")},
    {QStringLiteral("WorldChamp1889.pgn"), QStringLiteral("1889 Steinitz - Chigorin")},
    {QStringLiteral("WorldChamp1890.pgn"), QStringLiteral("1890 Steinitz - Gunsberg")},
    {QStringLiteral("WorldChamp1892.pgn"), QStringLiteral("1892 Steinitz - Chigorin")},
    {QStringLiteral("WorldChamp1894.pgn"), QStringLiteral("1894 Lasker - Steinitz")},
    {QStringLiteral("WorldChamp1896.pgn"), QStringLiteral("1896 Lasker - Steinitz")},
    {QStringLiteral("WorldChamp1907.pgn"), QStringLiteral("1907 Lasker - Marshall")},
    {QStringLiteral("WorldChamp1908.pgn"), QStringLiteral("1908 Lasker - Tarrasch")},
    {QStringLiteral("WorldChamp1910Schlechter.pgn"), QStringLiteral("1910 Lasker - Schlechter")},
    {QStringLiteral("WorldChamp1910Janowski.pgn"), QStringLiteral("1910 Lasker - Janowski")},
    {QStringLiteral("WorldChamp1921.pgn"), QStringLiteral("1921 Lasker - Capablanca")},
    {QStringLiteral("WorldChamp1927.pgn"), QStringLiteral("1927 Alekhine - Capablanca")},
    {QStringLiteral("WorldChamp1929.pgn"), QStringLiteral("1929 Alekhine - Bogoljubow")},
    {QStringLiteral("WorldChamp1934.pgn"), QStringLiteral("1934 Alekhine - Bogoljubow")},
    {QStringLiteral("WorldChamp1935.pgn"), QStringLiteral("1935 Alekhine - Euwe")},
    {QStringLiteral("WorldChamp1937.pgn"), QStringLiteral("1937 Euwe - Alekhine")},
    {QStringLiteral("WorldChamp1948.pgn"), QStringLiteral("1948 Match tournament The Hague - Moscow")},
    {QStringLiteral("WorldChamp1951.pgn"), QStringLiteral("1951 Botvinnik - Bronstein")},
    {QStringLiteral("WorldChamp1954.pgn"), QStringLiteral("1954 Botvinnik - Smyslov")},
    {QStringLiteral("WorldChamp1957.pgn"), QStringLiteral("1957 Botvinnik - Smyslov")},
    {QStringLiteral("WorldChamp1958.pgn"), QStringLiteral("1958 Smyslov - Botvinnik")},
    {QStringLiteral("WorldChamp1960.pgn"), QStringLiteral("1960 Botvinnik - Tal")},
    {QStringLiteral("WorldChamp1961.pgn"), QStringLiteral("1961 Tal - Botvinnik")},
    {QStringLiteral("WorldChamp1963.pgn"), QStringLiteral("1963 Botvinnik - Petrosian")},
    {QStringLiteral("WorldChamp1966.pgn"), QStringLiteral("1966 Petrosian - Spassky")},
    {QStringLiteral("WorldChamp1969.pgn"), QStringLiteral("1969 Petrosian - Spassky")},
    {QStringLiteral("WorldChamp1972.pgn"), QStringLiteral("1972 Spassky - Fischer")},
    {QStringLiteral("WorldChamp1978.pgn"), QStringLiteral("1978 Karpov - Korchnoi")},
    {QStringLiteral("WorldChamp1981.pgn"), QStringLiteral("1981 Karpov - Korchnoi")},
    {QStringLiteral("WorldChamp1984.pgn"), QStringLiteral("1984 Karpov - Kasparov")},
    {QStringLiteral("WorldChamp1985.pgn"), QStringLiteral("1985 Karpov - Kasparov")},
    {QStringLiteral("WorldChamp1986.pgn"), QStringLiteral("1986 Kasparov - Karpov")},
    {QStringLiteral("WorldChamp1987.pgn"), QStringLiteral("1987 Kasparov - Karpov")},
    {QStringLiteral("WorldChamp1990.pgn"), QStringLiteral("1990 Kasparov - Karpov")},
    {QStringLiteral("WorldChamp1993Short.pgn"), QStringLiteral("1993 Kasparov - Short")},
    {QStringLiteral("WorldChamp1993Timman.pgn"), QStringLiteral("1993 Karpov - Timman")},
    {QStringLiteral("WorldChamp1995.pgn"), QStringLiteral("1995 Kasparov - Anand")},
    {QStringLiteral("WorldChamp1996.pgn"), QStringLiteral("1996 Karpov - Kamsky")},
    {QStringLiteral("WorldChamp2000.pgn"), QStringLiteral("2000 Kasparov - Kramnik")},
    {QStringLiteral("WorldChamp2004.pgn"), QStringLiteral("2004 Kramnik - Leko")},
    {QStringLiteral("WorldChamp2006.pgn"), QStringLiteral("2006 Kramnik - Topalov")},
    {QStringLiteral("WorldChamp2007.pgn"), QStringLiteral("2007 Tournament Mexico City")},
    {QStringLiteral("WorldChamp2008.pgn"), QStringLiteral("2008 Anand - Kramnik")},
    {QStringLiteral("WorldChamp2010.pgn"), QStringLiteral("2010 Anand - Topalov")},
    {QStringLiteral("WorldChamp2012.pgn"), QStringLiteral("2012 Anand - Gelfand")},
    {QStringLiteral("WorldChamp2013.pgn"), QStringLiteral("2013 Anand - Carlsen")},
    {QStringLiteral("WorldChamp2014.pgn"), QStringLiteral("2014 Carlsen - Anand")},
    {QStringLiteral("WorldChamp2016.pgn"), QStringLiteral("2016 Carlsen - Karjakin")},
    {QStringLiteral("WorldChamp2018.pgn"), QStringLiteral("2018 Carlsen - Caruana")},
    {QStringLiteral("WorldChamp2021.pgn"), QStringLiteral("2021 Carlsen - Nepomniachtchi")},
};

// Opening rows are the only ones with a third field; CatalogueMenuTexts shows it in Spanish and
// FindCatalogueRow accepts it as well as the English text. Where both texts are equal, as in
// "Caro-Kann", either language finds the same row. File is a base name here too, fetched as a zip.
const std::vector<TCatalogueRow> Openings = {
    {QStringLiteral("Modern"), QStringLiteral("Modern"), QStringLiteral("Moderna")},
    {QStringLiteral("SemiBenoni"), QStringLiteral("Semi-Benoni"), QStringLiteral("Semi Benoni")},
    {QStringLiteral("Sicilian"), QStringLiteral("Sicilian"), QStringLiteral("Siciliana")},
    {QStringLiteral("French"), QStringLiteral("French"), QStringLiteral("Francesa")},
    {QStringLiteral("CaroKann"), QStringLiteral("Caro-Kann"), QStringLiteral("Caro-Kann")},
    {QStringLiteral("RuyLopez"), QStringLiteral("Ruy Lopez"), QStringLiteral("Ruy López")},
    {QStringLiteral("KingsIndian"), QStringLiteral("King's Indian"), QStringLiteral("India de rey")},
    {QStringLiteral("QueensGambit"), QStringLiteral("Queen's Gambit"), QStringLiteral("Gambito de dama")},
};

}  // namespace

// Returns a reference to a table that lives for the whole program, so callers may keep it or
// iterate it without copying.
const std::vector<TCatalogueRow>& CatalogueRows(TCatalogue catalogue) {
    switch (catalogue) {
    case TCatalogue::Events: return Events;
    case TCatalogue::Players: return Players;
    case TCatalogue::WorldChampionship: return WorldChampionship;
    case TCatalogue::Openings: return Openings;
    }
    // Reached only for a value outside the four enumerators; falling back to the events table
    // keeps the function returning a valid reference.
    return Events;
}

// Builds the texts in table order from the same rows FindCatalogueRow searches, so each text shown
// can be found again later.
QStringList CatalogueMenuTexts(TCatalogue catalogue, bool spanish) {
    QStringList texts;
    for (const TCatalogueRow& row : CatalogueRows(catalogue))
        texts << (spanish && catalogue == TCatalogue::Openings ? row.SpanishName : row.Display);
    return texts;
}

// Linear search for the first row whose English or Spanish text equals text exactly, with case and
// spacing significant; "sicilian" finds nothing.
std::optional<TCatalogueRow> FindCatalogueRow(TCatalogue catalogue, const QString& text) {
    for (const TCatalogueRow& row : CatalogueRows(catalogue))
        if (row.Display == text || (!row.SpanishName.isEmpty() && row.SpanishName == text)) return row;
    // A miss yields an empty optional, and the caller then does nothing.
    return std::nullopt;
}

// Walks downwards from newest and collects the numbers whose ".pgn" is absent. For example, with
// newest 5, limit 3 and only twic4.pgn present, the result is twic5, twic3, twic2. A negative
// newest or a limit of 0 or less gives an empty list.
QStringList MissingWeeklyArchives(const QString& folder, int newest, int limit) {
    QStringList missing;
    const QDir dir(folder);
    // The loop stops at number 0 or once limit names are collected, whichever comes first, so the
    // folder is never checked further back than needed.
    for (int number = newest; number >= 0 && missing.size() < limit; --number) {
        const QString name = QStringLiteral("twic%1").arg(number);
        // Only the ".pgn" counts as present; a zip of the same archive left in the folder still
        // lists the archive as missing.
        if (!QFileInfo::exists(dir.filePath(name + QStringLiteral(".pgn")))) missing << name;
    }
    return missing;
}
