#pragma once
// The characters the main window's notation writes for the position glyphs.

class TNotation;

// Sixteen position NAGs get the window's own characters. Where two NAGs would share one
// character, the later keeps its own, so that each still shows its own symbol.
void SetNotationSymbols(TNotation& notation);
