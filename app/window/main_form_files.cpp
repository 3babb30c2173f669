#include "app/files/file_session.h"
#include "app/positions/position_index_session.h"
#include "app/window/main_form.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>

#include "app/desktop/command_line.h"
#include "app/desktop/dropped_files.h"
#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/files/packed_open.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "store/gui/rejilla.h"

void TMainForm::ConnectGameFiles() {
    TGameFileOpener* gameFiles_ = &files_->Opener();
    files_->OpenFile = [this](const QString& fileName) { OpenGameFile(fileName); };
    connect(gameFiles_, &TGameFileOpener::ScanStarted, this, [this] {
        files_->CancelRequested = false;
        files_->Progress->ShowPercent(0);
        // The old rows and the old game go at once; the list is the scan's until it ends.
        Rejilla->Suspend(true);
        ClearShownGame();
        MarkPartialScan();
    });
    connect(gameFiles_, &TGameFileOpener::Missing, this, [this] {
        rowToShow_.reset();
        ShowOpenFileError(TCaptionSlot::OpenFileMissing, TCaptionSlot::OpenFileMissingHint);
    });
    connect(gameFiles_, &TGameFileOpener::Refused, this, [this] {
        rowToShow_.reset();
        Rejilla->Resume();
        RefreshGamesTab();
        if (Rejilla->List().PackedError())
            ShowPackedOpenError();
        else
            ShowOpenFileError(TCaptionSlot::OpenFileNotGames, TCaptionSlot::OpenFileNotGamesHint);
    });
    connect(gameFiles_, &TGameFileOpener::GamesFound, this, &TMainForm::ShowGamesFound);
    connect(gameFiles_, &TGameFileOpener::Opened, this, [this](const QString& fileName) {
        const bool shownWhileScanning = Rejilla->ShowsGamesFound();
        Rejilla->Resume();
        RefreshGamesTab();
        MarkPartialScan();
        FileOpened();
        // The game shown during the scan stays (it may have been edited since); only the
        // command line's row, when the scan had not reached it, comes now.
        if (!shownWhileScanning)
            ShowOpenedGame();
        else if (!ShowRequestedRow())
            AddRecentGame();
        rowToShow_.reset();
        // At once, not on the next idle tick: the file's commands work as soon as its games show.
        UpdateActions();
        if (PositionIndex) PositionIndex->Open(fileName);
        emit GameFileOpened(fileName);
    });
    connect(gameFiles_, &TGameFileOpener::Idle, this, &TMainForm::CloseWhenIdle);
}

void TMainForm::OpenGameFile(const QString& fileName) {
    if (AskSaveGame()) RequestGameFile(fileName, std::nullopt);
}

void TMainForm::RequestGameFile(const QString& fileName, std::optional<int> row) {
    // A sorted copy reads the open file's list until it is written.
    if (FileTools != nullptr && FileTools->Running()) return;
    // An archive with several PGN files asks which one first; Esc opens nothing.
    const std::optional<QString> name = ResolvePackedName(fileName, [this](const QString& archive, const QStringList& entries) {
        if (ArchiveEntryChooser) return ArchiveEntryChooser(archive, entries);
        return AskArchiveEntry(this, state_.Language, archive, entries);
    });
    if (!name) return;
    rowToShow_ = row;
    files_->Opener().Request(*name);
}

void TMainForm::OpenCommandLine() {
    const TCommandLine commandLine = ParseCommandLine(commandLine_);
    if (!commandLine.FileName.isEmpty()) RequestGameFile(commandLine.FileName, commandLine.Row);
}

void TMainForm::ReceiveArguments(const QStringList& arguments) {
    // Forward first, so that a message about the file shows above the window.
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        OpenGameFile(arguments.first());
    }
}

void TMainForm::ShowOpenFileError(TCaptionSlot instruction, TCaptionSlot content) {
    // Window-modal and not blocking, so that files queued behind this one still open.
    auto* box = new QMessageBox(QMessageBox::Question, Caption(TCaptionSlot::OpenFileTitle, state_.Language),
                                Caption(instruction, state_.Language), QMessageBox::Ok, this);
    box->setInformativeText(Caption(content, state_.Language));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void TMainForm::ShowPackedOpenError() {
    const TGameList& list = Rejilla->List();
    auto* box = new QMessageBox(QMessageBox::Warning, Caption(TCaptionSlot::OpenFileTitle, state_.Language),
                                ProgramText("No se puede abrir el fichero comprimido", state_.Language), QMessageBox::Ok, this);
    box->setInformativeText(PackedFaultText(list.PackedError().fault, state_.Language));
    box->setDetailedText(QString::fromStdString(list.LastError()));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // One prompt for the whole drop; the files open in turn.
    if (!AskSaveGame()) return;
    for (const QString& file : files) {
        RequestGameFile(file, std::nullopt);
    }
}
