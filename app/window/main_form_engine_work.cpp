// What the engine does for the game beyond the analysis panel: its line put into the
// game, the whole game annotated on a worker thread, the evaluation bar beside the board,
// the score graph under the notation and the engine's own options.
#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>
#include <thread>

#include "annotate/annotator.h"
#include "annotate/engine_analyst.h"
#include "annotate/game_scores.h"
#include "annotate/line_insert.h"
#include "app/board_panel/board_panel.h"
#include "app/game/game_session.h"
#include "app/languages/program_texts.h"
#include "app/widgets/menu_lookup.h"
#include "app/window/main_form.h"
#include "board/brett.h"
#include "engine/gui/analysis_control.h"
#include "engine/gui/engine_options_dialog.h"
#include "engine/gui/eval_bar.h"
#include "engine/gui/score_graph.h"
#include "notation/gui/notation_view.h"

namespace {

// Settings keys for whether the evaluation bar and the score graph are shown. AddToggle reads each
// with a default of true, and the toggled handlers in CreateEngineWork write it back.
const QString kShowBarKey = QStringLiteral("Motor/BarraEvaluacion");
const QString kShowGraphKey = QStringLiteral("Motor/GraficoPuntuaciones");

// Keeps the evaluation bar against the board's left edge, however the board panel
// centres and sizes the board.
class TBarBesideBoard : public QObject {
public:
    // The filter is parented to the bar, so it is destroyed with the bar. It watches the board
    // frame, not the bar, because the frame is what the board panel moves and resizes.
    TBarBesideBoard(QWidget* bar, QWidget* boardFrame, QWidget* container)
        : QObject(bar), bar_(bar), frame_(boardFrame), container_(container) {
        frame_->installEventFilter(this);
    }
    void Place() {
        // The bar's right edge sits 4 pixels left of the frame's top-left corner, taken in
        // container coordinates. For example, a frame at x 40 with a 20-wide bar gives x = 40 - 20
        // - 4 = 16. std::max keeps x at 0 when the frame is nearer the edge than that, and the
        // bar's height always follows the frame.
        const QPoint corner = frame_->mapTo(container_, QPoint(0, 0));
        bar_->setGeometry(std::max(0, corner.x() - bar_->width() - 4), corner.y(), bar_->width(), frame_->height());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the frame's Move and Resize events re-place the bar. Returning false lets every
        // event reach the frame as usual.
        if (watched == frame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) Place();
        return false;
    }

private:
    QWidget* bar_;
    QWidget* frame_;
    QWidget* container_;
};

// The central widget: the board with room on its left for the evaluation bar.
QWidget* BoardWithBar(TBoardPanel* board, TEvalBar* bar) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // The left margin reserves the bar's width plus 6 pixels so the board never lies under the
    // bar. ShowEvalBarWhileAnalysing later sets this same margin to 0 while the bar is hidden.
    layout->setContentsMargins(bar->width() + 6, 0, 0, 0);
    layout->addWidget(board);
    // The bar is a child of the box but is not in the layout, so the layout never places it.
    // TBarBesideBoard does that instead, and Place is called once here for the starting geometry.
    bar->setParent(box);
    (new TBarBesideBoard(bar, board->PanelFondo, box))->Place();
    return box;
}

// A checkable action whose starting state is the stored value under key, or byDefault when nothing
// is stored. Writing the value back is left to the caller's toggled handlers.
QAction* AddToggle(QMenu& menu, const char* name, const char* caption, const QString& key, bool byDefault) {
    QAction* action = AddNamedAction(menu, name, QString::fromUtf8(caption));
    action->setCheckable(true);
    action->setChecked(QSettings().value(key, byDefault).toBool());
    return action;
}

struct TAnnotateChoice {
    // Limits for annotating a whole game. A Depth of 0 is the value the dialog shows as "por
    // tiempo".
    int Seconds = 1;
    int Depth = 0;
};

// Time per move or depth; nothing when cancelled (Esc or closing mean Cancel).
std::optional<TAnnotateChoice> AskAnnotateLimits(QWidget* parent, const QString& language) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AnnotateDialog"));
    dialog.setWindowTitle(ProgramText("Analizar toda la partida", language));
    auto* seconds = new QSpinBox(&dialog);
    // Seconds range from 1 to 60 and depth from 0 to 40. A stored value outside these ranges is
    // clamped by the spin box.
    seconds->setRange(1, 60);
    seconds->setValue(QSettings().value(QStringLiteral("Motor/AnotarSegundos"), 1).toInt());
    auto* depth = new QSpinBox(&dialog);
    depth->setRange(0, 40);
    depth->setValue(QSettings().value(QStringLiteral("Motor/AnotarProfundidad"), 0).toInt());
    depth->setSpecialValueText(ProgramText("por tiempo", language));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(ProgramText("Cancelar", language));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(ProgramText("Segundos por movimiento:", language), seconds);
    form->addRow(ProgramText("Profundidad:", language), depth);
    form->addRow(buttons);
    // The choices are stored only when the dialog is accepted, so a cancel keeps the previous
    // values for next time.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QSettings().setValue(QStringLiteral("Motor/AnotarSegundos"), seconds->value());
    QSettings().setValue(QStringLiteral("Motor/AnotarProfundidad"), depth->value());
    return TAnnotateChoice{seconds->value(), depth->value()};
}

}  // namespace

// Dereferences Analysis, SecondAnalysis, actTAnalisisMotor, NotationPanel, BoardPanel and the
// menus, so all of them must exist before this runs.
void TMainForm::CreateEngineWork() {
    QMenu& analysis = *menus_.Analysis;
    analysis.addSeparator();
    actTAnadirLinea = AddNamedAction(analysis, "actTAnadirLinea", QStringLiteral("Añadir la mejor línea a la partida"));
    actTAnadirLinea->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    // The menu command always takes rank 1 from the primary analysis. The panels' own requests
    // pass their control and the rank that was asked for.
    connect(actTAnadirLinea, &QAction::triggered, this, [this] { AddEngineLine(*Analysis, 1); });
    for (TAnalysisControl* control : {Analysis, SecondAnalysis})
        connect(control, &TAnalysisControl::AddLineRequested, this, [this, control](int rank) { AddEngineLine(*control, rank); });
    actTAnotarPartida = AddNamedAction(analysis, "actTAnotarPartida", QStringLiteral("Analizar toda la partida…"));
    connect(actTAnotarPartida, &QAction::triggered, this, &TMainForm::AnnotateGame);
    actTMotorOpciones = AddNamedAction(analysis, "actTMotorOpciones", QStringLiteral("Opciones del motor…"));
    connect(actTMotorOpciones, &QAction::triggered, this, [this] { ChooseEngineOptions(*Analysis); });

    EvalBar = new TEvalBar;
    // takeCentralWidget hands the board panel back without deleting it. setCentralWidget alone
    // would delete the old central widget, the board panel, while it is being moved into the box.
    takeCentralWidget();  // the board panel, which goes into the box with the bar
    setCentralWidget(BoardWithBar(BoardPanel, EvalBar));
    connect(Analysis, &TAnalysisControl::LinesChanged, this, &TMainForm::ShowBestScore);
    ScoreGraph = new TScoreGraph;
    // The graph is added only when the notation panel's widget has a layout. Otherwise it is not
    // placed anywhere.
    if (auto* box = NotationPanel->widget(); box && box->layout()) box->layout()->addWidget(ScoreGraph);
    connect(ScoreGraph, &TScoreGraph::moveClicked, this, [this](int index) {
        TNotation& game = Notacion->Notation();
        // A click on a point whose index has no main-line move does nothing.
        if (PBaum move = MainLineMove(game, index)) {
            game.GoToNode(move);
            game.ScrollToCurrent();
            game.FireMoveChange(false);
        }
    });

    menus_.View->addSeparator();
    actVbarraEvaluacion = AddToggle(*menus_.View, "actVbarraEvaluacion", "Barra de evaluación", kShowBarKey, true);
    actVgraficoPuntuaciones = AddToggle(*menus_.View, "actVgraficoPuntuaciones", "Gráfico de puntuaciones", kShowGraphKey, true);
    // Runs once at startup so the bar and its margin match the stored toggle and the analysis
    // state before any toggle fires.
    ShowEvalBarWhileAnalysing();
    ScoreGraph->setVisible(false);  // until a game with scores is shown
    connect(actVbarraEvaluacion, &QAction::toggled, this, [this](bool shown) {
        ShowEvalBarWhileAnalysing();
        QSettings().setValue(kShowBarKey, shown);
    });
    // The bar also depends on whether engine analysis is on, so that toggle re-runs the same
    // check.
    connect(actTAnalisisMotor, &QAction::toggled, this, &TMainForm::ShowEvalBarWhileAnalysing);
    connect(actVgraficoPuntuaciones, &QAction::toggled, this, [this](bool shown) {
        FollowGameInGraph(Notacion->Notation());
        QSettings().setValue(kShowGraphKey, shown);
    });
}

// The bar has nothing to say without an engine: it and its room come with the analysis.
void TMainForm::ShowEvalBarWhileAnalysing() {
    const bool shown = actVbarraEvaluacion->isChecked() && actTAnalisisMotor->isChecked();
    EvalBar->setVisible(shown);
    // The margin uses the same width plus 6 as BoardWithBar. It drops to 0 while the bar is
    // hidden, so the board gets the room back.
    if (QLayout* layout = centralWidget()->layout()) layout->setContentsMargins(shown ? EvalBar->width() + 6 : 0, 0, 0, 0);
}

void TMainForm::ShowBestScore() {
    const TEngineLine* best = Analysis->Lines().Best();
    const bool blackToMove = Analysis->Position().Zug.SideToMove == Black;
    // With no engine lines yet, Best gives null and the bar receives no score.
    EvalBar->SetScore(best ? std::optional<TEngineScore>(best->Score) : std::nullopt, blackToMove);
    // The flip is refreshed on each score so the bar follows a board that was turned since the
    // last update.
    EvalBar->SetFlipped(BoardPanel->Tablero->Flipped());
}

void TMainForm::FollowGameInGraph(const TNotation& game) {
    if (!ScoreGraph) return;
    // One entry per main-line move, empty where that move has no score.
    std::vector<std::optional<double>> points = MainLineWinChances(game);
    // A game without scores has nothing to draw: the strip gives its room to the moves.
    const bool scored = std::any_of(points.begin(), points.end(), [](const auto& point) { return point.has_value(); });
    // Both a score and the toggle are needed. A game whose entries are all empty hides the graph
    // even when the toggle is checked.
    ScoreGraph->setVisible(scored && actVgraficoPuntuaciones->isChecked());
    ScoreGraph->SetPoints(std::move(points));
    ScoreGraph->SetCurrent(MainLineIndex(game, game.CurrentNode));
    EvalBar->SetFlipped(BoardPanel->Tablero->Flipped());
}

void TMainForm::AddEngineLine(TAnalysisControl& control, int rank) {
    const TEngineLines& lines = control.Lines();
    // Looks for the line of the requested rank. The control may hold no line of that rank, and the
    // check below catches that.
    const auto line = std::find_if(lines.Lines().begin(), lines.Lines().end(),
                                   [rank](const TEngineLine& kept) { return kept.Rank == rank; });
    TNotation& game = Notacion->Notation();
    const TEnginePosition position = control.Position();
    // Only a line of the position the board shows; an xboard engine's line has no moves to add.
    if (line == lines.Lines().end() || line->Moves.empty() || position.Board != game.CurrentBoard ||
        position.Zug.SideToMove != game.CurrentZug.SideToMove) {
        statusBar()->showMessage(ProgramText("No hay ninguna línea del motor que añadir", state_.Language), 5000);
        return;
    }
    // The score is written from White's view; whether Black is to move is passed along with it. It
    // goes into the inserted line's comment together with the search depth.
    const std::string score = ScoreText(line->Score, TScoreView::White, position.Zug.SideToMove == Black);
    // Zero means no move was inserted, so no change is announced.
    if (InsertEngineLine(game, line->Moves, LineComment(score, line->Depth)) == 0) return;
    game.FireMoveChange(false);
    emit game_->MainLineEdited();
}

void TMainForm::AnnotateGame() {
    TNotation& game = Notacion->Notation();
    // An empty game is refused before the limits dialog opens.
    if (game.MainLineLength() == 0) {
        statusBar()->showMessage(ProgramText("La partida no tiene movimientos", state_.Language), 5000);
        return;
    }
    const std::optional<TAnnotateChoice> choice = AskAnnotateLimits(this, state_.Language);
    if (!choice) return;
    // The positions are taken on the GUI thread before the worker starts. The worker reads only
    // this vector and never touches the notation.
    const std::vector<TEnginePosition> positions = MainLinePositions(game);
    TEngineStart start;
    start.ExePath = Analysis->Engine.ExePath.toStdString();
    start.Protocol = Analysis->Engine.Protocol;
    start.TempFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    // The engine to run is the primary analysis engine, with the options saved for its program
    // path.
    start.Options = LoadEngineOptions(Analysis->Engine.ExePath);
    TAnalystLimits limits;
    limits.Depth = choice->Depth;
    limits.Time = std::chrono::seconds(choice->Seconds);
    TEngineAnalyst analyst(start, limits);

    QProgressDialog progress(ProgramText("Analizando la partida…", state_.Language),
                             ProgramText("Cancelar", state_.Language), 0, static_cast<int>(positions.size()), this);
    progress.setObjectName(QStringLiteral("AnnotateProgress"));
    progress.setWindowTitle(ProgramText("Analizar toda la partida", state_.Language));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog shows at once. With auto-close and auto-reset off, reaching the maximum neither
    // hides nor resets it; it is hidden explicitly after the join.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Esc, the button and closing the dialog all cancel.
    connect(&progress, &QProgressDialog::canceled, &progress, [&analyst] { analyst.Cancel(); });
    // The local loop keeps the window responsive while the worker runs. It ends only through the
    // quit the worker posts.
    QEventLoop waiting;
    std::vector<TPositionFindings> findings;
    // Everything is captured by reference. This holds only because the join below comes before any
    // of the locals go out of scope.
    std::thread worker([&] {
        findings = AnalysePositions(
            positions, [&analyst](const TEnginePosition& position) { return analyst.Analyse(position); },
            [&](int done, int) {
                // Widgets may only be touched on the GUI thread, so each progress value is posted
                // there. The callback returns whether the analyst is still uncancelled.
                QMetaObject::invokeMethod(&progress, [&progress, done] { progress.setValue(done); }, Qt::QueuedConnection);
                return !analyst.Cancelled();
            });
        // The quit is queued. If the worker finishes before exec starts, the posted call waits in
        // the queue and quits the loop as soon as it runs.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    progress.show();
    waiting.exec();
    // The loop ends only after AnalysePositions has returned, so the join waits just for the
    // thread itself to finish.
    worker.join();
    progress.hide();
    if (analyst.Cancelled()) return;  // nothing of a cancelled annotation goes in
    const bool answered = std::any_of(findings.begin(), findings.end(),
                                      [](const TPositionFindings& found) { return !found.Lines.empty(); });
    // Any failure leaves the game as it was: the engine never started, no position got a line, a
    // fault was recorded, or the engine fell silent.
    if (!analyst.Started() || !answered || analyst.Fault() != TEngineFault::None || analyst.FellSilent()) {
        QMessageBox::warning(this, progress.windowTitle(),
                             ProgramText("El motor no ha analizado la partida; no se ha cambiado nada.", state_.Language));
        return;
    }
    // The counts returned by ApplyAnnotation fill the status message below.
    const TAnnotationCount count = ApplyAnnotation(game, findings);
    game.FireMoveChange(false);
    emit game_->MainLineEdited();
    statusBar()->showMessage(ProgramText("Anotada: %1 imprecisiones, %2 errores, %3 errores graves", state_.Language)
                                 .arg(count.Inaccuracies)
                                 .arg(count.Mistakes)
                                 .arg(count.Blunders),
                             10000);
}

void TMainForm::ChooseEngineOptions(TAnalysisControl& control) {
    const QString engine = control.Engine.ExePath;
    // An empty engine path probes nothing and gives an empty list, which ends in the same message
    // as an engine without UCI options.
    const std::vector<TUciOption> options =
        engine.isEmpty() ? std::vector<TUciOption>{}
                         : ProbeUciOptions(engine.toStdString(),
                                           QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString());
    if (options.empty()) {
        statusBar()->showMessage(ProgramText("El motor no ofrece opciones UCI", state_.Language), 5000);
        return;
    }
    TEngineOptionsDialog::TPressButton press;
    // The button callback is set only while the engine runs. Otherwise an empty function goes to
    // the dialog.
    if (control.EngineRunning()) press = [&control](const std::string& name) { control.PressEngineButton(name); };
    TEngineOptionsDialog dialog(control.EngineLabel(), options, LoadEngineOptions(engine), state_.Language, this,
                                std::move(press));
    if (dialog.exec() != QDialog::Accepted) return;
    // Options are saved per engine program path. Every control running that same path restarts so
    // it picks them up.
    SaveEngineOptions(engine, dialog.Chosen());
    // Both engines may be the same program, with the same options.
    for (TAnalysisControl* running : {Analysis, SecondAnalysis})
        if (running->Engine.ExePath == engine) running->RestartIfOn();
}
