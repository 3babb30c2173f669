/*
 * Builds and fills the analysis dock panel: a header row with the title label and the line-count
 * spin box, above a tab that holds a read-only text area. The controller feeds it through
 * ShowLines, ShowEngineText, ShowNotice and ShowEngineFault, and each of these rewrites the title
 * and the rows. linesTitle_ remembers whether the title holds a depth and score, and shownLines_
 * how many rows are lines, so a right-click can map a row to a line's rank. Its own texts follow
 * the language set through SetLanguage, and translate rewrites the label and tooltip.
 */
#include "engine/gui/crafty_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/analysis_text.h"
#include "engine/gui/gui_language.h"
#include "engine/line_parser.h"

namespace {

// The title text for a fault; None, and any value not listed, give an empty title.
QString faultText(TEngineFault fault, const QString& language) {
    switch (fault) {
        case TEngineFault::Flooding:
            return InLanguage(language, "El motor escribe sin pausa: se ha detenido",
                              "The engine writes without pause: it was stopped",
                              "Il motore scrive senza sosta: è stato fermato");
        case TEngineFault::Ended:
            return InLanguage(language, "El motor ha terminado", "The engine has ended", "Il motore è terminato");
        case TEngineFault::Unanswered:
            return InLanguage(language, "El motor no responde", "The engine does not answer", "Il motore non risponde");
        case TEngineFault::None: break;
    }
    return {};
}

// In the CannotStart text, %1 is replaced by the engine path that was passed in.
QString noticeText(TPanelNotice notice, const QString& engine, const QString& language) {
    switch (notice) {
        case TPanelNotice::NoEngine:
            return InLanguage(language, "No hay ningún motor instalado: análisis interno",
                              "No engine installed: built-in analysis",
                              "Nessun motore installato: analisi interna");
        case TPanelNotice::CannotStart:
            return InLanguage(language, "No se puede iniciar el motor %1: análisis interno",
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
    // One row per line: a long line scrolls sideways rather than pushing the next out of sight.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A custom menu replaces the default one so that it can offer adding the row's line by rank.
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TfCrafty::showLineMenu);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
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
    // Every change the player makes emits lineCountChosen; SetLineCount blocks the signal for
    // counts set from code.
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
    // Fills the label and tooltip now; SetLanguage runs this again for a new language.
    translate();
}

void TfCrafty::SetLanguage(const QString& language) {
    language_ = language;
    translate();
}

void TfCrafty::translate() {
    lineCountLabel_->setText(InLanguage(language_, "&Líneas:", "&Lines:", "&Linee:"));
    LineCount->setToolTip(InLanguage(language_, "Cuántas líneas muestra un motor UCI",
                                     "How many lines a UCI engine shows", "Quante linee mostra un motore UCI"));
}

void TfCrafty::SetLineCount(int count) {
    const QSignalBlocker quiet(LineCount);  // the count shown, not a choice of the player
    LineCount->setValue(count);
}

void TfCrafty::ShowLines(const std::vector<TEngineLine>& lines, TScoreView view, bool blackToMove) {
    // Kept so that LineAt counts only this many leading rows as lines.
    shownLines_ = static_cast<int>(lines.size());
    if (lines.empty()) {
        // A position left takes its depth and score along; a notice stays.
        if (linesTitle_ || IsAnalysisLine(Titulo->text().toStdString())) Titulo->clear();
        linesTitle_ = false;
        Memo1->clear();
        return;
    }
    // The front line is the best, and its depth and score head the panel.
    const TEngineLine& best = lines.front();
    Titulo->setText(InLanguage(language_, "Profundidad: %1  Valor: %2", "Depth: %1  Value: %2", "Profondità: %1  Valore: %2")
                        .arg(best.Depth)
                        .arg(QString::fromStdString(ScoreText(best.Score, view, blackToMove))));
    linesTitle_ = true;
    QStringList rows;
    // A row is score, depth, then moves: a line scored 123 centipawns at depth 18 in White's view
    // starts "+1.23 (18)", followed by its moves written in letters_.
    for (const TEngineLine& line : lines)
        rows << QStringLiteral("%1 (%2)  %3")
                    .arg(QString::fromStdString(ScoreText(line.Score, view, blackToMove)))
                    .arg(line.Depth)
                    .arg(QString::fromStdString(LineInLetters(line.San, letters_)));
    Memo1->setPlainText(rows.join(QLatin1Char('\n')));
}

int TfCrafty::LineAt(const QPoint& pos) const {
    // Wrapping is off, so each text block is one row and row 0 is rank 1; a row at or past
    // shownLines_, or a negative one, gives 0.
    const int row = Memo1->cursorForPosition(pos).blockNumber();
    return row >= 0 && row < shownLines_ ? row + 1 : 0;
}

void TfCrafty::showLineMenu(const QPoint& pos) {
    const int rank = LineAt(pos);
    QMenu menu(Memo1);
    QAction* add = menu.addAction(InLanguage(language_, "Añadir esta línea a la partida", "Add this line to the game",
                                             "Aggiungi questa linea alla partita"));
    // Rank 0, meaning no line under the pointer, leaves the entry greyed out.
    add->setEnabled(rank > 0);
    menu.addSeparator();
    menu.addAction(InLanguage(language_, "Copiar", "Copy", "Copia"), Memo1, &QPlainTextEdit::copy);
    // exec blocks until the menu closes. Only the add entry emits the signal; Copy acts directly
    // on Memo1.
    if (menu.exec(Memo1->viewport()->mapToGlobal(pos)) == add) emit addLineRequested(rank);
}

void TfCrafty::SetLetters(TLineLetters letters) { letters_ = letters; }

QString TfCrafty::BuiltInName(const QString& language) {
    return InLanguage(language, "Análisis interno", "Built-in analysis", "Analisi interna");
}

void TfCrafty::SetEngineName(const QString& name) {
    name_ = name;
    // For example, name N with mark 2 shows "N (2)", while an empty mark shows the name alone, in
    // both the title and the tab.
    const QString shown = nameMark_.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, nameMark_);
    setWindowTitle(shown);
    Tabs->setTabText(0, shown);
}

void TfCrafty::SetNameMark(const QString& mark) {
    nameMark_ = mark;
    // Shows the stored name again so the new mark applies without the caller repeating the name.
    SetEngineName(name_);
}

void TfCrafty::ShowNotice(TPanelNotice notice, const QString& engine) {
    // The title is no longer a line's, so the next empty ShowLines keeps this notice.
    linesTitle_ = false;
    Titulo->setText(noticeText(notice, engine, language_));
    Memo1->clear();
}

void TfCrafty::ShowEngineText(const QString& text) {
    // AnalysisViewOf splits the raw text into a title and a body and writes the moves in letters_.
    const TAnalysisView view = AnalysisViewOf(text.toStdString(), letters_);
    const QString title = QString::fromStdString(view.Title);
    Titulo->setText(title);
    Memo1->setPlainText(QString::fromStdString(view.Text));
}

void TfCrafty::ShowEngineFault(TEngineFault fault) {
    // As with a notice, the fault stays in the title through a later empty ShowLines.
    linesTitle_ = false;
    Titulo->setText(faultText(fault, language_));
    Memo1->clear();
}

void TfCrafty::closeEvent(QCloseEvent* event) {
    // Every close passes here, including Toggle's own close, after which WindowClosed finds the
    // command already unticked and returns.
    QDockWidget::closeEvent(event);
    emit closed();
}
