#pragma once
// The main window's restored bounds and state, kept in the settings group
// "Ventana principal": "Width", "Height", "Left", "Top" and "State" (0 normal,
// 1 minimized, 2 maximized).

#include <QSettings>
#include <QWidget>

// Applies the stored placement; without a stored one the window comes up maximized,
// centred on its screen at its designed size.
void RestoreWindowPlacement(const QSettings& settings, QWidget& window);

// Stores the window's restored bounds and its state.
void SaveWindowPlacement(QSettings& settings, const QWidget& window);
