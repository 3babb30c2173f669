#include "engine/gui/engine_settings.h"

#include <QSettings>

#include "engine/system_engines.h"

TEngineSettings LoadEngineSettings(const QString& oldDefault) {
    const QSettings settings;
    TEngineSettings values;
    const QString key = QStringLiteral("Motor/Ejecutable");
    values.ExePath = settings.contains(key) ? settings.value(key).toString()
                                            : QString::fromStdString(
                                                  DefaultEnginePath(EngineSearchFolders(), oldDefault.toStdString()).string());
    values.Protocol = ProtocolFromName(settings.value(QStringLiteral("Motor/Protocolo")).toString());
    if (settings.value(QStringLiteral("Motor/PuntuacionDelBando"), false).toBool()) values.ScoreView = TScoreView::SideToMove;
    return values;
}

void SaveEngineSettings(const TEngineSettings& values) {
    QSettings settings;
    settings.setValue(QStringLiteral("Motor/Ejecutable"), values.ExePath);
    settings.setValue(QStringLiteral("Motor/Protocolo"), ProtocolName(values.Protocol));
    settings.setValue(QStringLiteral("Motor/PuntuacionDelBando"), values.ScoreView == TScoreView::SideToMove);
}

QString ProtocolName(TEngineProtocol protocol) {
    switch (protocol) {
    case TEngineProtocol::Xboard:
        return QStringLiteral("xboard");
    case TEngineProtocol::Uci:
        return QStringLiteral("uci");
    default:
        return QStringLiteral("auto");
    }
}

TEngineProtocol ProtocolFromName(const QString& name) {
    if (name == QStringLiteral("xboard")) return TEngineProtocol::Xboard;
    if (name == QStringLiteral("uci")) return TEngineProtocol::Uci;
    return TEngineProtocol::Auto;
}
