#pragma once
// The status bar's progress bar: the percentage of a running file operation, and
// otherwise the number of games in the open file as its text.

#include <QProgressBar>

class TStatusProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit TStatusProgress(QWidget* parent = nullptr);

    // A report of a running operation; -1 shows as 0.
    void ShowPercent(int percent);
    // The games a running scan has found so far, shown before its percentage.
    void ShowGamesFound(qint64 found);
    void ShowGameTotal(qint64 gameTotal);
    // While the list shows a search's games, the total reads "N of M" after format ("%1
    // de %2"); shown -1: every game shows.
    void SetShownGames(qint64 shown, const QString& format);

private:
    static constexpr int UsualWidth = 120;
    void FitText();
    qint64 found_ = -1;  // -1: no scan shows its games
    qint64 shown_ = -1;  // -1: no filter
    QString shownFormat_;
};

// The mark of a scan cut short in the interface language: "489,102 games, scan stopped".
QString ScanStoppedText(qint64 gameTotal, const QString& language = QStringLiteral("English"));
