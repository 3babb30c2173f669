/*
 * Turns a duplicate search into a list filter and a one-line summary. Each group gets a label
 * numbered from 1 and worded by its kind. Every game of the group is added to the filter with that
 * label, and the first game also gets the "fullest" note. The summary counts as copies every game
 * of a group after its first.
 */
#include "app/files/duplicate_filter.h"

#include "app/languages/program_texts.h"

TGameFilter DuplicateFilter(const TDuplicateSearch& search, const QString& language) {
    TGameFilter filter;
    for (std::size_t group = 0; group < search.groups.size(); ++group) {
        const TDuplicateGroup& games = search.groups[group];
        const QString label = ProgramText(games.kind == TDuplicateKind::Same ? "Grupo %1, misma partida"
                                                                             : "Grupo %1, copia más corta",
                                          language)
                                  .arg(group + 1);
        for (std::size_t at = 0; at < games.games.size(); ++at) {
            // Position 0 of a group is the game marked as the most complete.
            const QString note = at == 0 ? label + ProgramText(" · la más completa", language) : label;
            // Groups hold indices into search.games, whose entry identifies the game in the list.
            filter.Add(search.games[games.games[at]].entry, note.toStdString());
        }
    }
    return filter;
}

QString DuplicateSummary(const TDuplicateSearch& search, const QString& language) {
    if (search.groups.empty()) return ProgramText("No hay partidas duplicadas.", language);
    std::size_t copies = 0;
    // Groups of 3 and 2 games give 2 + 1 = 3 copies.
    for (const TDuplicateGroup& group : search.groups) copies += group.games.size() - 1;
    return ProgramText("%1 grupos de partidas duplicadas, %2 copias.", language).arg(search.groups.size()).arg(copies);
}
