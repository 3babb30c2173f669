#pragma once
// Both opening look-ups of one loaded game in a single walk over its main line.

#include "classify/openings/eco.h"
#include "classify/openings/nic.h"

// Fills eco.Result and nic.Result as their ClassifyLoaded would.
void ClassifyEcoAndNic(TNotation& notation, TfEco& eco, TfNic& nic);
