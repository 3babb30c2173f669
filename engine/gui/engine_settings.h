#pragma once
// The engine the analysis uses and how to speak to it, kept in the settings group
// "Motor": "Ejecutable" (the program's path), "Protocolo" ("auto", "xboard", "uci") and
// "PuntuacionDelBando" (true: scores from the side to move's view, not White's).

#include <QString>

#include "engine/analyse_thread_wb.h"

struct TEngineSettings {
    QString ExePath;
    TEngineProtocol Protocol = TEngineProtocol::Auto;
    TScoreView ScoreView = TScoreView::White;
};

// With no engine chosen yet: the first engine installed, else oldDefault where it exists,
// else none (empty: the built-in analysis).
TEngineSettings LoadEngineSettings(const QString& oldDefault);
void SaveEngineSettings(const TEngineSettings& settings);

QString ProtocolName(TEngineProtocol protocol);
TEngineProtocol ProtocolFromName(const QString& name);
