/*
 * Drives analysis from the host's checkable command. Toggle starts or stops it. StartEngine
 * launches the external engine with callbacks that run on the engine thread, and ShowInPanel
 * queues their effects onto this object's thread, dropping any whose generation no longer matches
 * engineGeneration_. AnalysePosition stamps each board position with a new serial, stores it under
 * positionMutex_ for both the external and built-in analyses to read, and resets lines_ to that
 * serial. TakeLine takes parsed lines and throttles panel redraws, while a repeating timer
 * restarts an engine whose panel text begins with "-".
 */
#include "engine/gui/analysis_control.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "engine/line_parser.h"

// This object and the panel are both children of host, so Qt deletes them with it; window_ is a
// QPointer that turns null if the panel goes first, which is why every use checks it.
TAnalysisControl::TAnalysisControl(QAction* command, QWidget* host)
    : QObject(host), command_(command), window_(new TfCrafty(host)) {
    command_->setCheckable(true);
    connect(command_, &QAction::triggered, this, &TAnalysisControl::Toggle);
    // The timer starts only in AnalysePosition while an engine runs; being repeating, it then
    // fires every 2500 ms until stopped.
    timer_.setInterval(ReactivateInterval);
    connect(&timer_, &QTimer::timeout, this, &TAnalysisControl::ReactivateIfStuck);
    connect(window_, &TfCrafty::closed, this, &TAnalysisControl::WindowClosed);
    connect(window_, &TfCrafty::lineCountChosen, this, &TAnalysisControl::SetLineCount);
    connect(window_, &TfCrafty::addLineRequested, this, &TAnalysisControl::AddLineRequested);
    window_->hide();
    // Gives CurrentPosition a position to hand an engine started before the board reports one.
    EnginePositionFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", position_);
}

TAnalysisControl::~TAnalysisControl() {
    timer_.stop();
    StopAnalysis();
}

void TAnalysisControl::Toggle() {
    // The command has changed its tick already.
    if (!command_->isChecked()) {
        SwitchOffAnalysis();
        StopAnalysis();
        if (window_) window_->close();
    } else {
        ShowAnalysis();
    }
}

void TAnalysisControl::ShowAnalysis() {
    // With an engine already running, showing again starts nothing new.
    if (engine_) return;
    if (window_) {
        window_->SetLanguage(Language);
        window_->SetLineCount(Engine.Lines);
    }
    // False when no engine path is set or the engine does not start.
    const bool started = StartEngine();
    if (!window_) return;
    if (!started) {
        // The built-in engine takes over, and the panel says why at once.
        window_->SetEngineName(TfCrafty::BuiltInName(Language));
        window_->ShowNotice(Engine.ExePath.isEmpty() ? TPanelNotice::NoEngine : TPanelNotice::CannotStart,
                            Engine.ExePath);
    }
    window_->show();
    window_->raise();  // in front of the panels it is tabbed with
    // Without an engine, AnalysePosition starts the built-in search, and also gives the position a
    // new serial and clears the lines.
    if (!started) AnalysePosition(CurrentPosition());
}

// Shows what an engine sent on the window's thread, and only while that engine is the
// current one.
void TAnalysisControl::ShowInPanel(std::uint64_t generation, std::function<void(TfCrafty&)> show) {
    // Queued, so the lambda runs later on this object's thread. The generation is compared when it
    // runs, not when it is queued, so texts of an engine stopped or restarted meanwhile are
    // dropped: StopAnalysis and StartEngine both advance engineGeneration_.
    QMetaObject::invokeMethod(
        this,
        [this, generation, show = std::move(show)] {
            if (generation == engineGeneration_ && engine_ && window_) show(*window_);
        },
        Qt::QueuedConnection);
}

QString TAnalysisControl::EngineLabel() const {
    return Engine.ExePath.isEmpty() ? TfCrafty::BuiltInName(Language) : QFileInfo(Engine.ExePath).fileName();
}

bool TAnalysisControl::StartEngine() {
    if (Engine.ExePath.isEmpty()) return false;
    TEngineStart start;
    start.ExePath = Engine.ExePath.toStdString();
    start.Protocol = Engine.Protocol;
    start.ScoreView = Engine.ScoreView;
    start.TempFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    start.Position = CurrentPosition();
    // Every callback below captures this number; for example, generation 3's texts are dropped
    // once a restart makes it 4.
    const std::uint64_t generation = ++engineGeneration_;
    // These run on the engine thread; ShowInPanel brings them to the window's.
    start.Lines = Engine.Lines;
    start.Options = LoadEngineOptions(Engine.ExePath);
    // Scored lines come through ShowLine, tagged with their position; the text is for
    // the engine's other words.
    start.ShowText = [this, generation](const std::string& text) {
        // Scored lines are skipped here because ShowLine brings them parsed, so the rows that
        // ShowLines writes are not replaced by raw text.
        if (IsAnalysisLine(text)) return;
        ShowInPanel(generation, [shown = QString::fromStdString(text)](TfCrafty& panel) { panel.ShowEngineText(shown); });
    };
    start.ShowLine = [this, generation](const TEngineLine& line) {
        // TakeLine itself runs later on this object's thread, where lines_ and showPending_ are
        // used.
        ShowInPanel(generation, [this, line](TfCrafty&) { TakeLine(line); });
    };
    start.ShowFault = [this, generation](TEngineFault fault) {
        ShowInPanel(generation, [fault](TfCrafty& panel) { panel.ShowEngineFault(fault); });
    };
    start.ShowName = [this, generation](const std::string& name) {
        ShowInPanel(generation, [shown = QString::fromStdString(name)](TfCrafty& panel) { panel.SetEngineName(shown); });
    };
    // Null when the engine does not start, which the return value reports.
    engine_ = TAnalyseThreadWB::StartEngine(start);
    if (window_) {
        window_->SetEngineName(EngineLabel());  // until the engine says its own name
        window_->Memo1->setToolTip(Engine.ExePath);
    }
    return engine_ != nullptr;
}

TEnginePosition TAnalysisControl::CurrentPosition() {
    std::lock_guard lock(positionMutex_);
    return position_;
}

void TAnalysisControl::AnalysePosition(const TEnginePosition& given) {
    TEnginePosition position = given;
    // Each hand-over gets a new serial, and the Reset below ties lines_ to it.
    position.Serial = ++serial_;
    {
        // Locked because the built-in search's ReadPosition and CurrentPosition read position_
        // from other threads.
        std::lock_guard lock(positionMutex_);
        position_ = position;
    }
    lines_.Reset(serial_, Engine.Lines);
    ShowLines();
    // With the command unticked, the position is still stored and the lines cleared, so a later
    // start analyses it.
    if (!command_->isChecked()) return;
    if (engine_) {
        // Stopped and restarted so the 2500 ms interval counts from the new position.
        timer_.stop();
        engine_->NewPosition(position);
        timer_.start();
    } else if (BuiltInRunning()) {
        builtIn_->PositionChanged();
    } else {
        // Reached when builtIn_ is null or its search no longer runs.
        builtIn_.reset();  // a finished search: its thread has ended
        search::TAnalyseHost host;
        // Copies the position under the lock, so the search thread always reads a whole position.
        host.ReadPosition = [this](TSchachbrett& board, TZug& zug) {
            std::lock_guard lock(positionMutex_);
            board = position_.Board;
            zug = position_.Zug;
        };
        builtIn_ = std::make_unique<search::TAnalyseThread>(miniMax1_, std::move(host));
    }
}

void TAnalysisControl::TakeLine(const TEngineLine& line) {
    // Decided before Take changes lines_: true only for the first line accepted since the last
    // Reset.
    const bool first = lines_.Best() == nullptr;
    // A refused line changes nothing on the panel.
    if (!lines_.Take(line)) return;
    // The first line of a position shows at once; after it lines come faster than anyone
    // reads, and the panel follows at most every 50 ms.
    if (first) {
        ShowLines();
        return;
    }
    // One pending redraw covers every line that arrives within the next 50 ms; it shows lines_ as
    // they are when it fires.
    if (showPending_) return;
    showPending_ = true;
    QTimer::singleShot(50, this, [this] {
        showPending_ = false;
        ShowLines();
    });
}

void TAnalysisControl::ShowLines() {
    if (window_) {
        const TEnginePosition position = CurrentPosition();
        // The side to move of the stored position lets ScoreText turn White-view scores into the
        // side to move's view.
        window_->ShowLines(lines_.Lines(), Engine.ScoreView, position.Zug.SideToMove == Black);
    }
    emit LinesChanged();
}

void TAnalysisControl::SetLineCount(int count) {
    // Clamped to the spin box's range: for example, 7 becomes 5. An unchanged count returns before
    // any save or restart.
    count = std::clamp(count, 1, 5);
    if (count == Engine.Lines) return;
    Engine.Lines = count;
    SaveEngineSettings(Engine);
    lines_.Reset(serial_, count);
    ShowLines();
    if (!engine_) return;
    // MultiPV is set before the first position: the engine starts again with it.
    StopAnalysis();
    StartEngine();
}

void TAnalysisControl::RestartIfOn() {
    if (!command_->isChecked()) return;
    StopAnalysis();
    ShowAnalysis();
}

bool TAnalysisControl::PressEngineButton(const std::string& name) {
    // Buttons go only to a live UCI engine; Done reports an engine thread that has ended.
    if (!engine_ || engine_->Done() || engine_->Protocol() != TEngineProtocol::Uci) return false;
    engine_->PressButton(name);
    return true;
}

void TAnalysisControl::StopAnalysis() {
    if (engine_) {
        // Advanced before shutdown so callbacks already queued from this engine are dropped when
        // they run.
        ++engineGeneration_;
        engine_->Shutdown();
        engine_.reset();
    } else if (builtIn_) {
        builtIn_->Stop();
        builtIn_.reset();
    }
}

void TAnalysisControl::SwitchOffAnalysis() {
    // Any std::exception from stopping or redrawing ends here, and the steps after the one that
    // threw are skipped.
    try {
        timer_.stop();
        StopAnalysis();
        command_->setChecked(false);
        lines_.Reset(serial_, Engine.Lines);
        ShowLines();
        if (window_) window_->Memo1->clear();
    } catch (const std::exception&) {
        // switching off never fails for the user
    }
}

void TAnalysisControl::ReactivateIfStuck() {
    if (!command_->isChecked() || !window_) return;
    const QString text = window_->Memo1->toPlainText();
    // Only a non-empty panel text whose first character is '-' counts as stuck; the engine then
    // restarts with the current position.
    if (text.isEmpty() || !text.startsWith(QLatin1Char('-'))) return;
    StopAnalysis();
    StartEngine();
}

void TAnalysisControl::WindowClosed() {
    if (!command_->isChecked()) return;
    // setChecked does not emit triggered, so Toggle does not run, and the analysis stops here
    // instead.
    command_->setChecked(false);
    SwitchOffAnalysis();
    StopAnalysis();
}
