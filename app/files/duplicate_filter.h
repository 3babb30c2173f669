#pragma once
// The list filter that shows the duplicates of the open file: every game of a group, each
// with a note naming its group and kind, the game to keep marked as the fullest.

#include <QString>
#include <QStringList>

#include "classify/duplicates/duplicate_search.h"
#include "store/list/game_filter.h"

// Of a search over the open file alone (file 0).
TGameFilter DuplicateFilter(const TDuplicateSearch& search, const QString& language);
// The line that says what was found.
QString DuplicateSummary(const TDuplicateSearch& search, const QString& language);
