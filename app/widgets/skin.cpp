#include "app/widgets/skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void ApplySkin(QApplication& application) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(fusion);
    }
    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xdf, 0xe8, 0xf5));
    palette.setColor(QPalette::Button, QColor(0xe7, 0xee, 0xf8));
    palette.setColor(QPalette::Highlight, QColor(0x3a, 0x78, 0xc2));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    application.setPalette(palette);
}
