#pragma once
// The header dialog's texts in the three interface languages.

#include <QString>

struct THeaderDialogTexts {
    QString Ok, Cancel, Caption;
    QString SevenTags, Players, Openings, Time, Misc;
    QString Event, Site, Year, Month, Day, Result, Round, White, Black;
    QString Sponsor, Section, Stage, Board;
    QString Title, Type, FederationRating;
    QString Opening, Variation, SubVariation, NicCode;
    QString Annotator, Termination, Mode;
};

// "Castellano" and "Italiano" have their own texts; every other language takes English.
const THeaderDialogTexts& HeaderDialogTexts(const QString& language);
