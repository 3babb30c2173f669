#include "app/opening_captions.h"

#include "app/opening_abbreviations.h"
#include "classify/opening_lookup.h"
#include "store/gui/pgn_display_text.h"

TOpeningCaptions OpeningCaptions(const std::string& pgn, const QString& language) {
    TfEco eco;
    TfNic nic;
    eco.Language = language.toStdString();
    // One replay serves both tables; a game read part-way is looked up as far as it goes.
    eco.Notacion.LoadGame(pgn);
    ClassifyEcoAndNic(eco.Notacion, eco, nic);
    TOpeningCaptions captions;
    captions.Eco = ExpandOpeningAbbreviations(PgnDisplayText(eco.Result.Code + " " + eco.Result.Opening + " " +
                                                             eco.Result.Variation)).trimmed();
    if (!nic.Result.Code.empty() || !nic.Result.Opening.empty())
        captions.Nic = PgnDisplayText(nic.Result.Code + " - " + nic.Result.Opening);
    return captions;
}
