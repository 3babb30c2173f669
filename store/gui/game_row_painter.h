#pragma once
// The default drawing of a game list row: one cell under each shown header section,
// clipped to it; text that does not fit ends with "…"; numbers are right-aligned; White,
// Black and the Result in bold.

#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>

#include "store/gui/game_columns.h"
#include "store/tags/event_data.h"

class QPainter;

// "Event, Site", leaving out a value that is empty or "?".
QString EventAndSiteText(const TEventData& header);

// One cell of a row: the column and the part of the row under its header section.
struct TGameCell {
    TGameColumn Column;
    QRect Rect;
};

// The font of a column's text, and the part of a cell its text may take.
QFont CellFont(TGameColumn column, const QFont& font);
QRect CellTextRect(const QRect& cell);
// The least cell width that shows the column's widest usual value whole (0 for names).
int CellWidthForWidestValue(TGameColumn column, const QFont& font);
// The text as drawn in a cell of that width: elided with "…" when it does not fit.
QString FittedCellText(const QString& text, TGameColumn column, int cellWidth, const QFont& font);

void DrawGameRow(QPainter& painter, const QVector<TGameCell>& cells, const TEventData& header, std::int64_t entry,
                 const QFont& font, const QString& note = {});
