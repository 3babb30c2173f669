#include "engine/gui/crafty_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/analysis_text.h"
#include "engine/line_parser.h"

namespace {

// The text of the interface language ("Castellano", "English", "Italiano").
QString inLanguage(const QString& language, const char* spanish, const char* english, const char* italian) {
    if (language == QStringLiteral("Castellano")) return QString::fromUtf8(spanish);
    if (language == QStringLiteral("Italiano")) return QString::fromUtf8(italian);
    return QString::fromUtf8(english);
}

QString faultText(TEngineFault fault, const QString& language) {
    switch (fault) {
        case TEngineFault::Flooding:
            return inLanguage(language, "El motor escribe sin pausa: se ha detenido",
                              "The engine writes without pause: it was stopped",
                              "Il motore scrive senza sosta: è stato fermato");
        case TEngineFault::Ended:
            return inLanguage(language, "El motor ha terminado", "The engine has ended", "Il motore è terminato");
        case TEngineFault::Unanswered:
            return inLanguage(language, "El motor no responde", "The engine does not answer", "Il motore non risponde");
        case TEngineFault::None: break;
    }
    return {};
}

QString noticeText(TPanelNotice notice, const QString& engine, const QString& language) {
    switch (notice) {
        case TPanelNotice::NoEngine:
            return inLanguage(language, "No hay ningún motor instalado: análisis interno",
                              "No engine installed: built-in analysis",
                              "Nessun motore installato: analisi interna");
        case TPanelNotice::CannotStart:
            return inLanguage(language, "No se puede iniciar el motor %1: análisis interno",
                              "Cannot start the engine %1: built-in analysis",
                              "Impossibile avviare il motore %1: analisi interna")
                .arg(engine);
    }
    return {};
}

}  // namespace

TfCrafty::TfCrafty(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("TfCrafty"));
    // Until a main window docks it.
    setFloating(true);
    resize(488, 231);
    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);

    Titulo = new QLabel(content);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setContentsMargins(6, 3, 6, 3);
    Titulo->setStyleSheet(QStringLiteral("background: #c4d8f0; color: #15428b; font-weight: bold;"));

    Memo1 = new QPlainTextEdit(content);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->viewport()->setCursor(Qt::PointingHandCursor);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TfCrafty::showLineMenu);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    Memo1->setFont(font);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);

    Tabs = new QTabWidget(content);
    Tabs->addTab(Memo1, QString());

    LineCount = new QSpinBox(content);
    LineCount->setObjectName(QStringLiteral("LineCount"));
    LineCount->setRange(1, 5);
    connect(LineCount, &QSpinBox::valueChanged, this, &TfCrafty::lineCountChosen);
    lineCountLabel_ = new QLabel(content);
    lineCountLabel_->setBuddy(LineCount);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 6, 0);
    head->addWidget(Titulo, 1);
    head->addWidget(lineCountLabel_);
    head->addWidget(LineCount);
    auto* headBox = new QWidget(content);
    headBox->setStyleSheet(QStringLiteral("background: #c4d8f0;"));
    headBox->setLayout(head);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headBox);
    layout->addWidget(Tabs);
    setWidget(content);
    translate();
}

void TfCrafty::SetLanguage(const QString& language) {
    language_ = language;
    translate();
}

void TfCrafty::translate() {
    lineCountLabel_->setText(inLanguage(language_, "&Líneas:", "&Lines:", "&Linee:"));
    LineCount->setToolTip(inLanguage(language_, "Cuántas líneas muestra un motor UCI",
                                     "How many lines a UCI engine shows", "Quante linee mostra un motore UCI"));
}

void TfCrafty::SetLineCount(int count) {
    const QSignalBlocker quiet(LineCount);  // the count shown, not a choice of the player
    LineCount->setValue(count);
}

void TfCrafty::ShowLines(const std::vector<TEngineLine>& lines, TScoreView view, bool blackToMove) {
    shownLines_ = static_cast<int>(lines.size());
    if (lines.empty()) {
        Memo1->clear();
        return;
    }
    const TEngineLine& best = lines.front();
    Titulo->setText(QString::fromStdString(DepthValueLine(std::to_string(best.Depth), ScoreText(best.Score, view, blackToMove))));
    QStringList rows;
    for (const TEngineLine& line : lines)
        rows << QStringLiteral("%1 (%2)  %3")
                    .arg(QString::fromStdString(ScoreText(line.Score, view, blackToMove)))
                    .arg(line.Depth)
                    .arg(QString::fromStdString(LineInLetters(line.San, letters_)));
    Memo1->setPlainText(rows.join(QLatin1Char('\n')));
}

int TfCrafty::LineAt(const QPoint& pos) const {
    const int row = Memo1->cursorForPosition(pos).blockNumber();
    return row >= 0 && row < shownLines_ ? row + 1 : 0;
}

void TfCrafty::showLineMenu(const QPoint& pos) {
    const int rank = LineAt(pos);
    QMenu menu(Memo1);
    QAction* add = menu.addAction(inLanguage(language_, "Añadir esta línea a la partida", "Add this line to the game",
                                             "Aggiungi questa linea alla partita"));
    add->setEnabled(rank > 0);
    menu.addSeparator();
    menu.addAction(inLanguage(language_, "Copiar", "Copy", "Copia"), Memo1, &QPlainTextEdit::copy);
    if (menu.exec(Memo1->viewport()->mapToGlobal(pos)) == add) emit addLineRequested(rank);
}

void TfCrafty::SetLetters(TLineLetters letters) { letters_ = letters; }

QString TfCrafty::BuiltInName(const QString& language) {
    return inLanguage(language, "Análisis interno", "Built-in analysis", "Analisi interna");
}

void TfCrafty::SetEngineName(const QString& name) {
    setWindowTitle(name);
    Tabs->setTabText(0, name);
}

void TfCrafty::ShowNotice(TPanelNotice notice, const QString& engine) {
    Titulo->setText(noticeText(notice, engine, language_));
    Memo1->clear();
}

void TfCrafty::ShowEngineText(const QString& text) {
    const TAnalysisView view = AnalysisViewOf(text.toStdString(), letters_);
    const QString title = QString::fromStdString(view.Title);
    Titulo->setText(title);
    Memo1->setPlainText(QString::fromStdString(view.Text));
}

void TfCrafty::ShowEngineFault(TEngineFault fault) {
    Titulo->setText(faultText(fault, language_));
    Memo1->clear();
}

void TfCrafty::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    emit closed();
}
