#pragma once
// The board panel's stored bounds: groups "Paneles/PanelTablero", "Paneles/PanelFondo"
// and "Tablero" with "Left", "Top", "Width", "Height"; "Tablero" also keeps the square
// size as "Amplitud".

#include <QSettings>

class TBoardPanel;

// Applies every stored value that exists; "Amplitud" first, as the square size.
void LoadBoardSettings(QSettings& settings, TBoardPanel& panel);
void SaveBoardSettings(QSettings& settings, const TBoardPanel& panel);
