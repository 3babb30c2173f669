// The downloads' place in the main window: "Descargar" in the file menu, the update
// check in the help menu, both following the online state.
#include "app/downloads.h"
#include "app/main_form.h"
#include "app/update_check.h"

void TMainForm::CreateDownloads() {
    Downloads = new TDownloads(*this);
    Downloads->CreateMenus(*MenuFichero);
    UpdateCheck = new TUpdateCheck(*this, *Downloads);
    UpdateCheck->CreateAction(*MenuAyuda);
    // Once the event loop runs, so that every concern's online commands exist.
    QMetaObject::invokeMethod(Downloads, &TDownloads::ApplyOnlineState, Qt::QueuedConnection);
}
