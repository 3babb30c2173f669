// The enabling of the actions, brought up to date whenever the window is idle. Actions
// are found by name, so that those another concern adds later take part too.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "app/files/file_session.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"

namespace {

void Enable(QObject& window, std::initializer_list<const char*> names, bool enabled) {
    for (const char* name : names) {
        const QString objectName = QString::fromLatin1(name);
        if (auto* action = window.findChild<QAction*>(objectName)) action->setEnabled(enabled);
        if (auto* menu = window.findChild<QMenu*>(objectName)) menu->setEnabled(enabled);
    }
}

// The file tools' submenus, by name or, until they carry one, by caption.
void EnableMenuTitled(QObject& window, const char* name, const QString& title, bool enabled) {
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->objectName() == QLatin1String(name) || menu->title() == title) menu->setEnabled(enabled);
}

}  // namespace

void TMainForm::CreateActionUpdates() {
    // Cheap enough to run often; a zero-interval timer would spin while idle.
    auto* timer = new QTimer(this);
    timer->setInterval(150);
    connect(timer, &QTimer::timeout, this, &TMainForm::UpdateActions);
    timer->start();
}

void TMainForm::UpdateActions() {
    TNotation& notation = Notacion->Notation();
    const bool atEnd = notation.AtLineEnd();
    Enable(*this, {"actNultimomovimiento", "actNsiguientemovimiento", "actTanimado", "actNcortar"}, !atEnd);
    Enable(*this, {"actNocultar"}, false);
    const bool atStart = notation.CurrentMovePos() == -1;
    Enable(*this, {"actNPrimerMovimiento", "actNMovimientoAnterior", "actNcortaranteriores", "actNM1", "actNM2",
                   "actNM3", "actNM4", "actNM5", "actNM6", "actNMeliminar"},
           !atStart);
    if (atStart) LabelBN->clear();
    Enable(*this, {"actPguardar"}, notation.Modified);
    Enable(*this, {"actNeliminarvarianteseleccionada", "actNpromocionar"}, !notation.IsInMainLine());
    if (notation.Modified) UpdateNotationActions();

    const bool fileOpen = !files_->CurrentFileName().isEmpty();
    Enable(*this, {"actPnueva", "actFcerrar", "actFmarcarfavorito", "actFeliminar", "actFpropiedades", "actPsiguiente",
                   "actPanterior", "actPeliminar", "actPdatosdelapartida", "actPmarcarcomofavorita", "actFenviar"},
           fileOpen);
    if (!fileOpen) Enable(*this, {"actPguardar"}, false);
    EnableMenuTitled(*this, "mnuOrdenarpor", QStringLiteral("Ordenar por"), fileOpen);
    EnableMenuTitled(*this, "mnuClasificarlaspartidaspor", QStringLiteral("Clasificar las partidas por"), fileOpen);

    Enable(*this, {"mnuRecientesFicheros"}, !RecentLists.RecentFiles.isEmpty());
    Enable(*this, {"mnuFavoritos"}, !RecentLists.FavouriteFiles.isEmpty());
    Enable(*this, {"mnuRecientesPartidas"}, !RecentLists.RecentGames.isEmpty());
    Enable(*this, {"mnuFavoritas"}, !RecentLists.FavouriteGames.isEmpty());
}
