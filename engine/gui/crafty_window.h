#pragma once
// TfCrafty: the analysis panel that shows the engine's latest line: the depth and value
// as its title line, the engine's name as the panel's title and tab, the principal variation below in large navy letters. A dock panel of the
// main window, which keeps where it is; on its own (no main window) it floats.

#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <vector>

#include "engine/analysis_text.h"
#include "engine/engine_fault.h"
#include "engine/engine_line.h"

// What the panel says when no external engine analyses.
enum class TPanelNotice {
    NoEngine,     // none chosen and none installed
    CannotStart,  // the chosen engine does not start
};

class TfCrafty : public QDockWidget {
    Q_OBJECT
public:
    explicit TfCrafty(QWidget* parent = nullptr);

    QLabel* Titulo = nullptr;
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // one line of moves a row, best first
    QSpinBox* LineCount = nullptr;    // how many lines a UCI engine shows

    // The language of the panel's own texts ("Castellano", "English", "Italiano").
    void SetLanguage(const QString& language);
    // How the moves of the lines to come are written.
    void SetLetters(TLineLetters letters);
    // The panel's title and tab: the engine's own name, or its file name until it says it.
    void SetEngineName(const QString& name);
    // A mark after the name that tells this panel from another engine's ("2"): two
    // panels may run the same engine.
    void SetNameMark(const QString& mark);
    // The name the built-in analysis goes by.
    static QString BuiltInName(const QString& language);
    // One line in the title, in the panel's language; engine: the program named.
    void ShowNotice(TPanelNotice notice, const QString& engine = QString());
    // The lines of the position, best first: the best one's depth and score as the title,
    // each line a row "score (depth)  moves". No lines clear the rows.
    void ShowLines(const std::vector<TEngineLine>& lines, TScoreView view, bool blackToMove);
    // The rank of the line in the row at pos (Memo1's coordinates); 0 when none.
    int LineAt(const QPoint& pos) const;
    void SetLineCount(int count);

public slots:
    // An engine text: cleaned up, the moves in the panel's letters, its first line as the title.
    void ShowEngineText(const QString& text);
    // Why the engine was given up, in the interface language, as the title.
    void ShowEngineFault(TEngineFault fault);

signals:
    // Closed by the player: the analysis stops.
    void closed();
    void lineCountChosen(int count);
    // The line of this rank, chosen in the rows' context menu, goes into the game.
    void addLineRequested(int rank);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLineMenu(const QPoint& pos);
    void translate();

    QLabel* lineCountLabel_ = nullptr;
    int shownLines_ = 0;
    bool linesTitle_ = false;  // the title is the best line's depth and score
    QString language_;
    TLineLetters letters_ = TLineLetters::Spanish;
    QString name_;
    QString nameMark_;
};
