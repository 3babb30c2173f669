#include "engine/gui/engine_settings.h"

#include <QSettings>
#include <QUrl>
#include <algorithm>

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
    values.Lines = std::clamp(settings.value(QStringLiteral("Motor/Lineas"), 1).toInt(), 1, 5);
    values.Listed = settings.value(QStringLiteral("Motor/Lista")).toStringList();
    return values;
}

void SaveEngineSettings(const TEngineSettings& values) {
    QSettings settings;
    settings.setValue(QStringLiteral("Motor/Ejecutable"), values.ExePath);
    settings.setValue(QStringLiteral("Motor/Protocolo"), ProtocolName(values.Protocol));
    settings.setValue(QStringLiteral("Motor/PuntuacionDelBando"), values.ScoreView == TScoreView::SideToMove);
    settings.setValue(QStringLiteral("Motor/Lineas"), values.Lines);
    settings.setValue(QStringLiteral("Motor/Lista"), values.Listed);
}

namespace {

// A group of its own per engine: a path's slashes would nest groups.
QString optionsGroup(const QString& exePath) {
    return QStringLiteral("MotorOpciones/") + QString::fromLatin1(QUrl::toPercentEncoding(exePath));
}

}  // namespace

TOptionValues LoadEngineOptions(const QString& exePath) {
    QSettings settings;
    const QStringList pairs = settings.value(optionsGroup(exePath)).toStringList();
    TOptionValues values;
    for (qsizetype at = 0; at + 1 < pairs.size(); at += 2)
        values.emplace_back(pairs[at].toStdString(), pairs[at + 1].toStdString());
    return values;
}

void SaveEngineOptions(const QString& exePath, const TOptionValues& values) {
    QStringList pairs;
    for (const auto& [name, value] : values) pairs << QString::fromStdString(name) << QString::fromStdString(value);
    QSettings settings;
    if (pairs.isEmpty())
        settings.remove(optionsGroup(exePath));
    else
        settings.setValue(optionsGroup(exePath), pairs);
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
