// The menu bar and the toolbar: made empty and in their final order first, so that each
// concern of the window adds its own actions to them.
#include <QMenuBar>
#include <QToolBar>

#include "app/main_form.h"

namespace {

QMenu* AddTopMenu(QMenuBar& bar, const char* objectName, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

}  // namespace

void TMainForm::CreateMenus() {
    QMenuBar& bar = *menuBar();
    MenuFichero = AddTopMenu(bar, "mnuFichero", QStringLiteral("&Fichero"));
    MenuPartida = AddTopMenu(bar, "mnuPartida", QStringLiteral("&Partida"));
    MenuTablero = AddTopMenu(bar, "mnuTablero", QStringLiteral("&Tablero"));
    MenuNotacion = AddTopMenu(bar, "mnuNotacion", QStringLiteral("&Notación"));
    MenuAnalisis = AddTopMenu(bar, "mnuAnalisis", QStringLiteral("&Análisis"));
    MenuAyuda = AddTopMenu(bar, "mnuAyuda", QStringLiteral("A&yuda"));
    ToolBar = addToolBar(QStringLiteral("Veltrano"));
    ToolBar->setObjectName(QStringLiteral("tbPrincipal"));
    ToolBar->setMovable(false);
}
