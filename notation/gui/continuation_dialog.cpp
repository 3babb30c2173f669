#include "notation/gui/continuation_dialog.h"

#include "notation/gui/dialog_placement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

TContinuationDialog::TContinuationDialog(QWidget& anchor, const QString& caption, const QStringList& rows)
    : QDialog(&anchor, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    resize(255, 200);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    list_ = new QListWidget(this);
    QFont bold = list_->font();
    bold.setBold(true);
    list_->setFont(bold);
    list_->addItems(rows);
    list_->setCurrentRow(0);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    PlaceOverOnScreen(*this, anchor);
}

void TContinuationDialog::choose() {
    choice_ = std::max(0, list_->currentRow());
    accept();
}

void TContinuationDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_Right: choose(); return;
        case Qt::Key_Escape: case Qt::Key_Left: choice_ = -1; reject(); return;
        default: QDialog::keyPressEvent(event);
    }
}

// The list's own keys and clicks: up and down move the selection, the rest chooses or
// cancels as in the dialog.
bool TContinuationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End &&
            key != Qt::Key_PageUp && key != Qt::Key_PageDown) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == list_->viewport()) {
        // The row under the mouse is selected on the press; the release chooses it.
        choose();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TContinuationDialog::Choose(QWidget& anchor, const QString& caption, const QStringList& rows) {
    TContinuationDialog dialog(anchor, caption, rows);
    dialog.exec();
    return dialog.Choice();
}
