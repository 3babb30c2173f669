#pragma once
// The shown game as the commands see it: its notation and board, and the GameID the
// list gave it (-1 for a game not in the open file). The window answers the prompts
// before a game is replaced and refreshes its labels when the game changes.

#include <QObject>
#include <functional>

class QWidget;
class TBoardPanel;
class TNotation;
class TNotationView;
struct TProgramState;

class TGameSession : public QObject {
    Q_OBJECT
public:
    TGameSession(TProgramState& state, QWidget& window);

    TProgramState& State;
    QWidget& Window;  // the parent of dialogs
    int CurrentGameId = -1;
    TNotationView* Notacion = nullptr;   // set once the game tab is made
    TBoardPanel* BoardPanel = nullptr;   // set once the board is made
    TNotation& Notation() const;

    // Before a set-up or pasted position or game replaces the shown game's start: false
    // when the user cancelled and nothing may change (the window's prompt).
    std::function<bool(bool offerChange)> MakeWayForNewStart;
    // The save prompt: false when the caller must stop.
    std::function<bool()> AskSave;

signals:
    // The notation holds a game that is not in the file (a paste): no GameID, and the
    // board and the captions are to show it.
    void ReplacedByOutsideGame();
    // An edit may have changed the main line: the opening labels follow it.
    void MainLineEdited();
};
