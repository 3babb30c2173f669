#pragma once
// The collections the download menus offer: events, players, world championship matches
// and openings, each row a file on the collections server and the text the menu shows;
// and the weekly archives not yet downloaded. The hosts are settings, not part of these.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct TCatalogueRow {
    TCatalogueRow(QString file, QString display, QString spanishName = {})
        : File(std::move(file)), Display(std::move(display)), SpanishName(std::move(spanishName)) {}
    QString File;         // file name with ".pgn" (events, matches) or base name (players, openings)
    QString Display;      // the menu text (the English one for openings)
    QString SpanishName;  // openings only
};

enum class TCatalogue { Events, Players, WorldChampionship, Openings };

const std::vector<TCatalogueRow>& CatalogueRows(TCatalogue catalogue);

// The menu texts in catalogue order; openings in Spanish when spanish is set.
QStringList CatalogueMenuTexts(TCatalogue catalogue, bool spanish);

// The row whose menu text is exactly text (in either language for openings); none when
// no row has it, so that a miss never reuses an earlier answer.
std::optional<TCatalogueRow> FindCatalogueRow(TCatalogue catalogue, const QString& text);

// "twic" + n for the archives from 0 to newest whose ".pgn" is not in folder, newest
// first, at most limit of them.
QStringList MissingWeeklyArchives(const QString& folder, int newest, int limit = 30);
