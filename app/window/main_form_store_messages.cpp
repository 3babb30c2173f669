// What the game list tells beside a result: a backup or marker that stays, or a record
// store that cannot be read, in a warning box; an index made again in the status bar.
#include <QMessageBox>
#include <QStatusBar>

#include "app/window/main_form.h"
#include "app/languages/store_message_texts.h"
#include "store/list/game_list.h"

void TMainForm::ShowStoreMessage(const TStoreMessage& message) {
    const QString text = StoreMessageText(message, state_.Language);
    if (message.kind == TStoreMessageKind::IndexRebuilt) {
        statusBar()->showMessage(text, 8000);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Veltrano"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("DialogAvisoFichero"));
    Ask(box);
}
