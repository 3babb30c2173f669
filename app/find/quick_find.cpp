#include "app/find/quick_find.h"

#include <QKeyEvent>

#include "app/languages/program_texts.h"

namespace {

// Long enough not to search after every key of a name typed at speed.
constexpr int TypingPauseMilliseconds = 200;

}  // namespace

TQuickFind::TQuickFind(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("edBusquedaRapida"));
    setClearButtonEnabled(true);
    pause_.setSingleShot(true);
    pause_.setInterval(TypingPauseMilliseconds);
    connect(this, &QLineEdit::textEdited, &pause_, qOverload<>(&QTimer::start));
    // The clear button changes the text without an edit.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) pause_.start();
    });
    connect(&pause_, &QTimer::timeout, this, [this] { emit TextSettled(text()); });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        pause_.stop();
        emit TextSettled(text());
    });
}

void TQuickFind::SetLanguage(const QString& language) {
    setPlaceholderText(ProgramText("Búsqueda rápida: jugador, evento o lugar (Ctrl+F)", language));
}

// Esc clears a text before the window's Esc (stop the running work) takes it.
bool TQuickFind::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !text().isEmpty()) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TQuickFind::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
