#include "app/game/game_session.h"

#include "app/files/file_session.h"
#include "notation/gui/notation_view.h"

TGameSession::TGameSession(TProgramState& state, TFileSession& files)
    : QObject(&files.Window), State(state), Files(files), Window(files.Window) {}

TNotation& TGameSession::Notation() const { return Notacion->Notation(); }
