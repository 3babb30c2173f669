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
#include "notation/gui/notation_view.h"

void TMainForm::CreateAnalysisMenu() {
    const QString caption = Caption(TCaptionSlot::AnalysisCommand, state_.Language);
    actTAnalisisMotor = AddNamedAction(*menus_.Analysis, "actTAnalisisMotor", caption, caption);
    actTMotorElegir = AddNamedAction(*menus_.Analysis, "actTMotorElegir", QStringLiteral("Elegir motor…"));
    connect(actTMotorElegir, &QAction::triggered, this, &TMainForm::ChooseEngine);

    Analysis = new TAnalysisControl(actTAnalisisMotor, this);
    Analysis->Engine = LoadEngineSettings(state_.EngineExePath);
    Analysis->Language = state_.Language;
    Analysis->Window()->SetEngineName(Analysis->EngineLabel());
    ShowEngineLetters();

    actTPuntuacionBando = AddNamedAction(*menus_.Analysis, "actTPuntuacionBando",
                                         QStringLiteral("Puntuación desde el bando que mueve"));
    actTPuntuacionBando->setCheckable(true);
    actTPuntuacionBando->setChecked(Analysis->Engine.ScoreView == TScoreView::SideToMove);
    connect(actTPuntuacionBando, &QAction::toggled, this, &TMainForm::SetScoreView);
}

void TMainForm::SetScoreView(bool sideToMove) {
    Analysis->Engine.ScoreView = sideToMove ? TScoreView::SideToMove : TScoreView::White;
    SaveEngineSettings(Analysis->Engine);
    RestartAnalysisIfOn();
}

void TMainForm::RestartAnalysisIfOn() {
    if (!actTAnalisisMotor->isChecked()) return;
    // The new setting takes over at once.
    Analysis->StopAnalysis();
    Analysis->ShowAnalysis();
}

void TMainForm::ShowEngineLetters() {
    if (!Analysis || !Analysis->Window()) return;
    TLineLetters letters = state_.Language == QStringLiteral("Castellano") ? TLineLetters::Spanish : TLineLetters::English;
    if (Notacion && Notacion->PieceDisplay() == TPieceDisplay::Figurines) letters = TLineLetters::Figurines;
    Analysis->Window()->SetLetters(letters);
}

void TMainForm::ChooseEngine() {
    TEngineDialog dialog(Analysis->Engine, this);
    TranslateProgramTexts(dialog, LanguageColumn(state_.Language));
    if (dialog.exec() != QDialog::Accepted) return;
    Analysis->Engine = dialog.Chosen();
    SaveEngineSettings(Analysis->Engine);
    Analysis->Window()->SetEngineName(Analysis->EngineLabel());
    RestartAnalysisIfOn();
}

void TMainForm::SwitchOffAnalysis() {
    if (Analysis) Analysis->SwitchOffAnalysis();
}

void TMainForm::AnalysePosition(const TNotation& notation) {
    // Every change of the board's position comes through here, set-up ones included.
    ShowTreePosition(notation);
    if (!Analysis) return;
    TEnginePosition position;
    position.Board = notation.CurrentBoard;
    position.Zug = notation.CurrentZug;
    position.MoveNumber = notation.GetNextMoveNumber();  // the number of the move to be played
    position.Fischer = notation.FischerInfo;
    Analysis->AnalysePosition(position);
    FollowGameInGraph(notation);
}
