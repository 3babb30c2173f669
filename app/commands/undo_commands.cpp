#include "app/commands/undo_commands.h"

#include <QAction>
#include <QMenu>

#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/widgets/window_menus.h"

namespace {

QAction* NewAction(QMenu& menu, QAction* before, const char* objectName, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), &menu);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setToolTip(action->text());
    menu.insertAction(before, action);
    return action;
}

}  // namespace

TUndoCommands::TUndoCommands(const TWindowMenus& menus, TGameSession& game) : QObject(menus.Window) {
    QMenu& menu = *menus.Game;
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().constFirst();
    Undo = NewAction(menu, first, "actPdeshacer", "Deshacer");
    Redo = NewAction(menu, first, "actPrehacer", "Rehacer");
    if (first != nullptr) menu.insertSeparator(first);
    Undo->setShortcut(QKeySequence::Undo);
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QUndoStack& stack = game.History->Stack();
    Undo->setEnabled(stack.canUndo());
    Redo->setEnabled(stack.canRedo());
    connect(&stack, &QUndoStack::canUndoChanged, Undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, Redo, &QAction::setEnabled);
    connect(Undo, &QAction::triggered, game.History, &TGameHistory::Undo);
    connect(Redo, &QAction::triggered, game.History, &TGameHistory::Redo);
}
