#pragma once
// Undo and redo of the shown game: the first items of the menu "Partida", two toolbar
// buttons and the keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. Each is enabled while the game's
// history has a step to take.

#include <QObject>

class QAction;
class TGameSession;
struct TWindowMenus;

class TUndoCommands : public QObject {
public:
    TUndoCommands(const TWindowMenus& menus, TGameSession& game);

    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
};
