#pragma once
// The engine the analysis uses and how to speak to it, kept in the settings group
// "Motor": "Ejecutable" (the program's path), "Protocolo" ("auto", "xboard", "uci"),
// "PuntuacionDelBando" (true: scores from the side to move's view, not White's),
// "Lineas" (how many lines a UCI engine shows) and "Lista" (the engines the player has
// chosen, to choose from again). Each engine's UCI options are kept apart, in
// "MotorOpciones/<the path, percent-encoded>". The second engine, analysing beside the
// first, keeps the same keys in the group "Motor2".

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "engine/analyse_thread_wb.h"

using TOptionValues = std::vector<std::pair<std::string, std::string>>;

inline const QString kFirstEngineGroup = QStringLiteral("Motor");
inline const QString kSecondEngineGroup = QStringLiteral("Motor2");

struct TEngineSettings {
    QString Group = kFirstEngineGroup;  // where the settings are kept
    QString ExePath;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    TScoreView ScoreView = TScoreView::White;
    int Lines = 1;
    QStringList Listed;
};

// With no engine chosen yet: the first engine installed, else oldDefault where it exists,
// else none (empty: the built-in analysis).
TEngineSettings LoadEngineSettings(const QString& oldDefault);
// The second engine; with none chosen yet, the first installed engine other than
// firstEngine (or that one, when it is the only one).
TEngineSettings LoadSecondEngineSettings(const QString& firstEngine);
void SaveEngineSettings(const TEngineSettings& settings);

// The UCI options the player set for the engine at exePath, in the order set.
TOptionValues LoadEngineOptions(const QString& exePath);
void SaveEngineOptions(const QString& exePath, const TOptionValues& values);

QString ProtocolName(TEngineProtocol protocol);
TEngineProtocol ProtocolFromName(const QString& name);
