// Saving the shown game: in place, with its header, or into another file.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTreeView>

#include "app/files/file_session.h"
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

// The list's own reason stays behind the details button.
void ShowWriteError(QWidget* parent, const QString& text, const std::string& reason) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrano"), text, QMessageBox::Ok, parent);
    if (!reason.empty()) box.setDetailedText(PgnDisplayText(reason));
    box.exec();
}

QString NativePath(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

bool SameFile(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// A target that does not exist yet is made empty, so that it can be opened.
bool EnsureFileExists(const QString& fileName) {
    if (QFileInfo::exists(fileName)) return true;
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly);
}

}  // namespace

bool TMainForm::SaveGame() {
    TNotation& notation = Notacion->Notation();
    TGameList& list = Rejilla->List();
    // A GameID the list does not know (-1 for a new game) appends the game.
    std::int32_t gameID = game_->CurrentGameId;
    const std::int64_t rowsBefore = list.RowCount();
    if (!list.ReplaceGame(gameID, notation.GetPGN())) {
        ShowWriteError(this, Caption(TCaptionSlot::SaveGameFailed, state_.Language), list.LastError());
        return false;
    }
    game_->CurrentGameId = gameID;
    notation.SetModified(false);
    if (list.RowCount() != rowsBefore) RefreshGamesTab();
    Rejilla->View()->viewport()->update();  // the row shows the new header
    RefreshGameCaptions();
    return true;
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
        TGameList& list = Rejilla->List();
        if (!ToOtherFile) {
            std::int32_t gameID = game_->CurrentGameId;
            if (list.ReplaceGame(gameID, notation.GetPGN())) {
                game_->CurrentGameId = gameID;
                notation.SetModified(false);
                RefreshGamesTab();
            } else {
                ShowWriteError(this, Caption(TCaptionSlot::SaveHeaderFailed, state_.Language), list.LastError());
            }
        } else {
            const QString openFile = list.FileOpen() ? NativePath(list.CurrentFileName()) : QString();
            const bool otherFile = openFile.isEmpty() ? QFileInfo::exists(FileName) : !SameFile(openFile, FileName);
            if (otherFile) {
                // The shown game stays the one it was read as, so "Guardar" still puts
                // it back in its place in the open file.
                if (!InsertIntoOtherFile(FileName)) ShowWriteError(this, Caption(TCaptionSlot::FileError, state_.Language), {});
                return;
            }
            InsertIntoOpenFile(FileName);
        }
        ProgressBar().ShowGameTotal(list.GameTotal());
        LabelPartida->setText(QString::number(game_->CurrentGameId + 1));
    }
    RefreshGameCaptions();
}

// A second list holds the other file for as long as the game is written.
bool TMainForm::InsertIntoOtherFile(const QString& fileName) {
    if (!EnsureFileExists(fileName)) return false;
    TGameList spareList;
    spareList.CheckGameText = GameTextReads;
    ListenToStoreMessages(spareList);
    const std::string name = QFile::encodeName(fileName).toStdString();
    if (spareList.OpenFile(name) != TOpenResult::Opened) return false;
    std::int32_t gameID = -1;
    const bool inserted = spareList.InsertGame(-1, gameID, Notacion->Notation().GetPGN());
    spareList.OpenFile(std::string());
    return inserted;
}

// The game is added as a new game of the open file; with no file open the target is
// made or opened first.
bool TMainForm::InsertIntoOpenFile(const QString& fileName) {
    TGameList& list = Rejilla->List();
    TNotation& notation = Notacion->Notation();
    if (!list.FileOpen()) {
        if (files_->Opener().Busy() || !EnsureFileExists(fileName) ||
            list.OpenFile(QFile::encodeName(fileName).toStdString()) != TOpenResult::Opened) {
            ShowWriteError(this, Caption(TCaptionSlot::FileError, state_.Language), list.LastError());
            return false;
        }
        RefreshGamesTab();
    }
    std::int32_t gameID = -1;
    if (!list.InsertGame(-1, gameID, notation.GetPGN())) {
        ShowWriteError(this, Caption(TCaptionSlot::FileError, state_.Language), list.LastError());
        return false;
    }
    game_->CurrentGameId = gameID;
    notation.SetModified(false);
    RefreshGamesTab();
    return true;
}
