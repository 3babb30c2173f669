/*
 * Classifies a PGN game's opening under ECO and NIC with the member classifiers and formats both
 * results as display captions.
 */
#include "app/game/opening_caption.h"

#include "app/game/game_captions.h"
#include "classify/openings/opening_lookup.h"
#include "store/gui/pgn_display_text.h"

TOpeningCaptions TOpeningCaption::Of(const std::string& pgnGame, const QString& language) {
    eco_.Language = language.toStdString();
    nic_.Language = eco_.Language;
    eco_.Notacion.LoadGame(pgnGame);
    ClassifyEcoAndNic(eco_.Notacion, eco_, nic_);
    TOpeningCaptions captions;
    // The NIC caption stays empty without a code, while the ECO caption is always built.
    if (!nic_.Result.Code.empty())
        captions.Nic = PgnDisplayText(nic_.Result.Code) + QStringLiteral(" - ") + PgnDisplayText(nic_.Result.Opening);
    const TEcoResult& eco = eco_.Result;
    // simplified() drops the spaces left by empty parts: code B20, opening X and an empty
    // variation give "B20 X".
    captions.Eco = ExpandOpeningAbbreviations(
        (PgnDisplayText(eco.Code) + QLatin1Char(' ') + PgnDisplayText(eco.Opening) + QLatin1Char(' ') +
         PgnDisplayText(eco.Variation)).simplified());
    return captions;
}
