#include "app/settings/stored_settings.h"

namespace {

const QString languageKey = QStringLiteral("Idioma");
const QString weeklyArchiveKey = QStringLiteral("The week in chess");
const QString lastFolderKey = QStringLiteral("UltimoDirectorio");

void ReadIfPresent(const QSettings& settings, const QString& key, QString& field) {
    if (settings.contains(key)) {
        field = settings.value(key).toString();
    }
}

}  // namespace

void LoadSettings(const QSettings& settings, TStoredSettings& values) {
    ReadIfPresent(settings, languageKey, values.Language);
    ReadIfPresent(settings, weeklyArchiveKey, values.WeeklyArchiveNumber);
    ReadIfPresent(settings, lastFolderKey, values.LastFolder);
}

void SaveSettings(QSettings& settings, const TStoredSettings& values) {
    settings.setValue(languageKey, values.Language);
    settings.setValue(weeklyArchiveKey, values.WeeklyArchiveNumber);
    settings.setValue(lastFolderKey, values.LastFolder);
}
