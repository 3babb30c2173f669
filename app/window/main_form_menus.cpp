// The menu bar and the toolbar: made empty and in their final order first, so that each
// concern of the window adds its own actions to them.
#include <QMenuBar>
#include <QToolBar>

#include "app/window/main_form.h"

namespace {

QMenu* AddTopMenu(QMenuBar& bar, const char* objectName, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

}  // namespace

void TMainForm::CreateMenus() {
    menus_.Window = this;
    QMenuBar& bar = *menuBar();
    menus_.File = AddTopMenu(bar, "mnuFichero", QStringLiteral("&Fichero"));
    menus_.Game = AddTopMenu(bar, "mnuPartida", QStringLiteral("&Partida"));
    menus_.Board = AddTopMenu(bar, "mnuTablero", QStringLiteral("&Tablero"));
    menus_.Notation = AddTopMenu(bar, "mnuNotacion", QStringLiteral("&Notación"));
    menus_.View = AddTopMenu(bar, "mnuVer", QStringLiteral("&Ver"));
    menus_.Analysis = AddTopMenu(bar, "mnuAnalisis", QStringLiteral("&Análisis"));
    menus_.Help = AddTopMenu(bar, "mnuAyuda", QStringLiteral("A&yuda"));
    menus_.ToolBar = addToolBar(QStringLiteral("Veltrano"));
    menus_.ToolBar->setObjectName(QStringLiteral("tbPrincipal"));
    menus_.ToolBar->setMovable(false);
}
