#include "app/game/game_session.h"

#include "notation/gui/notation_view.h"

TGameSession::TGameSession(TProgramState& state, QWidget& window) : QObject(&window), State(state), Window(window) {}

TNotation& TGameSession::Notation() const { return Notacion->Notation(); }
