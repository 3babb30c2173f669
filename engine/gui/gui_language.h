#pragma once
// The engine windows' own texts in the interface language ("Castellano", "English",
// "Italiano"); they sit below the window's translation tables.

#include <QString>

inline QString InLanguage(const QString& language, const char* spanish, const char* english, const char* italian) {
    if (language == QStringLiteral("Castellano")) return QString::fromUtf8(spanish);
    if (language == QStringLiteral("Italiano")) return QString::fromUtf8(italian);
    return QString::fromUtf8(english);
}
