#include "app/widgets/questions.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "app/languages/captions.h"
#include "app/languages/program_texts.h"
#include "store/gui/pgn_display_text.h"
#include "store/tags/event_data.h"

namespace {

QString Said(TCaptionSlot slot, const QString& language) {
    return CaptionText(static_cast<int>(slot), std::max(0, LanguageColumn(language)));
}

// Buttons of the program's own texts: standard buttons would take Qt's translation back
// at a language change.
QPushButton* AddButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role) {
    return box.addButton(text, role);
}

// Cancel last, the default and Esc as given.
void AddCancel(QMessageBox& box, QPushButton* defaultButton, const QString& language) {
    QPushButton* cancel = AddButton(box, ProgramText("Cancelar", language), QMessageBox::RejectRole);
    box.setDefaultButton(defaultButton != nullptr ? defaultButton : cancel);
    box.setEscapeButton(cancel);
}

// "?" and "-" are what PGN writes for an unknown value.
QString Known(const std::string& value) {
    return value.empty() || value == "?" || value == "-" ? QString() : PgnDisplayText(value);
}

}  // namespace

void MakeSavePrompt(QMessageBox& box, const QString& language) {
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(Said(TCaptionSlot::SavePromptTitle, language));
    box.setText(Said(TCaptionSlot::SavePromptInstruction, language));
    box.setInformativeText(Said(TCaptionSlot::SavePromptContent, language));
    box.setDetailedText(Said(TCaptionSlot::SavePromptExpanded, language));
    QPushButton* save = AddButton(box, Said(TCaptionSlot::SaveCommand, language), QMessageBox::AcceptRole);
    AddButton(box, ProgramText("Descartar", language), QMessageBox::DestructiveRole);
    AddCancel(box, save, language);
}

void MakeDeletePrompt(QMessageBox& box, qsizetype count, const QStringList& names, const QString& language,
                      bool filtered) {
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Veltrano"));
    if (filtered) {
        box.setText(count == 1 ? ProgramText("¿Desea eliminar la partida filtrada?", language)
                               : ProgramText("¿Desea eliminar las %1 partidas filtradas?", language).arg(count));
    } else if (count == 1) {
        box.setText(Said(TCaptionSlot::DeleteGameQuestion, language));
    } else {
        box.setText(ProgramText("¿Desea eliminar las %1 partidas seleccionadas?", language).arg(count));
    }
    QStringList shown = names.mid(0, DeletePromptNames);
    if (count > shown.size()) shown << ProgramText("y %1 más", language).arg(count - shown.size());
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    AddButton(box, Said(TCaptionSlot::DeleteCommand, language), QMessageBox::DestructiveRole);
    // Deleting is not undone: Enter alone does not do it.
    AddCancel(box, nullptr, language);
}

void MakeNewGamePrompt(QMessageBox& box, bool offerChange, const QString& language) {
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(Said(TCaptionSlot::NewGameHint, language));
    box.setText(ProgramText("¿Desea empezar una partida nueva?", language));
    QString consequence = ProgramText(
        "La partida nueva tiene una cabecera vacía y, al guardarla, se añade al final del fichero.", language);
    if (offerChange)
        consequence += QLatin1Char('\n') +
                       ProgramText("Cambiar esta partida sustituye sus movimientos; al guardarla, se sobrescribe en el fichero.",
                                   language);
    box.setInformativeText(consequence);
    QPushButton* newGame = AddButton(box, Said(TCaptionSlot::NewGameHint, language), QMessageBox::YesRole);
    if (offerChange) AddButton(box, ProgramText("Cambiar esta partida", language), QMessageBox::NoRole);
    AddCancel(box, newGame, language);
}

QString GameName(const TEventData& header) {
    QString name = PgnDisplayText(header.White) + QStringLiteral(" - ") + PgnDisplayText(header.Black);
    QStringList place;
    if (const QString event = Known(header.Event); !event.isEmpty()) place << event;
    if (header.Year != 0) place << QString::number(header.Year);
    if (!place.isEmpty()) name += QStringLiteral(", ") + place.join(QLatin1Char(' '));
    return name;
}
