#pragma once
// A move dragged by mouse on the real board, for the window tests.

class TBrett;

// From one square name to another ("g1", "f3"): press, move and release.
void DragOnBoard(TBrett& board, const char* from, const char* to);
