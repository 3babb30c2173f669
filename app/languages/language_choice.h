#pragma once
// Which interface language the program starts in.

#include <QLocale>
#include <QString>

// The display name of a locale's language in that language, as the system would name
// it: "Español (España)", "Italiano (Italia)", "English (United States)"; at most 50
// characters.
QString SystemLanguageName(const QLocale& locale = QLocale::system());

// The stored language when it is one of "Castellano", "English" or "Italiano"; otherwise
// the one the system language name suggests ("Español" → "Castellano", "Italiano" →
// "Italiano", anything else → "English").
QString ChooseLanguage(const QString& storedLanguage, const QString& systemLanguageName);
