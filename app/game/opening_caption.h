#pragma once
// The opening of the shown game for the status bar (NIC) and the notation's caption (ECO),
// looked up on a copy of the game so that the shown game keeps its current move.

#include <QString>

#include "classify/openings/eco.h"
#include "classify/openings/nic.h"

struct TOpeningCaptions {
    QString Nic;  // "code - opening", empty when the NIC table knows nothing
    QString Eco;  // "code opening variation", with the gambit abbreviations written out
};

class TOpeningCaption {
public:
    // language: the interface language; "Castellano" takes the Spanish ECO names.
    TOpeningCaptions Of(const std::string& pgnGame, const QString& language);

private:
    TfEco eco_;
    TfNic nic_;
};
