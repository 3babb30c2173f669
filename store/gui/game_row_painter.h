#pragma once
// The default drawing of a game list row: six cells under the six header buttons —
// the game number ("%6d"), White and Black in bold, Event and Site, the year, and the
// Result in bold.

#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>

#include "store/event_data.h"

class QPainter;

// "Event, Site", leaving out a value that is empty or "?".
QString EventAndSiteText(const TEventData& header);

// The cells' rectangles: cell k spans the row from w1+…+w(k−1) to w1+…+wk − 2k.
QVector<QRect> GameRowCells(const QRect& row, const QVector<int>& columnWidths);

void DrawGameRow(QPainter& painter, const QRect& row, const TEventData& header, std::int64_t entry,
                 const QVector<int>& columnWidths, const QFont& font);
