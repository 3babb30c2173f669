#pragma once
// The comment commands in the window: the board draws the shown move's marked squares
// and arrows, a right click or drag on it marks a square or draws an arrow into the
// move's comment, "Borrar las marcas" clears them, and a setting of the menu "Notación"
// shows or hides the clock times beside the moves. Every change is an edit of the
// comment, undone like any other.

#include <QObject>

#include "notation/commands/comment_commands.h"

class QAction;
class TGameSession;
class TNotation;
struct TWindowMenus;

// The markup of the shown move: its comment's, or the game comment's at the start.
TMarkup ShownMarkup(const TNotation& game);

class TMarkupCommands : public QObject {
public:
    TMarkupCommands(const TWindowMenus& menus, TGameSession& game);

    // The board shows the shown move's markup (after each move change).
    void ShowMarkup();

    QAction* ShowClocks = nullptr;
    QAction* ClearMarkup = nullptr;

private:
    void Draw(TMarkColour colour, std::int32_t from, std::int32_t to);
    void Clear();
    void SetShowClocks(bool show);
    // The shown move's comment with markup in place of its squares and arrows.
    void Store(const TMarkup& markup);

    TGameSession& game_;
};
