#pragma once
// The per-user values the main window reads at start and writes when it closes, under
// the organisation and application "Veltrano".

#include <QSettings>
#include <QString>

struct TStoredSettings {
    QString Language;                                     // "Idioma"
    QString WeeklyArchiveNumber = QStringLiteral("785");  // "The week in chess"
    QString LastFolder;                                   // "UltimoDirectorio"
};

// Overwrites only the fields whose value exists.
void LoadSettings(const QSettings& settings, TStoredSettings& values);
void SaveSettings(QSettings& settings, const TStoredSettings& values);
