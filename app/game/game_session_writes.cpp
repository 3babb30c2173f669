// Writing the shown game: in place, as a new game of the open file, or into another file.
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "app/files/file_session.h"
#include "app/files/game_file_opener.h"
#include "app/game/game_session.h"
#include "app/languages/captions.h"
#include "app/languages/program_texts.h"
#include "app/settings/program_state.h"
#include "notation/pgn/game_check.h"
#include "notation/gui/notation_view.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

// Shows a modal critical box. The details button appears only when the reason is non-empty, and
// the reason is shown through PgnDisplayText.
void ShowWriteError(QWidget* parent, const QString& text, const std::string& reason) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrano"), text, QMessageBox::Ok, parent);
    if (!reason.empty()) box.setDetailedText(PgnDisplayText(reason));
    box.exec();
}

namespace {

// A target that does not exist yet is made empty, so that it can be opened.
bool EnsureFileExists(const QString& fileName) {
    // An existing file is left untouched. Otherwise, opening it for writing creates it empty, and
    // the QFile closes it when it goes out of scope.
    if (QFileInfo::exists(fileName)) return true;
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly);
}

}  // namespace

bool TGameSession::ListFreeForWrites() {
    // The empty reason means the box has no details button.
    if (!Files.Opener().Busy()) return true;
    ShowWriteError(&Window,
                   ProgramText("Las partidas del fichero aún se están leyendo; la partida se podrá guardar cuando "
                               "termine la lectura.",
                               State.Language),
                   {});
    return false;
}

bool TGameSession::WriteInPlace(TCaptionSlot failedCaption) {
    if (!ListFreeForWrites()) return false;
    TNotation& notation = Notation();
    TGameList& list = Files.Rejilla.List();
    // CurrentGameId is copied into a local and taken back only after ReplaceGame succeeds, so any
    // number ReplaceGame leaves in gameID becomes the shown game's.
    std::int32_t gameID = CurrentGameId;
    const std::int64_t rowsBefore = list.RowCount();
    if (!list.ReplaceGame(gameID, notation.GetPGN())) {
        ShowWriteError(&Window, Caption(failedCaption, State.Language), list.LastError());
        return false;
    }
    CurrentGameId = gameID;
    notation.SetModified(false);
    // Only an append changes the row count, so RowsChanged is emitted only then. Written reaches
    // the history's MarkSaved.
    if (list.RowCount() != rowsBefore) emit RowsChanged();
    emit Written();
    return true;
}

bool TGameSession::AddToOtherFile(const QString& fileName) {
    if (InsertIntoOtherFile(fileName)) return true;
    // InsertIntoOtherFile gives no reason, so the general file-error caption is shown without
    // details.
    ShowWriteError(&Window, Caption(TCaptionSlot::FileError, State.Language), {});
    return false;
}

// A second list holds the other file for as long as the game is written.
bool TGameSession::InsertIntoOtherFile(const QString& fileName) {
    if (!EnsureFileExists(fileName)) return false;
    TGameList spareList;
    spareList.CheckGameText = GameTextReads;
    Files.ListenToStoreMessages(spareList);
    const std::string name = QFile::encodeName(fileName).toStdString();
    if (spareList.OpenFile(name) != TOpenResult::Opened) return false;
    std::int32_t gameID = -1;
    // Position -1 adds the game at the end. The number it gets is dropped, so CurrentGameId still
    // names the game in the open file.
    const bool inserted = spareList.InsertGame(-1, gameID, Notation().GetPGN());
    // The empty name is opened after the insert whether or not it worked, so the other file is let
    // go before the result is returned.
    spareList.OpenFile(std::string());
    return inserted;
}

bool TGameSession::AddToOpenFile(const QString& fileName) {
    if (!ListFreeForWrites()) return false;
    TGameList& list = Files.Rejilla.List();
    TNotation& notation = Notation();
    if (!list.FileOpen()) {
        if (!EnsureFileExists(fileName) ||
            list.OpenFile(QFile::encodeName(fileName).toStdString()) != TOpenResult::Opened) {
            ShowWriteError(&Window, Caption(TCaptionSlot::FileError, State.Language), list.LastError());
            return false;
        }
        // The newly opened file's rows are announced even if the insert below then fails.
        emit RowsChanged();
    }
    std::int32_t gameID = -1;
    if (!list.InsertGame(-1, gameID, notation.GetPGN())) {
        ShowWriteError(&Window, Caption(TCaptionSlot::FileError, State.Language), list.LastError());
        return false;
    }
    CurrentGameId = gameID;
    notation.SetModified(false);
    emit RowsChanged();
    emit Written();
    return true;
}
