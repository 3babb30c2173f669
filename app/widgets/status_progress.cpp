#include "app/widgets/status_progress.h"

#include <QLocale>
#include <algorithm>

#include "app/languages/captions.h"
#include "app/languages/program_texts.h"

TStatusProgress::TStatusProgress(QWidget* parent) : QProgressBar(parent) {
    setObjectName(QStringLiteral("ProgressBar"));
    setFixedSize(120, 17);
    setRange(0, 100);
    setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setValue(0);
    setFormat({});  // no file yet
}

void TStatusProgress::ShowPercent(int percent) {
    setFormat(QStringLiteral("%p%"));
    setValue(percent == -1 ? 0 : percent);
}

void TStatusProgress::ShowGameTotal(qint64 gameTotal) {
    setValue(0);
    setFormat(QString::number(gameTotal));
}

QString ScanStoppedText(qint64 gameTotal, const QString& language) {
    const QLocale::Language languages[] = {QLocale::Spanish, QLocale::English, QLocale::Italian};
    const int column = std::max(0, LanguageColumn(language));
    return ProgramText("%1 partidas, lectura detenida", language).arg(QLocale(languages[column]).toString(gameTotal));
}
