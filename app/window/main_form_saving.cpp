// Saving the shown game: in place, with its header, or into another file.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTreeView>

#include "app/files/file_session.h"
#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/languages/captions.h"
#include "app/game/game_captions.h"
#include "app/files/game_file_opener.h"
#include "app/game/header_dialog.h"
#include "app/game/header_dialog_texts.h"
#include "app/window/main_form.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "notation/pgn/game_check.h"
#include "notation/gui/notation_view.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

namespace {

QString NativePath(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

bool SameFile(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace

bool TMainForm::SaveGame() {
    // A compressed file is never written: the game goes into a .pgn file of the user's choice.
    if (Rejilla->List().IsPacked()) {
        SaveGameAs();
        return !Notacion->Notation().Modified;
    }
    return game_->WriteInPlace(TCaptionSlot::SaveGameFailed);
}

bool TMainForm::EditHeaderAndSave() {
    TNotation& notation = Notacion->Notation();
    TfGuardarPartida dialog(state_.Language, [&notation] { return notation.GetPGN(); }, this);
    dialog.setWindowTitle(GameTitle(notation.Header));
    dialog.FillFromHeader(notation.Header);
    bool saved = false;
    if (dialog.exec() == QDialog::Accepted) {
        dialog.ReadBackInto(notation.Header);
        notation.Relayout();
        game_->History->EditNoticed();  // the header's changes are a step of their own
        saved = SaveGame();
        ProgressBar().ShowGameTotal(Rejilla->List().GameTotal());
        LabelPartida->setText(QString::number(game_->CurrentGameId + 1));
    }
    RefreshGameCaptions();
    return saved;
}

QString TMainForm::ChooseFileToSaveInto() {
    if (SaveFileChooser) return SaveFileChooser();
    QFileDialog dialog(this, Caption(TCaptionSlot::SaveToAnotherFileCommand, state_.Language));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(ProgramText("Ficheros Portable Game Notation (*.pgn)", state_.Language));
    dialog.setDefaultSuffix(QStringLiteral("pgn"));
    // The game is added to an existing file, which is never replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(state_.LastFolder.isEmpty() ? state_.Folders.DocumentsFolder : state_.LastFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TMainForm::SaveGameAs() {
    QString fileName = ChooseFileToSaveInto();
    if (fileName.isEmpty()) return;
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".pgn");
    state_.LastFolder = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
    SaveGameAs(true, fileName);
    // Added when absent, with the list's own limit; the menu shows it at once.
    if (!RecentLists.RecentFiles.contains(fileName)) {
        AddToTop(RecentLists.RecentFiles, fileName, RecentFilesList.Maximum);
        FillRecentMenus();
    }
}

void TMainForm::SaveGameAs(bool ToOtherFile, const QString& FileName) {
    TNotation& notation = Notacion->Notation();
    TfGuardarPartida dialog(state_.Language, [&notation] { return notation.GetPGN(); }, this);
    dialog.setWindowTitle(HeaderDialogTexts(state_.Language).Caption + " " + FileNameWithoutExt(FileName));
    dialog.FillFromHeader(notation.Header);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.ReadBackInto(notation.Header);
        notation.Relayout();
        game_->History->EditNoticed();  // the header's changes are a step of their own
        TGameList& list = Rejilla->List();
        if (!ToOtherFile) {
            if (game_->WriteInPlace(TCaptionSlot::SaveHeaderFailed)) RefreshGamesTab();
        } else {
            const QString openFile = list.FileOpen() ? NativePath(list.CurrentFileName()) : QString();
            const bool otherFile = openFile.isEmpty() ? QFileInfo::exists(FileName) : !SameFile(openFile, FileName);
            if (otherFile) {
                // The shown game stays the one it was read as, so "Guardar" still puts
                // it back in its place in the open file.
                game_->AddToOtherFile(FileName);
                return;
            }
            game_->AddToOpenFile(FileName);
        }
        ProgressBar().ShowGameTotal(list.GameTotal());
        LabelPartida->setText(QString::number(game_->CurrentGameId + 1));
    }
    RefreshGameCaptions();
}
