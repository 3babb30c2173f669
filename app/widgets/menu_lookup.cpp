#include "app/widgets/menu_lookup.h"

#include <QMenu>
#include <QMenuBar>

QMenu& MenuNamed(QMenuBar& menuBar, const QString& title) {
    for (QAction* action : menuBar.actions())
        if (action->menu() != nullptr && action->text() == title) return *action->menu();
    return *menuBar.addMenu(title);
}

QAction* AddNamedAction(QMenu& menu, const char* objectName, const QString& caption,
                        const QString& hint) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!hint.isEmpty()) action->setToolTip(hint);
    return action;
}

QMenu* AddNamedMenu(QMenu& menu, const char* objectName, const QString& caption) {
    QMenu* submenu = menu.addMenu(caption);
    submenu->setObjectName(QString::fromLatin1(objectName));
    return submenu;
}
