#include "classify/openings/nic.h"

#include "classify/openings/main_line_walk.h"
#include "classify/openings/nic_names.h"
#include "classify/openings/opening_tables.h"

const TFenIndex& TfNic::Index() {
    static const TFenIndex index(NicTable());
    return index;
}

TfNic::TfNic() { Notacion.LayoutOnLoad = false; }

void TfNic::SetResultFromRow(std::int32_t row) {
    Result = {};
    CurrentFEN.clear();
    if (row < 0) return;
    const TNicRow& found = NicTable()[row];
    Result.Code = found.Code;
    Result.Opening = NicOpeningName(found.Opening, Language);
    CurrentFEN = found.Key;
}

const TNicResult& TfNic::ClassifyLoaded(TNotation& notation) {
    TTableSearch search[] = {{&Index(), MaxStepsBack}};
    FindLatestTableRows(notation, search);
    SetResultFromRow(search[0].Row);
    return Result;
}

const TNicResult& TfNic::Classify(std::string_view pgn) {
    Notacion.LoadGame(pgn);
    return ClassifyLoaded(Notacion);
}

std::string TfNic::NicCode(std::string_view pgn) { return Classify(pgn).Code; }
std::string TfNic::NicOpening(std::string_view pgn) { return Classify(pgn).Opening; }
