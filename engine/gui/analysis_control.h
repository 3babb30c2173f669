#pragma once
// Switches engine analysis of the board position on and off: the external engine when
// it starts, else the built-in one (which shows nothing but a notice why). Follows every position change,
// restarts an engine whose line starts with "-", and owns the analysis panel.

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/analyse_thread_wb.h"
#include "engine/gui/crafty_window.h"
#include "engine/gui/engine_settings.h"
#include "search/analyse_thread.h"
#include "search/minimax.h"

class TAnalysisControl : public QObject {
    Q_OBJECT
public:
    static constexpr int ReactivateInterval = 2500;  // ms

    // command: the checkable analysis command of the host's menu.
    TAnalysisControl(QAction* command, QWidget* host);
    ~TAnalysisControl() override;

    TfCrafty* Window() const { return window_; }
    QTimer& TimerEngineReactivate() { return timer_; }
    TEngineSettings Engine;
    QString Language;
    // The panel's title before the engine says its name: the engine's file name, or the
    // built-in analysis's name when no engine is set.
    QString EngineLabel() const;

    // The command's handler.
    void Toggle();
    void ShowAnalysis();
    // The board shows a new position.
    void AnalysePosition(const TEnginePosition& position);
    void StopAnalysis();
    void SwitchOffAnalysis();
    // A changed setting takes over at once: the engine starts again when analysis is on.
    void RestartIfOn();

    // The lines of the position last handed over, best first; none from an older position.
    const TEngineLines& Lines() const { return lines_; }
    TEnginePosition Position() { return CurrentPosition(); }
    // How many lines a UCI engine shows (1 to 5); the engine starts again with the new count.
    void SetLineCount(int count);

    bool EngineRunning() const { return engine_ != nullptr; }
    // Sends a UCI button option to the running engine; false when no UCI engine runs.
    bool PressEngineButton(const std::string& name);
    bool BuiltInRunning() const { return builtIn_ && builtIn_->Running(); }
    const TAnalyseThreadWB* EngineThread() const { return engine_.get(); }

signals:
    // The lines shown changed (a new position clears them).
    void LinesChanged();
    // The player asks for the line of this rank to go into the game.
    void AddLineRequested(int rank);

private:
    bool StartEngine();
    void TakeLine(const TEngineLine& line);
    void ShowLines();
    TEnginePosition CurrentPosition();
    void ReactivateIfStuck();
    void WindowClosed();
    void ShowInPanel(std::uint64_t generation, std::function<void(TfCrafty&)> show);

    QAction* command_;
    QPointer<TfCrafty> window_;
    QTimer timer_;
    std::unique_ptr<TAnalyseThreadWB> engine_;
    std::uint64_t engineGeneration_ = 0;  // texts of an engine already ended are dropped

    std::uint64_t serial_ = 0;  // of the position last handed over
    TEngineLines lines_;
    bool showPending_ = false;  // one panel update at a time, however fast lines come

    std::mutex positionMutex_;
    TEnginePosition position_;  // the position both analyses read
    search::TMiniMax miniMax1_;
    std::unique_ptr<search::TAnalyseThread> builtIn_;
};
