#pragma once
// Undo and redo of the shown game. Every edit, whichever command made it, ends in the
// notation's OnGameChanged; once the command is done (a queued call) the history writes
// the game and pushes one step from the state before to the state now. A step keeps
// both states whole (text, cursor and the game's number in the file) and reads one back
// to undo or redo, so no command needs an inverse of its own.

#include <QObject>
#include <QUndoStack>
#include <memory>
#include <string>
#include <string_view>

#include "notation/history/game_state.h"

class TGameHistory : public QObject {
    Q_OBJECT
public:
    // gameId: the shown game's number in the open file (-1 when not in it), which a step
    // gives back with the game.
    TGameHistory(TNotation& game, int& gameId, QObject* parent = nullptr);

    // Most steps kept; older ones are dropped first.
    static constexpr int StepLimit = 200;

    QUndoStack& Stack() { return stack_; }

    // Another game is shown (read from text, or a new one): its history starts empty and
    // clean. text: what it was read from, so that undoing back to it reads that again.
    void Start(std::string_view text);
    void Start();
    // An edit was made: a step is recorded once the event in hand is done.
    void EditNoticed();
    // Records the step of the edits made since the last one, at once; nothing when the
    // game writes as it did.
    void Record();
    // The cursor moved without an edit: undoing the next edit comes back to it.
    void CursorMoved();
    // The game was written: this state is the one without a modified mark.
    void MarkSaved();
    // Take a step back or forward, once an edit still to be recorded is.
    void Undo();
    void Redo();

signals:
    // A step was undone or redone: the board, notation, labels and captions follow.
    void Restored();

private:
    friend class TGameStep;
    struct TShownState {
        std::shared_ptr<const std::string> Text;
        std::int32_t Cursor = -1;
        int GameId = -1;
    };
    TShownState current() const;
    void restore(const TShownState& state);
    void followClean();

    TNotation& game_;
    int& gameId_;
    QUndoStack stack_;
    TShownState base_;  // the state the last step ended in (or the game as shown)
    bool pending_ = false;
    bool restoring_ = false;
};
