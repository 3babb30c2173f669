// Engine analysis in the main window: the board menu's analysis command, the engine
// choice, and the positions handed to the analysis.
#include <QMenuBar>

#include "app/languages/captions.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "app/languages/program_texts.h"
#include "engine/gui/analysis_control.h"
#include "engine/gui/engine_dialog.h"
#include "notation/game/notation.h"

void TMainForm::CreateAnalysisMenu() {
    const QString caption = Caption(TCaptionSlot::AnalysisCommand, state_.Language);
    actTAnalisisMotor = AddNamedAction(*menus_.Analysis, "actTAnalisisMotor", caption, caption);
    actTMotorElegir = AddNamedAction(*menus_.Analysis, "actTMotorElegir", QStringLiteral("Elegir motor…"));
    connect(actTMotorElegir, &QAction::triggered, this, &TMainForm::ChooseEngine);

    Analysis = new TAnalysisControl(actTAnalisisMotor, this);
    Analysis->Engine = LoadEngineSettings(state_.EngineExePath);
    Analysis->Language = state_.Language;
    Analysis->Caption = caption;
    Analysis->Window()->setWindowTitle(caption);
}

void TMainForm::ChooseEngine() {
    TEngineDialog dialog(Analysis->Engine, this);
    TranslateProgramTexts(dialog, LanguageColumn(state_.Language));
    if (dialog.exec() != QDialog::Accepted) return;
    Analysis->Engine = dialog.Chosen();
    SaveEngineSettings(Analysis->Engine);
    if (actTAnalisisMotor->isChecked()) {
        // The new engine takes over at once.
        Analysis->StopAnalysis();
        Analysis->ShowAnalysis();
    }
}

void TMainForm::SwitchOffAnalysis() {
    if (Analysis) Analysis->SwitchOffAnalysis();
}

void TMainForm::AnalysePosition(const TNotation& notation) {
    if (!Analysis) return;
    TEnginePosition position;
    position.Board = notation.CurrentBoard;
    position.Zug = notation.CurrentZug;
    position.MoveNumber = notation.GetNextMoveNumber();  // the number of the move to be played
    Analysis->AnalysePosition(position);
}
