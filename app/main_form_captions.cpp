// The shown game's captions: its title on the game tab, its opening on the tab's tool tip
// and in the status bar.
#include <QLabel>
#include <QTabWidget>

#include "app/game_captions.h"
#include "app/main_form.h"
#include "app/opening_captions.h"
#include "notation/gui/notation_view.h"

void TMainForm::RefreshGameCaptions() {
    TNotation& notation = Notacion->Notation();
    const int gameTab = Tabs->indexOf(Notacion);
    Tabs->setTabText(gameTab, GameTitle(notation.Header));
    const TOpeningCaptions opening = OpeningCaptions(notation.GetPGN(), Language);
    Tabs->setTabToolTip(gameTab, opening.Eco);
    LabelOpening->setText(opening.Nic);
}
