// The downloads' place in the main window: "Descargar" in the file menu, the update
// check in the help menu, both following the online state.
#include "app/downloads/downloads.h"
#include "app/window/main_form.h"
#include "app/downloads/update_check.h"

void TMainForm::CreateDownloads() {
    Downloads = new TDownloads(*files_);
    Downloads->CreateMenus(*menus_.File);
    UpdateCheck = new TUpdateCheck(*this, state_, *Downloads);
    UpdateCheck->CreateAction(*menus_.Help);
    // Once the event loop runs, so that every concern's online commands exist.
    QMetaObject::invokeMethod(Downloads, &TDownloads::ApplyOnlineState, Qt::QueuedConnection);
}
