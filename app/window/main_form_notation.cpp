// The notation view: its fonts and letters as the main window sets them
// (its texts come with the language), and the board following its current move.

#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/board_panel/board_panel.h"
#include "app/window/main_form.h"
#include "app/game/notation_symbols.h"
#include "notation/gui/dejavu_fonts.h"
#include "notation/gui/notation_view.h"

namespace {

// The window's notation settings.
void ConfigureNotation(TNotationView& view) {
    view.SetUeberschrift(false);
    view.SetEnglish(true);
    UseDejaVuFonts(view);
    view.SetIndent0Var(2);
    view.SetIndent1Var(10);
    view.SetIndent2Var(18);
    view.SetAutoBold(true);
    view.SetZeilenabstand(3);
    // The display letters are Spanish whatever the interface language.
    view.Notation().SetPieceLetters("R", "D", "T", "A", "C", "");
    SetNotationSymbols(view.Notation());
}

}  // namespace

void TMainForm::CreateNotation() {
    Notacion = new TNotationView(this);
    game_->Notacion = Notacion;
    game_->CreateHistory();
    connect(game_->History, &TGameHistory::Restored, this, &TMainForm::ShowRestoredGame);
    ConfigureNotation(*Notacion);
}
