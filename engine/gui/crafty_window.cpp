#include "engine/gui/crafty_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include "engine/analysis_text.h"

namespace {

const QString kGroup = QStringLiteral("Ventana Crafty");

QString key(const char* name) { return kGroup + QLatin1Char('/') + QLatin1String(name); }

int storedValue(const QSettings& settings, const char* name, int fallback) {
    bool valid = false;
    const int value = settings.value(key(name)).toInt(&valid);
    return valid ? value : fallback;
}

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

TfCrafty::TfCrafty(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfCrafty"));
    resize(488, 231);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Titulo = new QLabel(QStringLiteral("Titulo"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setContentsMargins(6, 3, 6, 3);
    Titulo->setStyleSheet(QStringLiteral("background: #c4d8f0; color: #15428b; font-weight: bold;"));

    Memo1 = new QPlainTextEdit(this);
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

    Tabs = new QTabWidget(this);
    Tabs->addTab(Memo1, tabCaption(QString()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Titulo);
    layout->addWidget(Tabs);

    auto* aCerrar = new QAction(QStringLiteral("Cerrar"), this);
    aCerrar->setShortcut(Qt::Key_Escape);
    aCerrar->setShortcutContext(Qt::WindowShortcut);
    connect(aCerrar, &QAction::triggered, this, &QWidget::close);
    addAction(aCerrar);
}

TfCrafty::~TfCrafty() {
    if (everShown_) SavePlacement();
}

void TfCrafty::showEvent(QShowEvent* event) {
    everShown_ = true;
    QWidget::showEvent(event);
}

void TfCrafty::SetLanguage(const QString& language) {
    language_ = language;
    Tabs->setTabText(0, tabCaption(language));
}

bool TfCrafty::HasStoredPlacement() { return QSettings().childGroups().contains(kGroup); }

bool TfCrafty::RestorePlacement() {
    const QSettings settings;
    if (!settings.childGroups().contains(kGroup)) return false;
    const QRect current = geometry();
    setGeometry(storedValue(settings, "Left", current.x()), storedValue(settings, "Top", current.y()),
                storedValue(settings, "Width", current.width()), storedValue(settings, "Height", current.height()));
    const int state = storedValue(settings, "State", 0);
    if (state == 1) {
        // The program was minimised with the window open: it comes back that way.
        show();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible()) window->showMinimized();
    } else {
        setWindowState(state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    }
    return true;
}

void TfCrafty::SavePlacement() const {
    QSettings settings;
    QRect bounds = normalGeometry();
    if (!bounds.isValid()) bounds = geometry();
    int state = isMaximized() ? 2 : 0;
    const QWidget* host = parentWidget();
    if ((host && host->isMinimized()) || isMinimized()) state = 1;
    settings.setValue(key("Width"), bounds.width());
    settings.setValue(key("Height"), bounds.height());
    settings.setValue(key("Left"), bounds.x());
    settings.setValue(key("Top"), bounds.y());
    settings.setValue(key("State"), state);
}

void TfCrafty::PlaceFirstTime(int boardPanelLeft, int notationTabWidth) {
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(notationTabWidth - 20, height());
    move(boardPanelLeft + 5, work.top() + work.height() - frameGeometry().height() - 28);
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
    SavePlacement();
    event->accept();
    emit closed();
}
