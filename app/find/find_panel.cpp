/*
 * Lays out the search panel: the fields in a scroll area, a grid of buttons and a status line
 * under them. Search reads the fields, asks the session to start, and shows either a running
 * message or the refusal. The session's Finished signal brings back the count and whether the
 * search was stopped, and re-enables the buttons. While a search runs, the search, narrow, widen,
 * copy and delete buttons are disabled and Stop is enabled.
 */
#include "app/find/find_panel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/find/find_session.h"
#include "app/languages/program_texts.h"

TFindPanel::TFindPanel(TFindSession& session, const QString& language, QWidget* parent)
    : QWidget(parent), session_(session), language_(language) {
    setObjectName(QStringLiteral("PanelBuscar"));
    // The holder has no parent until setWidget hands it to the scroll area.
    auto* fieldsHolder = new QWidget;
    auto* form = new QFormLayout(fieldsHolder);
    fields_.Build(*form, *fieldsHolder);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(fieldsHolder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QGridLayout;
    buttons->addWidget(search_ = Button("btBuscar", "Buscar"), 0, 0);
    buttons->addWidget(narrow_ = Button("btBuscarRestringir", "Restringir"), 0, 1);
    buttons->addWidget(widen_ = Button("btBuscarAmpliar", "Ampliar"), 0, 2);
    buttons->addWidget(reset_ = Button("btBuscarTodas", "Todas las partidas"), 1, 0);
    buttons->addWidget(stop_ = Button("btBuscarDetener", "Detener"), 1, 1);
    buttons->addWidget(clear_ = Button("btBuscarLimpiar", "Limpiar"), 1, 2);
    buttons->addWidget(copy_ = Button("btBuscarCopiar", "Copiar a un fichero…"), 2, 0, 1, 2);
    buttons->addWidget(delete_ = Button("btBuscarEliminar", "Eliminar…"), 2, 2);
    search_->setDefault(true);
    // Stop starts disabled because no search runs until Search starts one.
    stop_->setEnabled(false);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbBuscarEstado"));
    status_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    const auto searchAs = [this](TFilterCombine how) { Search(how); };
    connect(search_, &QPushButton::clicked, this, [searchAs] { searchAs(TFilterCombine::Replace); });
    connect(narrow_, &QPushButton::clicked, this, [searchAs] { searchAs(TFilterCombine::Narrow); });
    connect(widen_, &QPushButton::clicked, this, [searchAs] { searchAs(TFilterCombine::Widen); });
    // Stopping first makes the run's finds land before Reset drops the filter, so a later poll
    // cannot put a filter back.
    connect(reset_, &QPushButton::clicked, this, [this] {
        session_.Stop();
        session_.Reset();
        SetStatus({});
    });
    // Status and buttons are updated when the session emits Finished, not here.
    connect(stop_, &QPushButton::clicked, &session_, &TFindSession::Stop);
    connect(clear_, &QPushButton::clicked, this, [this] { fields_.Clear(); });
    connect(copy_, &QPushButton::clicked, this, &TFindPanel::CopyRequested);
    connect(delete_, &QPushButton::clicked, this, &TFindPanel::DeleteRequested);
    connect(&session_, &TFindSession::Finished, this, &TFindPanel::ShowFinished);
    // This runs after Build has made the fields, so every line edit starts a replacing search on
    // Return.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, [searchAs] { searchAs(TFilterCombine::Replace); });
    // Fills the combo texts that Build left empty.
    SetLanguage(language);
}

QPushButton* TFindPanel::Button(const char* name, const char* spanish) {
    auto* button = new QPushButton(QString::fromUtf8(spanish), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

void TFindPanel::SetLanguage(const QString& language) {
    language_ = language;
    fields_.Translate(language);
}

// A field that does not read returns its message without asking the session, and the buttons stay
// enabled.
QString TFindPanel::Search(TFilterCombine how) {
    TFindCriteria criteria;
    QString refusal = fields_.Read(criteria, language_);
    if (refusal.isEmpty()) refusal = session_.Start(criteria, how);
    ShowRunning(refusal.isEmpty() && session_.Running());
    SetStatus(refusal.isEmpty() ? ProgramText("Buscando… (Esc para detener)", language_) : refusal);
    return refusal;
}

void TFindPanel::SetStatus(const QString& text) { status_->setText(text); }

QString TFindPanel::Status() const { return status_->text(); }

void TFindPanel::ShowRunning(bool running) {
    for (QPushButton* button : {search_, narrow_, widen_, copy_, delete_}) button->setEnabled(!running);
    stop_->setEnabled(running);
}

// Zero games from a stopped search reads as the "none match" text followed by the "search stopped"
// note in parentheses.
void TFindPanel::ShowFinished(qint64 found, bool partial) {
    ShowRunning(false);
    QString text = found == 0 ? ProgramText("Ninguna partida coincide", language_)
                              : ProgramText("%1 partidas encontradas", language_).arg(found);
    if (partial) text += QStringLiteral(" (") + ProgramText("búsqueda detenida", language_) + QLatin1Char(')');
    SetStatus(text);
}
