#pragma once
// The shown game as the commands see it: its notation and board, the GameID the list
// gave it (-1 for a game not in the open file), and its writing into the open file or
// another one (game_session_writes.cpp). The window answers the prompts before a game
// is replaced and refreshes its labels when the game or the list changes.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "app/languages/captions.h"

class QWidget;
class TBoardPanel;
class TFileSession;
class TGameHistory;
class TNotation;
class TNotationView;
struct TProgramState;

// The player's answer before a set-up or pasted position or game takes the shown game's
// place: nothing changes, a new game takes it, or this game's moves give way to it.
enum class TNewStart { Cancelled, NewGame, ThisGame };

// A write that failed: the text, with the list's own reason behind the details button.
void ShowWriteError(QWidget* parent, const QString& text, const std::string& reason);

class TGameSession : public QObject {
    Q_OBJECT
public:
    // files: the open file the game is read from and written into.
    TGameSession(TProgramState& state, TFileSession& files);

    TProgramState& State;
    TFileSession& Files;
    QWidget& Window;  // the parent of dialogs
    int CurrentGameId = -1;
    TNotationView* Notacion = nullptr;   // set once the game tab is made
    TBoardPanel* BoardPanel = nullptr;   // set once the board is made
    TNotation& Notation() const;
    // Undo and redo of the shown game; made by CreateHistory once Notacion is set.
    TGameHistory* History = nullptr;
    void CreateHistory();

    // Before a set-up or pasted position or game replaces the shown game's start (the
    // window's prompt); after NewGame the new game is on show.
    std::function<TNewStart(bool offerChange)> MakeWayForNewStart;
    // The save prompt: false when the caller must stop.
    std::function<bool()> AskSave;

    // Writes the game in place in the open file; a GameID the list does not know (-1
    // for a new game) appends it. A failure is told in failedCaption's words and
    // answers false; the game then stays modified.
    bool WriteInPlace(TCaptionSlot failedCaption);
    // Adds the game at the end of the open file as a new game of it; with no file open,
    // fileName is made or opened first.
    bool AddToOpenFile(const QString& fileName);
    // Adds the game at the end of another file, held open only while it is written. The
    // shown game stays the one it was read as. A failure is told and answers false.
    bool AddToOtherFile(const QString& fileName);

signals:
    // The notation holds a game that is not in the file (a paste): no GameID, and the
    // board and the captions are to show it.
    void ReplacedByOutsideGame();
    // An edit may have changed the main line: the opening labels follow it.
    void MainLineEdited();
    // The open file's rows changed: a game was added, or a file was opened to take one.
    void RowsChanged();
    // The game was written into the open file and is no longer modified.
    void Written();

private:
    // While the open file is scanned or sorted its list is the worker's: the player is
    // told that writing waits for the end, and false comes back.
    bool ListFreeForWrites();

    bool InsertIntoOtherFile(const QString& fileName);
};
