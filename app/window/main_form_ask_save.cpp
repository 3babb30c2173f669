// The questions the window asks, and the save prompt before an unsaved game would be
// replaced or the window closed.
#include <QMessageBox>

#include "app/files/file_session.h"
#include "app/window/main_form.h"
#include "app/widgets/questions.h"
#include "notation/gui/notation_view.h"

QMessageBox::ButtonRole TMainForm::Ask(QMessageBox& box) {
    if (RunQuestion)
        RunQuestion(box);
    else
        box.exec();
    return box.clickedButton() != nullptr ? box.buttonRole(box.clickedButton()) : QMessageBox::InvalidRole;
}

bool TMainForm::AskSaveGame() {
    TNotation& notation = Notacion->Notation();
    if (!notation.Modified) return true;
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("DialogGuardar"));
    MakeSavePrompt(box, state_.Language);
    const QMessageBox::ButtonRole answer = Ask(box);
    if (answer == QMessageBox::DestructiveRole) return true;
    // Cancel, Esc or the box closed: nothing happens.
    if (answer != QMessageBox::AcceptRole) return false;
    if (files_->CurrentFileName().isEmpty())
        SaveGameAs();
    else
        SaveGame();
    // Saving was chosen and did not happen (it failed or was cancelled): the edit stays.
    return !notation.Modified;
}
