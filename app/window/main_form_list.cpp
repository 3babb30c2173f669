// The game list in the main window: the game shown when a file opens (its first row, or
// the row the command line names), the mark of a scan cut short, sorting on the worker
// thread, and the columns the player set, kept in the settings.
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QDockWidget>
#include <QTreeView>

#include "app/files/file_session.h"
#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "app/widgets/status_progress.h"
#include "notation/game/notation.h"
#include "store/gui/rejilla.h"

namespace {

const QString ColumnsKey = QStringLiteral("Rejilla/Columnas");

}  // namespace

void TMainForm::ConnectGameList() {
    files_->ShowStoreMessage = [this](const TStoreMessage& message) { ShowStoreMessage(message); };
    files_->ListenToStoreMessages(Rejilla->List());
    Rejilla->OnSortRequest = [this](TSortKey key) { StartSort(key); };
    connect(&files_->Opener(), &TGameFileOpener::Sorted, this, [this](bool completed) {
        Rejilla->Resume();
        Rejilla->SortDone(completed);
        files_->Progress->ShowGameTotal(Rejilla->List().GameTotal());
    });
    connect(&files_->Opener(), &TGameFileOpener::Deleted, this, &TMainForm::RowsDeleted);
    scanMark_ = new QLabel(this);
    scanMark_->setObjectName(QStringLiteral("LabelScanStopped"));
    scanMark_->hide();
    statusBar()->addWidget(scanMark_);
}

void TMainForm::StartSort(TSortKey key) {
    files_->CancelRequested = false;
    Rejilla->Suspend(false);
    files_->Progress->ShowPercent(0);
    if (!files_->Opener().RequestSort(key)) {
        Rejilla->Resume();
        Rejilla->SortDone(false);
    }
}

void TMainForm::ClearShownGame() {
    // A game of the file that was open before never stays on show.
    game_->CurrentGameId = -1;
    TNotation& notation = Notacion->Notation();
    notation.NewGame();
    notation.Relayout();
    ShowGamePosition(notation);
    game_->History->Start();
    ListPanel->raise();
}

bool TMainForm::ShowListRow(std::int64_t row) {
    TGameList& list = Rejilla->List();
    std::string text;
    std::int32_t gameID = -1;
    // While the scan runs, the rows are the games found so far, in file order.
    const bool read = Rejilla->ShowsGamesFound()
                          ? list.GetFoundGame(row, gameID, text)
                          : row >= 0 && row < list.RowCount() && list.GetGame(list.EntryOfRow(row), gameID, text);
    if (!read || text.empty()) return false;
    ShowGame(QByteArray::fromStdString(text), gameID);
    Rejilla->ShowRow(row);
    return true;
}

// The first row's game, with the focus in the list, where Enter shows the selected game
// at once; or the row the command line asked for, when the list has it, with the focus in
// its notation, where the arrows, Home and End move through it at once.
void TMainForm::ShowOpenedGame() {
    ShowListRow(0);
    if (ShowRequestedRow()) return;
    ListPanel->raise();
    Rejilla->View()->setFocus();
}

// False while the list does not hold the row (yet), or none was asked for.
bool TMainForm::ShowRequestedRow() {
    if (!rowToShow_ || !ShowListRow(*rowToShow_)) return false;
    rowToShow_.reset();
    Notacion->setFocus();
    return true;
}

// Rows come in while the scan goes on: the first game shows as soon as it is found, and
// the command line's row once the scan reaches it; the player may browse meanwhile.
void TMainForm::ShowGamesFound(qint64 found) {
    const bool first = !Rejilla->ShowsGamesFound();
    Rejilla->ShowGamesFound(found);
    files_->Progress->ShowGamesFound(found);
    if (first)
        ShowOpenedGame();
    else if (rowToShow_ && *rowToShow_ < found)
        ShowRequestedRow();
}

void TMainForm::MarkPartialScan() {
    TGameList& list = Rejilla->List();
    const bool partial = list.FileOpen() && list.ScanIncomplete();
    QString caption = ListPanel->windowTitle();
    // A mark in another language (before a switch) gives way to the new one.
    if (!scanMark_->text().isEmpty()) caption.remove(" (" + scanMark_->text() + ")");
    scanMark_->setText(partial ? ScanStoppedText(list.GameTotal(), state_.Language) : QString());
    scanMark_->setVisible(partial);
    ListPanel->setWindowTitle(partial ? caption + " (" + scanMark_->text() + ")" : caption);
}

void TMainForm::LoadListColumns(QSettings& settings) {
    Rejilla->RestoreColumnState(settings.value(ColumnsKey).toByteArray());
}

void TMainForm::SaveListColumns(QSettings& settings) {
    settings.setValue(ColumnsKey, Rejilla->ColumnState());
}
