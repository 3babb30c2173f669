// The save prompt before an unsaved game would be replaced or the window closed.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/main_form.h"
#include "notation/gui/notation_view.h"

bool TMainForm::AskSaveGame() {
    TNotation& notation = Notacion->Notation();
    if (!notation.Modified) return true;
    QMessageBox dialog(QMessageBox::Question, QStringLiteral("Guardar la partida"),
                       QStringLiteral("¿Desea guardar la partida?"), QMessageBox::NoButton, this);
    dialog.setObjectName(QStringLiteral("DialogGuardar"));
    dialog.setInformativeText(QStringLiteral("La partida ha sido modificada"));
    dialog.setDetailedText(QStringLiteral("Los cambios introducidos en la partida se perderán si no se guardan."));
    QPushButton* ok = dialog.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* no = dialog.addButton(QStringLiteral("No"), QMessageBox::RejectRole);
    dialog.setDefaultButton(ok);
    dialog.setEscapeButton(no);
    // Opened with the consequence in view.
    for (QAbstractButton* button : dialog.buttons())
        if (dialog.buttonRole(button) == QMessageBox::ActionRole) QTimer::singleShot(0, button, &QAbstractButton::click);
    dialog.exec();
    if (dialog.clickedButton() != ok) return true;
    if (CurrentFileName().isEmpty())
        SaveGameAs();
    else
        SaveGame();
    // Saving was chosen and did not happen (it failed or was cancelled): the edit stays.
    return !notation.Modified;
}
