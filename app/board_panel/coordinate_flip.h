#pragma once
// The coordinate labels around the board turned round with it: rank n becomes 9 - n and
// file letter a becomes h, b becomes g, and so on (A-H alike).

#include <QString>

class TBoardPanel;

// The label text seen from the other side; other texts stay as they are.
QString FlippedCoordinate(const QString& label);

// Flips both label sets and the board, then places the labels again, visible.
void FlipBoardAndLabels(TBoardPanel& panel);
