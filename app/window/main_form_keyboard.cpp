// The window's keys: Page Up and Page Down step through the games of the file; Home, End
// and the arrows move through the notation wherever the focus is. The game list keeps
// them all for moving through its rows (Page Up and Page Down by a page), and fields that
// edit text keep them too.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"

namespace {

bool EditsText(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr;
}

// The window itself or one of its panels floating on its own.
bool InWindow(const QWidget& widget, const QWidget& window) {
    const QWidget* top = widget.window();
    return top == &window || (qobject_cast<const QDockWidget*>(top) != nullptr && top->parentWidget() == &window);
}

bool IsNotationKey(int key) {
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

void TMainForm::CreateKeyboard() { qApp->installEventFilter(this); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // A key travels up from the focus widget; it is looked at once, where it starts.
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && widget != focus) return false;
    if (!InWindow(*widget, *this) || EditsText(widget) || !isEnabled()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (widget == Rejilla->View() || Rejilla->isAncestorOf(widget)) return false;
    if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
        StepGame(key->key() == Qt::Key_PageDown);
        return true;
    }
    if (!IsNotationKey(key->key()) || widget == Notacion || Notacion->isAncestorOf(widget)) return false;
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(Notacion, &copy);
    return true;
}
