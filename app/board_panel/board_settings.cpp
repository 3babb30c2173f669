#include "app/board_panel/board_settings.h"

#include <QWidget>

#include "app/board_panel/board_panel.h"

namespace {

const QString amplitudKey = QStringLiteral("Amplitud");

void LoadBounds(QSettings& settings, const QString& group, QWidget& widget) {
    settings.beginGroup(group);
    QRect bounds = widget.geometry();
    const auto apply = [&](const char* key, auto setter) {
        if (settings.contains(QLatin1String(key))) (bounds.*setter)(settings.value(QLatin1String(key)).toInt());
    };
    apply("Left", &QRect::moveLeft);
    apply("Top", &QRect::moveTop);
    apply("Width", &QRect::setWidth);
    apply("Height", &QRect::setHeight);
    widget.setGeometry(bounds);
    settings.endGroup();
}

void SaveBounds(QSettings& settings, const QString& group, const QWidget& widget) {
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Left"), widget.x());
    settings.setValue(QStringLiteral("Top"), widget.y());
    settings.setValue(QStringLiteral("Width"), widget.width());
    settings.setValue(QStringLiteral("Height"), widget.height());
    settings.endGroup();
}

}  // namespace

void LoadBoardSettings(QSettings& settings, TBoardPanel& panel) {
    LoadBounds(settings, QStringLiteral("Paneles/PanelTablero"), panel);
    LoadBounds(settings, QStringLiteral("Paneles/PanelFondo"), *panel.PanelFondo);
    if (settings.contains(QStringLiteral("Tablero/") + amplitudKey))
        panel.SetSquareSize(settings.value(QStringLiteral("Tablero/") + amplitudKey).toInt());
    LoadBounds(settings, QStringLiteral("Tablero"), *panel.Tablero);
}

void SaveBoardSettings(QSettings& settings, const TBoardPanel& panel) {
    SaveBounds(settings, QStringLiteral("Paneles/PanelTablero"), panel);
    SaveBounds(settings, QStringLiteral("Paneles/PanelFondo"), *panel.PanelFondo);
    SaveBounds(settings, QStringLiteral("Tablero"), *panel.Tablero);
    settings.setValue(QStringLiteral("Tablero/") + amplitudKey, panel.Tablero->Groesse());
}
