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
    // The lambda reads Analysis only when triggered, so it can be connected before Analysis is
    // assigned below.
    connect(actTMotorElegir, &QAction::triggered, this, [this] { ChooseEngine(*Analysis); });

    Analysis = new TAnalysisControl(actTAnalisisMotor, this);
    Analysis->Engine = LoadEngineSettings(state_.EngineExePath);
    Analysis->Language = state_.Language;
    Analysis->Window()->SetEngineName(Analysis->EngineLabel());
    ShowEngineLetters();

    actTPuntuacionBando = AddNamedAction(*menus_.Analysis, "actTPuntuacionBando",
                                         QStringLiteral("Puntuación desde el bando que mueve"));
    actTPuntuacionBando->setCheckable(true);
    // Checking the action before connecting toggled keeps SetScoreView from running now, while the
    // second engine is not yet created.
    actTPuntuacionBando->setChecked(Analysis->Engine.ScoreView == TScoreView::SideToMove);
    connect(actTPuntuacionBando, &QAction::toggled, this, &TMainForm::SetScoreView);
    // SetScoreView loops over SecondAnalysis without a null check, so the second engine is created
    // here before the menu can be used.
    CreateSecondEngine();
}

// One view for both engines: the scores of two panels side by side compare only so.
void TMainForm::SetScoreView(bool sideToMove) {
    // Each engine's settings are saved on their own, and RestartIfOn restarts only one that is
    // running, so the new view shows at once.
    for (TAnalysisControl* control : {Analysis, SecondAnalysis}) {
        control->Engine.ScoreView = sideToMove ? TScoreView::SideToMove : TScoreView::White;
        SaveEngineSettings(control->Engine);
        control->RestartIfOn();
    }
}

void TMainForm::ShowEngineLetters() {
    // Spanish letters only for a language exactly "Castellano". A figurine piece display overrides
    // either choice, so "Castellano" plus figurines gives figurines.
    TLineLetters letters = state_.Language == QStringLiteral("Castellano") ? TLineLetters::Spanish : TLineLetters::English;
    if (Notacion && Notacion->PieceDisplay() == TPieceDisplay::Figurines) letters = TLineLetters::Figurines;
    for (TAnalysisControl* control : {Analysis, SecondAnalysis})
        if (control && control->Window()) control->Window()->SetLetters(letters);
}

void TMainForm::FollowLanguageInAnalysis() {
    for (TAnalysisControl* control : {Analysis, SecondAnalysis}) {
        if (!control) continue;
        control->Language = state_.Language;
        if (control->Window()) control->Window()->SetLanguage(state_.Language);
    }
    // The letter choice depends on the language, so it is worked out again after the language
    // changes.
    ShowEngineLetters();
}

void TMainForm::ChooseEngine(TAnalysisControl& control) {
    TEngineDialog dialog(control.Engine, this);
    TranslateProgramTexts(dialog, LanguageColumn(state_.Language));
    // A rejected dialog leaves control.Engine and the saved settings untouched.
    if (dialog.exec() != QDialog::Accepted) return;
    control.Engine = dialog.Chosen();
    SaveEngineSettings(control.Engine);
    control.Window()->SetEngineName(control.EngineLabel());
    control.RestartIfOn();
}

void TMainForm::SwitchOffAnalysis() {
    for (TAnalysisControl* control : {Analysis, SecondAnalysis})
        if (control) control->SwitchOffAnalysis();
}

void TMainForm::AnalysePosition(const TNotation& notation) {
    // Every change of the board's position comes through here, set-up ones included.
    ShowTreePosition(notation);
    // Without the first engine the position goes to neither engine, and the graph does not follow
    // the game either.
    if (!Analysis) return;
    TEnginePosition position;
    position.Board = notation.CurrentBoard;
    position.Zug = notation.CurrentZug;
    position.MoveNumber = notation.GetNextMoveNumber();  // the number of the move to be played
    position.Fischer = notation.FischerInfo;
    Analysis->AnalysePosition(position);
    // Both engines get the same position record, so their panels show the same move.
    if (SecondAnalysis) SecondAnalysis->AnalysePosition(position);
    FollowGameInGraph(notation);
}
