#pragma once
// The notation's small dialogs open over the notation, near its top-left corner, moved
// as far as needed for the whole window, title bar included, to lie on the screen; they
// stay above the analysis window, which keeps itself on top.

#include <QMargins>
#include <QRect>

class QWidget;

// Where a dialog of this size goes: its top-left corner a little inside anchor (in
// screen coordinates), then moved into room so that the frame around it (frame: the
// title bar and borders the window manager adds) lies within room as well.
QRect PlacedOver(QSize dialog, const QRect& anchor, const QRect& room, const QMargins& frame);

// Moves dialog over anchor on anchor's screen and keeps it on top of other windows.
void PlaceOverOnScreen(QWidget& dialog, QWidget& anchor);
