#include "app/game/game_history.h"

#include <QUndoCommand>

// One edit: the states before and after it. The first redo is the edit itself, already
// made when the step is pushed.
class TGameStep : public QUndoCommand {
public:
    TGameStep(TGameHistory& history, TGameHistory::TShownState before, TGameHistory::TShownState after)
        : history_(history), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { history_.restore(before_); }
    void redo() override {
        if (done_) history_.restore(after_);
        done_ = true;
    }

private:
    TGameHistory& history_;
    TGameHistory::TShownState before_;
    TGameHistory::TShownState after_;
    bool done_ = false;
};

TGameHistory::TGameHistory(TNotation& game, int& gameId, QObject* parent)
    : QObject(parent), game_(game), gameId_(gameId) {
    stack_.setUndoLimit(StepLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, &TGameHistory::followClean);
    Start();
}

TGameHistory::TShownState TGameHistory::current() const {
    return {std::make_shared<const std::string>(game_.GetPGN()), CursorIndex(game_), gameId_};
}

void TGameHistory::Start(std::string_view text) {
    stack_.clear();
    base_ = {std::make_shared<const std::string>(text), CursorIndex(game_), gameId_};
    pending_ = false;
    stack_.setClean();
}

void TGameHistory::Start() { Start(game_.GetPGN()); }

void TGameHistory::EditNoticed() {
    if (restoring_ || pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &TGameHistory::Record, Qt::QueuedConnection);
}

void TGameHistory::Record() {
    pending_ = false;
    if (restoring_) return;
    TShownState now = current();
    if (*now.Text == *base_.Text && now.GameId == base_.GameId) {
        base_.Cursor = now.Cursor;
        return;
    }
    TShownState before = base_;
    base_ = now;
    stack_.push(new TGameStep(*this, std::move(before), std::move(now)));
}

void TGameHistory::CursorMoved() {
    if (!pending_ && !restoring_) base_.Cursor = CursorIndex(game_);
}

// A game added to the file gets its number there without a step of its own; states
// undone to from before keep theirs, so a new game written again is added again rather
// than put over another game.
void TGameHistory::MarkSaved() {
    if (pending_) Record();  // a write may follow an edit whose step is not recorded yet
    base_.GameId = gameId_;
    stack_.setClean();
    game_.Modified = false;
}

void TGameHistory::Undo() {
    if (pending_) Record();
    stack_.undo();
}

void TGameHistory::Redo() {
    if (pending_) Record();
    stack_.redo();
}

void TGameHistory::restore(const TShownState& state) {
    restoring_ = true;
    gameId_ = state.GameId;
    RestoreGameState(game_, {*state.Text, state.Cursor});
    restoring_ = false;
    base_ = state;
    emit Restored();
}

// The modified mark is the stack's: set while the game differs from the saved state.
void TGameHistory::followClean() { game_.Modified = !stack_.isClean(); }
