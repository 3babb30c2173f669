#include "classify/openings/eco.h"

#include "classify/openings/main_line_walk.h"
#include "classify/openings/opening_tables.h"

// Both ECO tables hold the same keys in the same order, so one index serves both.
const TFenIndex& TfEco::Index() {
    static const TFenIndex index(EcoTableEnglish());
    return index;
}

TfEco::TfEco() { Notacion.LayoutOnLoad = false; }

void TfEco::SetResultFromRow(std::int32_t row) {
    Result = {};
    CurrentFEN.clear();
    if (row < 0) return;
    const TEcoRow& found = (Language == "Castellano" ? EcoTableSpanish() : EcoTableEnglish())[row];
    Result.Code = found.Code;
    Result.Volume = found.Code.substr(0, 1);
    Result.Opening = found.Opening;
    Result.Variation = found.Variation;
    CurrentFEN = found.Key;
}

const TEcoResult& TfEco::ClassifyLoaded(TNotation& notation) {
    TTableSearch search[] = {{&Index(), MaxStepsBack}};
    FindLatestTableRows(notation, search);
    SetResultFromRow(search[0].Row);
    return Result;
}

const TEcoResult& TfEco::Classify(std::string_view pgn) {
    Notacion.LoadGame(pgn);  // a game that fails part-way is looked up as far as it was read
    return ClassifyLoaded(Notacion);
}

std::string TfEco::EcoCode(std::string_view pgn) { return Classify(pgn).Code; }
std::string TfEco::EcoVolume(std::string_view pgn) { return Classify(pgn).Volume; }
std::string TfEco::EcoOpening(std::string_view pgn) { return Classify(pgn).Opening; }
std::string TfEco::EcoVariation(std::string_view pgn) { return Classify(pgn).Variation; }
