#include "classify/openings/opening_lookup.h"

#include "classify/openings/main_line_walk.h"

void ClassifyEcoAndNic(TNotation& notation, TfEco& eco, TfNic& nic) {
    TTableSearch searches[] = {{&TfEco::Index(), TfEco::MaxStepsBack}, {&TfNic::Index(), TfNic::MaxStepsBack}};
    FindLatestTableRows(notation, searches);
    eco.SetResultFromRow(searches[0].Row);
    nic.SetResultFromRow(searches[1].Row);
}
