#include "app/languages/language_choice.h"

#include "app/languages/captions.h"

namespace {

QString WithCapitalInitial(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

QString SystemLanguageName(const QLocale& locale) {
    // Locale data names languages in lower case ("español"); the system name this choice
    // was made for starts with a capital.
    QString name = WithCapitalInitial(locale.nativeLanguageName());
    const QString territory = locale.nativeTerritoryName();
    if (!territory.isEmpty()) {
        name += QStringLiteral(" (") + territory + QLatin1Char(')');
    }
    return name.left(50);
}

QString ChooseLanguage(const QString& storedLanguage, const QString& systemLanguageName) {
    // An unknown stored name would leave every text empty: fall back to the system's.
    if (LanguageColumn(storedLanguage) >= 0) {
        return storedLanguage;
    }
    if (systemLanguageName.contains(QStringLiteral("Español"))) {
        return QStringLiteral("Castellano");
    }
    if (systemLanguageName.contains(QStringLiteral("Italiano"))) {
        return QStringLiteral("Italiano");
    }
    return QStringLiteral("English");
}
