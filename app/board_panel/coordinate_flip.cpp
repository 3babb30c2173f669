#include "app/board_panel/coordinate_flip.h"

#include <cstdlib>

#include "app/board_panel/board_panel.h"

QString FlippedCoordinate(const QString& label) {
    if (label.size() != 1) return label;
    const QChar c = label.front();
    if (c >= u'1' && c <= u'8') return QString::number(std::abs(c.digitValue() - 9));
    if (c >= u'A' && c <= u'H') return QString(QChar(u'A' + (u'H' - c.unicode())));
    if (c >= u'a' && c <= u'h') return QString(QChar(u'a' + (u'h' - c.unicode())));
    return label;
}

void FlipBoardAndLabels(TBoardPanel& panel) {
    for (bool secondSet : {false, true}) {
        for (int i = 1; i <= 16; ++i) {
            QLabel* label = panel.CoordinateLabel(secondSet, i);
            label->setText(FlippedCoordinate(label->text()));
        }
    }
    panel.Tablero->Flip();
    panel.PlaceCoordinateLabels(true);
}
