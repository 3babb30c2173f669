#pragma once
// Spanish opening names as the ECO table abbreviates them, written out.

#include <QString>

// "GRA", "GRD", "GDD" and "GDA" become the gambit names they stand for, in that order.
QString ExpandOpeningAbbreviations(QString s);
