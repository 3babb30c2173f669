#include "engine/gui/crafty_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "engine/analysis_text.h"

namespace {

QString tabCaption(const QString& language) {
    if (language == QStringLiteral("Castellano")) return QStringLiteral("Crafty por Brisdane");
    if (language == QStringLiteral("Italiano")) return QStringLiteral("Crafty di Brisdane");
    return QStringLiteral("Crafty by Brisdane");
}

QString faultText(TEngineFault fault, const QString& language) {
    const int column = language == QStringLiteral("Castellano") ? 0 : language == QStringLiteral("Italiano") ? 2 : 1;
    const auto pick = [column](const char* spanish, const char* english, const char* italian) {
        return QString::fromUtf8(column == 0 ? spanish : column == 2 ? italian : english);
    };
    switch (fault) {
        case TEngineFault::Flooding:
            return pick("El motor escribe sin pausa: se ha detenido", "The engine writes without pause: it was stopped",
                        "Il motore scrive senza sosta: è stato fermato");
        case TEngineFault::Ended: return pick("El motor ha terminado", "The engine has ended", "Il motore è terminato");
        case TEngineFault::Unanswered:
            return pick("El motor no responde", "The engine does not answer", "Il motore non risponde");
        case TEngineFault::None: break;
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
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    Memo1->setFont(font);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);

    Tabs = new QTabWidget(content);
    Tabs->addTab(Memo1, tabCaption(QString()));

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Titulo);
    layout->addWidget(Tabs);
    setWidget(content);
}

void TfCrafty::SetLanguage(const QString& language) {
    language_ = language;
    Tabs->setTabText(0, tabCaption(language));
}

void TfCrafty::ShowEngineText(const QString& text) {
    const TAnalysisView view = AnalysisViewOf(text.toStdString());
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
