#include "app/game/game_session.h"

#include "app/files/file_session.h"
#include "app/game/game_history.h"
#include "notation/gui/notation_view.h"

TGameSession::TGameSession(TProgramState& state, TFileSession& files)
    : QObject(&files.Window), State(state), Files(files), Window(files.Window) {}

TNotation& TGameSession::Notation() const { return Notacion->Notation(); }

// Every edit reaches the history through the notation's change event; a write makes
// the state written the saved one.
void TGameSession::CreateHistory() {
    History = new TGameHistory(Notation(), CurrentGameId, this);
    Notation().OnGameChanged = [this](TNotation&) { History->EditNoticed(); };
    connect(this, &TGameSession::Written, History, &TGameHistory::MarkSaved);
}
