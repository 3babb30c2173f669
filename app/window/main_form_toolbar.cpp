// The toolbar: the file and game commands most used, with icons from the desktop's
// icon theme (Adwaita when the desktop names none).
#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>

#include "app/window/main_form.h"

namespace {

struct TToolButton {
    const char* Action;
    const char* Icon;
};

constexpr TToolButton ToolButtons[] = {
    {"actFnuevo", "document-new"},         {"actFabrir", "document-open"},
    {"actPguardar", "document-save"},      {"actPguardarenotrofichero", "document-save-as"},
    {nullptr, nullptr},
    {"actPdeshacer", "edit-undo"},         {"actPrehacer", "edit-redo"},
    {nullptr, nullptr},
    {"actPdatosdelapartida", "document-properties"},
    {"actPmarcarcomofavorita", "starred"},
    {nullptr, nullptr},
    {"actPanterior", "go-previous"},       {"actPsiguiente", "go-next"},
    {nullptr, nullptr},
    {"actPeliminar", "edit-delete"},
};

// Without a desktop (a bare X server, the offscreen platform) Qt knows neither the theme
// nor where themes live.
void UseIconTheme() {
    if (QIcon::hasThemeIcon(QStringLiteral("document-open"))) return;
    QStringList paths = QIcon::themeSearchPaths();
    paths << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

}  // namespace

void TMainForm::CreateToolBarButtons() {
    UseIconTheme();
    // Smaller buttons on a small screen, so that the board keeps its room.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int size = screen != nullptr && screen->size().height() <= 800 ? 24 : 32;
    menus_.ToolBar->setIconSize(QSize(size, size));
    for (const TToolButton& button : ToolButtons) {
        if (button.Action == nullptr) {
            menus_.ToolBar->addSeparator();
            continue;
        }
        QAction* action = findChild<QAction*>(QString::fromLatin1(button.Action));
        if (action == nullptr) continue;
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(button.Icon)));
        menus_.ToolBar->addAction(action);
    }
}
