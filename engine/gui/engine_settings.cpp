/*
 * Reads and writes each engine's settings and its UCI option values through QSettings. loadGroup
 * reads one group's keys, and the executable falls back to a default path when none is stored.
 * LoadEngineSettings and LoadSecondEngineSettings differ only in the group they read and in how
 * that default is found. Option values are kept as one flat list of alternating names and values
 * under a key made from the engine's path. Protocol names convert both ways, and an unknown or
 * missing name reads as Auto.
 */
#include "engine/gui/engine_settings.h"

#include <QSettings>
#include <QUrl>
#include <algorithm>

#include "engine/system_engines.h"

namespace {

TEngineSettings loadGroup(const QString& group, const QString& defaultPath) {
    const QSettings settings;
    TEngineSettings values;
    values.Group = group;
    // Joins the group and the key name with a slash, for example "Motor2/Lineas".
    const auto key = [&group](const char* name) { return group + QLatin1Char('/') + QLatin1String(name); };
    values.ExePath = settings.value(key("Ejecutable"), defaultPath).toString();
    // A missing key gives an empty string, which ProtocolFromName turns into Auto.
    values.Protocol = ProtocolFromName(settings.value(key("Protocolo")).toString());
    // ScoreView is only changed when the stored flag is true; otherwise the struct's default,
    // White, stays.
    if (settings.value(key("PuntuacionDelBando"), false).toBool()) values.ScoreView = TScoreView::SideToMove;
    // Stored counts outside 1 to 5 are pulled back into range: 0 reads as 1 and 9 as 5. A value
    // that is not a number reads as 0, so it also becomes 1.
    values.Lines = std::clamp(settings.value(key("Lineas"), 1).toInt(), 1, 5);
    values.Listed = settings.value(key("Lista")).toStringList();
    return values;
}

}  // namespace

TEngineSettings LoadEngineSettings(const QString& oldDefault) {
    // The default path is worked out before value() is called, so the installed engines are
    // searched on every load, even when a path is already stored.
    return loadGroup(kFirstEngineGroup,
                     QString::fromStdString(DefaultEnginePath(EngineSearchFolders(), oldDefault.toStdString()).string()));
}

TEngineSettings LoadSecondEngineSettings(const QString& firstEngine) {
    const std::vector<std::filesystem::path> installed = FindSystemEngines();
    // Takes the first installed engine whose path is not the first engine's. When every installed
    // engine matches, or none is found, the default is firstEngine itself.
    const auto other = std::find_if(installed.begin(), installed.end(),
                                    [&](const std::filesystem::path& path) { return QString::fromStdString(path.string()) != firstEngine; });
    return loadGroup(kSecondEngineGroup, other != installed.end() ? QString::fromStdString(other->string()) : firstEngine);
}

void SaveEngineSettings(const TEngineSettings& values) {
    QSettings settings;
    const auto key = [&values](const char* name) { return values.Group + QLatin1Char('/') + QLatin1String(name); };
    settings.setValue(key("Ejecutable"), values.ExePath);
    settings.setValue(key("Protocolo"), ProtocolName(values.Protocol));
    settings.setValue(key("PuntuacionDelBando"), values.ScoreView == TScoreView::SideToMove);
    settings.setValue(key("Lineas"), values.Lines);
    settings.setValue(key("Lista"), values.Listed);
}

namespace {

// A group of its own per engine: a path's slashes would nest groups.
QString optionsGroup(const QString& exePath) {
    // Slashes are encoded too, so "/usr/games/stockfish" gives the key
    // "MotorOpciones/%2Fusr%2Fgames%2Fstockfish".
    return QStringLiteral("MotorOpciones/") + QString::fromLatin1(QUrl::toPercentEncoding(exePath));
}

}  // namespace

TOptionValues LoadEngineOptions(const QString& exePath) {
    QSettings settings;
    const QStringList pairs = settings.value(optionsGroup(exePath)).toStringList();
    TOptionValues values;
    // Reads the list two entries at a time; an odd last entry has no value and is dropped, so 5
    // entries give 2 pairs.
    for (qsizetype at = 0; at + 1 < pairs.size(); at += 2)
        values.emplace_back(pairs[at].toStdString(), pairs[at + 1].toStdString());
    return values;
}

void SaveEngineOptions(const QString& exePath, const TOptionValues& values) {
    QStringList pairs;
    for (const auto& [name, value] : values) pairs << QString::fromStdString(name) << QString::fromStdString(value);
    QSettings settings;
    // With no values the key is removed rather than stored as an empty list, so a later load finds
    // nothing.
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
    // Auto, and any other value, is written as "auto".
    default:
        return QStringLiteral("auto");
    }
}

TEngineProtocol ProtocolFromName(const QString& name) {
    if (name == QStringLiteral("xboard")) return TEngineProtocol::Xboard;
    if (name == QStringLiteral("uci")) return TEngineProtocol::Uci;
    return TEngineProtocol::Auto;
}
