#include "store/gui/game_row_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "store/gui/pgn_display_text.h"

namespace {

constexpr int CellPadding = 4;  // on each side, so that neighbouring texts never touch

}  // namespace

QString EventAndSiteText(const TEventData& header) { return PgnDisplayText(EventAndSite(header)); }

QFont CellFont(TGameColumn column, const QFont& font) {
    QFont cellFont(font);
    cellFont.setBold(GameColumnInfo(column).Bold);
    return cellFont;
}

QRect CellTextRect(const QRect& cell) { return cell.adjusted(CellPadding, 0, -CellPadding, 0); }

int CellWidthForWidestValue(TGameColumn column, const QFont& font) {
    const QString widest = QString::fromLatin1(GameColumnInfo(column).WidestValue);
    if (widest.isEmpty()) return 0;
    // Rounded up with a pixel to spare: eliding measures in fractions of a pixel.
    const qreal advance = QFontMetricsF(CellFont(column, font)).horizontalAdvance(widest);
    return int(std::ceil(advance)) + 1 + 2 * CellPadding;
}

QString FittedCellText(const QString& text, TGameColumn column, int cellWidth, const QFont& font) {
    const int width = CellTextRect(QRect(0, 0, cellWidth, 1)).width();
    return QFontMetrics(CellFont(column, font)).elidedText(text, Qt::ElideRight, std::max(0, width));
}

void DrawGameRow(QPainter& painter, const QVector<TGameCell>& cells, const TEventData& header, std::int64_t entry,
                 const QFont& font, const QString& note) {
    painter.save();
    for (const TGameCell& cell : cells) {
        const QRect textRect = CellTextRect(cell.Rect);
        if (textRect.width() <= 0) continue;
        const TGameColumnInfo& info = GameColumnInfo(cell.Column);
        painter.setFont(CellFont(cell.Column, font));
        painter.setClipRect(cell.Rect);
        const QString text = FittedCellText(GameCellText(cell.Column, header, entry, note), cell.Column, cell.Rect.width(), font);
        const Qt::Alignment horizontal = info.Number ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(textRect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
    painter.restore();
}
