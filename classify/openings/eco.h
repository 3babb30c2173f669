#pragma once
// TfEco: the ECO code, volume, opening and variation of a game, found by position: the
// latest position of the main line (at most 300 moves back from its end) that the ECO
// table holds decides, so transposed move orders are recognised.

#include <cstdint>
#include <string>
#include <string_view>

#include "classify/openings/fen_index.h"
#include "notation/game/notation.h"

struct TEcoResult {
    std::string Code;
    std::string Volume;  // the code's letter
    std::string Opening;
    std::string Variation;
};

class TfEco {
public:
    static constexpr std::int32_t MaxStepsBack = 300;

    TfEco();
    TfEco(const TfEco&) = delete;
    TfEco& operator=(const TfEco&) = delete;

    // "Castellano" chooses the Spanish table; every other language the English one.
    std::string Language = "English";
    TNotation Notacion;      // replays the games looked up
    std::string CurrentFEN;  // the key of the position found by the last look-up
    TEcoResult Result;       // of the last look-up; empty fields when nothing matched

    // Each of these replays the PGN text of one game and looks it up.
    std::string EcoCode(std::string_view pgn);
    std::string EcoVolume(std::string_view pgn);
    std::string EcoOpening(std::string_view pgn);
    std::string EcoVariation(std::string_view pgn);
    const TEcoResult& Classify(std::string_view pgn);
    // Looks up a game already loaded into notation (which the walk moves).
    const TEcoResult& ClassifyLoaded(TNotation& notation);

    static const TFenIndex& Index();
    // Sets Result and CurrentFEN from a row of the table (-1: nothing matched).
    void SetResultFromRow(std::int32_t row);
};
