#pragma once
// The opening of a game as the status bar and the game tab name it, from its PGN text.

#include <QString>
#include <string>

struct TOpeningCaptions {
    QString Eco;  // ECO code, opening and variation, abbreviations written out
    QString Nic;  // NIC code - NIC opening; empty when the NIC table knows nothing
};

// language chooses the Spanish ECO names under "Castellano".
TOpeningCaptions OpeningCaptions(const std::string& pgn, const QString& language);
