#pragma once
// TfNic: the NIC code and opening of a game, found like the ECO code but in the NIC
// table and at most 200 moves back from the end of the main line.

#include <cstdint>
#include <string>
#include <string_view>

#include "classify/openings/fen_index.h"
#include "notation/game/notation.h"

struct TNicResult {
    std::string Code;
    std::string Opening;
};

class TfNic {
public:
    static constexpr std::int32_t MaxStepsBack = 200;

    TfNic();
    TfNic(const TfNic&) = delete;
    TfNic& operator=(const TfNic&) = delete;

    TNotation Notacion;
    std::string Language = "English";  // of the opening names ("Castellano", "Italiano" have their own)
    std::string CurrentFEN;  // the key of the position found by the last look-up
    TNicResult Result;

    std::string NicCode(std::string_view pgn);
    std::string NicOpening(std::string_view pgn);
    const TNicResult& Classify(std::string_view pgn);
    const TNicResult& ClassifyLoaded(TNotation& notation);

    static const TFenIndex& Index();
    // Sets Result and CurrentFEN from a row of the table (-1: nothing matched).
    void SetResultFromRow(std::int32_t row);
};
