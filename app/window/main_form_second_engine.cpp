// A second engine analysing beside the first: a panel of its own, docked under the first
// one's when it is first shown, its own engine and line count (kept in the settings group
// "Motor2"), switched on and off by itself. Every position the board shows goes to both.
#include <QMenu>

#include "app/widgets/menu_lookup.h"
#include "app/window/main_form.h"
#include "engine/gui/analysis_control.h"

void TMainForm::CreateSecondEngine() {
    QMenu& analysis = *menus_.Analysis;
    analysis.addSeparator();
    actTSegundoMotor = AddNamedAction(analysis, "actTSegundoMotor", QStringLiteral("Segundo motor"));
    // Before the control's own handler shows the panel, so that it shows in its place.
    connect(actTSegundoMotor, &QAction::triggered, this, [this](bool on) {
        if (on) PlaceSecondPanel();
    });
    actTMotorElegir2 = AddNamedAction(analysis, "actTMotorElegir2", QStringLiteral("Elegir segundo motor…"));
    connect(actTMotorElegir2, &QAction::triggered, this, [this] { ChooseEngine(*SecondAnalysis); });
    actTMotorOpciones2 =
        AddNamedAction(analysis, "actTMotorOpciones2", QStringLiteral("Opciones del segundo motor…"));
    connect(actTMotorOpciones2, &QAction::triggered, this, [this] { ChooseEngineOptions(*SecondAnalysis); });

    SecondAnalysis = new TAnalysisControl(actTSegundoMotor, this);
    SecondAnalysis->Engine = LoadSecondEngineSettings(Analysis->Engine.ExePath);
    SecondAnalysis->Language = state_.Language;
    TfCrafty* panel = SecondAnalysis->Window();
    panel->setObjectName(QStringLiteral("TfCrafty2"));  // the workspace keeps panels by name
    panel->SetNameMark(QStringLiteral("2"));
    panel->SetEngineName(SecondAnalysis->EngineLabel());
    ShowEngineLetters();
}

// Where the player left it in an earlier run; else below the first engine's panel when
// that one is docked, so both are read at a glance (splitting a panel that shares its
// place with tabs would only add a tab).
void TMainForm::PlaceSecondPanel() {
    if (secondPanelPlaced_) return;
    secondPanelPlaced_ = true;
    TfCrafty* first = Analysis->Window();
    TfCrafty* second = SecondAnalysis->Window();
    if (restoreDockWidget(second)) return;
    const Qt::DockWidgetArea area = dockWidgetArea(first);
    const bool firstDocked = first->isVisible() && !first->isFloating() && area != Qt::NoDockWidgetArea;
    addDockWidget(firstDocked ? area : Qt::RightDockWidgetArea, second, Qt::Vertical);
    second->setFloating(false);
    if (firstDocked && tabifiedDockWidgets(first).isEmpty()) splitDockWidget(first, second, Qt::Vertical);
}
