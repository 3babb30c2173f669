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
    void ShowGameTotal(qint64 gameTotal);
};

// The mark of a scan cut short in the interface language: "489,102 games, scan stopped".
QString ScanStoppedText(qint64 gameTotal, const QString& language = QStringLiteral("English"));
