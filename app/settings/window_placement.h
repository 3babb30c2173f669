#pragma once
// The main window's restored bounds and state, kept in the settings group
// "Ventana principal": "Width", "Height", "Left", "Top" and "State" (0 normal,
// 1 minimized, 2 maximized).

#include <QSettings>
#include <QWidget>

// Applies the stored placement, within the screen's work area: bounds that do not fit (a
// smaller screen than last time) are cut to it and the window comes up maximized. Without
// a stored placement the window comes up maximized, its restored bounds most of the work
// area, centred.
void RestoreWindowPlacement(const QSettings& settings, QWidget& window);

// The bounds made no larger than the work area and moved into it.
QRect FitIntoWorkArea(QRect bounds, const QRect& work);

// Stores the window's restored bounds and its state.
void SaveWindowPlacement(QSettings& settings, const QWidget& window);
