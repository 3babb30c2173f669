#include "app/opening_abbreviations.h"

QString ExpandOpeningAbbreviations(QString s) {
    static const std::pair<QString, QString> expansions[] = {
        {QStringLiteral("GRA"), QStringLiteral("Gambito de Rey aceptado")},
        {QStringLiteral("GRD"), QStringLiteral("Gambito de Rey declinado")},
        {QStringLiteral("GDD"), QStringLiteral("Gambito de Dama declinado")},
        {QStringLiteral("GDA"), QStringLiteral("Gambito de Dama aceptado")},
    };
    // Case-sensitive, as the table writes them; no expansion holds its own abbreviation.
    for (const auto& [abbreviation, name] : expansions) s.replace(abbreviation, name, Qt::CaseSensitive);
    return s;
}
