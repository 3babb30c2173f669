#pragma once
// The window's menus and toolbar by their role, for the command groups that add their
// actions to them. The window makes them; every menu keeps the object name the caption
// table reaches it by.

#include <QWidget>

class QMenu;
class QToolBar;

struct TWindowMenus {
    QWidget* Window = nullptr;      // the parent of dialogs and pop-up menus
    QMenu* File = nullptr;          // "Fichero"
    QMenu* Game = nullptr;          // "Partida"
    QMenu* Board = nullptr;         // "Tablero"
    QMenu* Notation = nullptr;      // "Notación"
    QMenu* View = nullptr;          // "Ver": the panels and their arrangement
    QMenu* Analysis = nullptr;      // "Análisis"
    QMenu* Help = nullptr;          // "Ayuda"
    QToolBar* ToolBar = nullptr;
};
