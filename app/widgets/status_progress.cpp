#include "app/widgets/status_progress.h"

#include <QLocale>
#include <algorithm>

#include "app/languages/captions.h"
#include "app/languages/program_texts.h"

TStatusProgress::TStatusProgress(QWidget* parent) : QProgressBar(parent) {
    setObjectName(QStringLiteral("ProgressBar"));
    setFixedSize(UsualWidth, 17);
    setRange(0, 100);
    setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setValue(0);
    setFormat({});  // no file yet
}

void TStatusProgress::ShowPercent(int percent) {
    setFormat(found_ < 0 ? QStringLiteral("%p%") : QString::number(found_) + QStringLiteral(" · %p%"));
    setValue(percent == -1 ? 0 : percent);
    FitText();
}

// Wider while a scan's count and percentage need it, back to the usual width after.
void TStatusProgress::FitText() {
    setFixedWidth(std::max(UsualWidth, fontMetrics().horizontalAdvance(text()) + 2 * fontMetrics().averageCharWidth()));
}

void TStatusProgress::ShowGamesFound(qint64 found) {
    found_ = found;
    ShowPercent(value());
}

void TStatusProgress::ShowGameTotal(qint64 gameTotal) {
    found_ = -1;
    setValue(0);
    setFormat(shown_ < 0 ? QString::number(gameTotal) : shownFormat_.arg(shown_).arg(gameTotal));
    FitText();
}

void TStatusProgress::SetShownGames(qint64 shown, const QString& format) {
    shown_ = shown;
    shownFormat_ = format;
}

QString ScanStoppedText(qint64 gameTotal, const QString& language) {
    const QLocale::Language languages[] = {QLocale::Spanish, QLocale::English, QLocale::Italian};
    const int column = std::max(0, LanguageColumn(language));
    return ProgramText("%1 partidas, lectura detenida", language).arg(QLocale(languages[column]).toString(gameTotal));
}
