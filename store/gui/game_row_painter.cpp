#include "store/gui/game_row_painter.h"

#include <QPainter>

#include "store/gui/pgn_display_text.h"

namespace {

constexpr int NumberIndent = 5;

void DrawCell(QPainter& painter, const QRect& cell, const QString& text, const QFont& font, bool bold) {
    QFont cellFont(font);
    cellFont.setBold(bold);
    painter.setFont(cellFont);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

QString EventAndSiteText(const TEventData& header) { return PgnDisplayText(EventAndSite(header)); }

QVector<QRect> GameRowCells(const QRect& row, const QVector<int>& columnWidths) {
    QVector<QRect> cells;
    int left = 0;
    for (int k = 0; k < columnWidths.size(); ++k) {
        const int right = left + columnWidths[k] - 2 * (k + 1);
        cells.push_back(QRect(row.left() + left, row.top(), std::max(0, right - left), row.height()));
        left += columnWidths[k];
    }
    return cells;
}

void DrawGameRow(QPainter& painter, const QRect& row, const TEventData& header, std::int64_t entry,
                 const QVector<int>& columnWidths, const QFont& font) {
    const QVector<QRect> cells = GameRowCells(row, columnWidths);
    if (cells.size() < 6) return;
    painter.save();
    painter.setClipRect(row);
    DrawCell(painter, cells[0].adjusted(NumberIndent, 0, 0, 0), QString::asprintf("%6lld", (long long)(entry + 1)),
             font, false);
    DrawCell(painter, cells[1], PgnDisplayText(header.White), font, true);
    DrawCell(painter, cells[2], PgnDisplayText(header.Black), font, true);
    DrawCell(painter, cells[3], EventAndSiteText(header), font, false);
    DrawCell(painter, cells[4], header.Year ? QString::number(header.Year) : QString(), font, false);
    DrawCell(painter, cells[5], PgnDisplayText(header.Result), font, true);
    painter.restore();
}
