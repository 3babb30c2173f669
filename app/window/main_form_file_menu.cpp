// The File menu: new, open, close, recent and favourite files, deleting the file to the
// trash, its properties, marking it as a favourite, and quitting.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QDockWidget>
#include <filesystem>

#include "app/files/file_session.h"
#include "app/game/game_session.h"
#include "app/languages/captions.h"
#include "app/widgets/elided_label.h"
#include "app/files/file_properties_dialog.h"
#include "app/game/game_captions.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "notation/gui/notation_view.h"
#include "store/tags/event_data.h"
#include "store/gui/rejilla.h"
#include "store/packed/packed_format.h"

namespace {

QString PgnFilter(const QString& language) {
    // Passed through ProgramText so the filter follows the program's language.
    return ProgramText("Ficheros Portable Game Notation (*.pgn)", language);
}

// "&1 entry", "&2 entry", ... for the entries of a recent or favourite menu.
void FillMenu(QMenu& menu, const QStringList& captions, const std::function<void(int)>& chosen) {
    // The entry being chosen may be what refills the menu: its action goes once it is done.
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        action->deleteLater();
    }
    for (int i = 0; i < captions.size(); ++i) {
        // Captions {"a.pgn", "b.pgn"} become "&1 a.pgn" and "&2 b.pgn", and the ampersand makes
        // the digit the entry's accelerator.
        QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(captions[i]));
        // The handler keeps its own copies of chosen and i, and uses the menu as its context, so
        // it goes when the menu goes.
        QObject::connect(action, &QAction::triggered, &menu, [chosen, i] { chosen(i); });
    }
    // An empty list leaves the submenu disabled.
    menu.setEnabled(!captions.isEmpty());
}

QStringList MenuTexts(const TRecentGames& entries) {
    QStringList texts;
    for (const TRecentGame& entry : entries) texts << entry.MenuText();
    return texts;
}

}  // namespace

void TMainForm::CreateFileMenu() {
    QMenu& menu = *menus_.File;
    QAction* nuevo = AddNamedAction(menu, "actFnuevo", QStringLiteral("Nuevo"), QStringLiteral("Crear nuevo fichero de partidas"));
    connect(nuevo, &QAction::triggered, this, [this] {
        const QString fileName = QFileDialog::getSaveFileName(this, Caption(TCaptionSlot::NewFileCommand, state_.Language),
                                                              DialogFolder(), PgnFilter(state_.Language));
        // An empty name means the save dialog was cancelled.
        if (fileName.isEmpty()) return;
        state_.LastFolder = QFileInfo(fileName).absolutePath();
        NewGameFile(fileName);
    });
    QAction* abrir = AddNamedAction(menu, "actFabrir", QStringLiteral("Abrir"), QStringLiteral("Abrir un fichero de partidas"));
    abrir->setShortcut(QKeySequence::Open);
    connect(abrir, &QAction::triggered, this, [this] {
        const QString fileName = QFileDialog::getOpenFileName(
            this, Caption(TCaptionSlot::OpenCommand, state_.Language), DialogFolder(),
            ProgramText("Ficheros de partidas (*.pgn *.pgn.gz *.pgn.bz2 *.pgn.zst *.pgn.xz *.zip)", state_.Language) +
                QStringLiteral(";;") + PgnFilter(state_.Language));
        if (fileName.isEmpty()) return;
        state_.LastFolder = QFileInfo(fileName).absolutePath();
        // Choosing the file already open does nothing more, though its folder is still remembered.
        if (fileName == files_->CurrentFileName()) return;
        // A compressed file is judged by the opening, which says why it refuses one.
        const std::string path = QFile::encodeName(fileName).toStdString();
        // Other files are refused here by name or content before any opening starts.
        if (IsPackedFileName(path) || IsPGNFile(path))
            OpenGameFile(fileName);
        else
            ShowOpenFileError(TCaptionSlot::OpenFileNotGames, TCaptionSlot::OpenFileNotGamesHint);
    });
    connect(AddNamedAction(menu, "actFcerrar", QStringLiteral("Cerrar")), &QAction::triggered, this, &TMainForm::CloseGameFile);
    menu.addSeparator();
    AddNamedMenu(menu, "mnuRecientesFicheros", QStringLiteral("Recientes"));
    // The favourites caption falls back to "Castellano" while no language is set.
    AddNamedMenu(menu, "mnuFavoritos", Caption(TCaptionSlot::FavouritesFolderName, state_.Language.isEmpty() ? QStringLiteral("Castellano") : state_.Language));
    connect(AddNamedAction(menu, "actFmarcarfavorito", QStringLiteral("Marcar como favorito")), &QAction::triggered, this,
            &TMainForm::MarkFavouriteFile);
    menu.addSeparator();
    connect(AddNamedAction(menu, "actFeliminar", QStringLiteral("Eliminar")), &QAction::triggered, this, &TMainForm::DeleteGameFile);
    connect(AddNamedAction(menu, "actFpropiedades", QStringLiteral("Propiedades")), &QAction::triggered, this, [this] {
        TFilePropertiesDialog(files_->CurrentFileName(), Rejilla->List().GameTotal(), state_.Language, this).exec();
    });
    menu.addSeparator();
}

// Quitting comes last, below what the other concerns add to the menu.
void TMainForm::CreateQuitAction() {
    menus_.File->addSeparator();
    QAction* salir = AddNamedAction(*menus_.File, "actFsalir", QStringLiteral("Salir"));
    salir->setShortcut(QKeySequence::Quit);
    connect(salir, &QAction::triggered, this, &QWidget::close);
}

QString TMainForm::DialogFolder() const {
    // The last folder used wins. Next comes the documents folder, if it is a directory, and
    // otherwise an empty string.
    if (!state_.LastFolder.isEmpty()) return state_.LastFolder;
    return QFileInfo(state_.Folders.DocumentsFolder).isDir() ? state_.Folders.DocumentsFolder : QString();
}

void TMainForm::FillRecentMenus() {
    // Each of the four names must find an existing child menu, because the result is dereferenced
    // without a check.
    const auto menu = [this](const char* name) { return findChild<QMenu*>(QString::fromLatin1(name)); };
    FillMenu(*menu("mnuRecientesFicheros"), RecentLists.RecentFiles,
             [this](int i) { OpenGameFile(RecentLists.RecentFiles.value(i)); });
    FillMenu(*menu("mnuFavoritos"), RecentLists.FavouriteFiles,
             [this](int i) { OpenGameFile(RecentLists.FavouriteFiles.value(i)); });
    FillMenu(*menu("mnuRecientesPartidas"), MenuTexts(RecentLists.RecentGames),
             [this](int i) { OpenGameEntry(RecentLists.RecentGames.value(i)); });
    FillMenu(*menu("mnuFavoritas"), MenuTexts(RecentLists.FavouriteGames),
             [this](int i) { OpenGameEntry(RecentLists.FavouriteGames.value(i)); });
}

// A new empty file, opened in place of the open one. The open file itself is closed
// first, so that it is never emptied behind the list's back.
void TMainForm::NewGameFile(const QString& fileName) {
    // Nothing happens while the opener is busy.
    if (files_->Opener().Busy()) return;
    QString path = QFileInfo(fileName).absoluteFilePath();
    // A name without a suffix gets ".pgn", so "games" becomes "games.pgn", while "games.txt" keeps
    // its suffix.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pgn");
    if (path == files_->CurrentFileName()) {
        CloseGameFile();
        // The save prompt may have stopped the close; then the file is still open and nothing is
        // created.
        if (!files_->CurrentFileName().isEmpty()) return;
    } else if (!AskSaveGame()) {
        return;
    }
    QFile file(path);
    // Truncate empties any existing file at this path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        auto* box = new QMessageBox(QMessageBox::Question, Caption(TCaptionSlot::CreateFileTitle, state_.Language),
                                    Caption(TCaptionSlot::CreateFileFailed, state_.Language), QMessageBox::Ok, this);
        box->setInformativeText(Caption(TCaptionSlot::CreateFileFailedHint, state_.Language));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        // open() does not block; the box deletes itself when closed.
        box->open();
        return;
    }
    file.close();
    RequestGameFile(path, std::nullopt);
}

void TMainForm::CloseGameFile() {
    // Nothing closes while a file is opening or when the save prompt is refused.
    if (files_->Opener().Busy() || !AskSaveGame()) return;
    // An empty name leaves the list with no file.
    Rejilla->OpenFile({});
    Rejilla->Reload();
    ClearShownGame();
    files_->Progress->ShowGameTotal(0);
    ClearGameLabels();
    ListPanel->setWindowTitle(Caption(TCaptionSlot::GamesTab, state_.Language));
    SetPanelTitle(*NotationPanel, Caption(TCaptionSlot::GameTab, state_.Language), NotationPanel->width());
    MarkPartialScan();
    ShowReadOnlyState(false);
    NotationPanel->raise();
    // -1 marks that no game of a file is shown.
    game_->CurrentGameId = -1;
    // At once, not on the next idle tick: a command that needs the file must not be
    // triggered in the moment between.
    UpdateActions();
}

void TMainForm::DeleteGameFile() {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty()) return;
    QMessageBox question(QMessageBox::Information, QStringLiteral("Veltrano"),
                         Caption(TCaptionSlot::DeleteFileQuestion, state_.Language) + QLatin1Char(' ') + FileNameWithoutExt(path),
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    // Only Ok goes on; Cancel or closing the box keeps the file.
    if (question.exec() != QMessageBox::Ok) return;
    CloseGameFile();
    // Still open: the save prompt stopped the close.
    if (!files_->CurrentFileName().isEmpty()) return;
    // The file goes to the trash rather than being deleted, and only if it still exists.
    if (QFileInfo::exists(path)) QFile::moveToTrash(path);
}

void TMainForm::MarkFavouriteFile() {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty()) return;
    // The list and the menus change even when the copy below fails.
    AddToTop(RecentLists.FavouriteFiles, path, FavouriteFilesList.Maximum);
    FillRecentMenus();
    if (state_.Folders.FavouritesFolder.isEmpty()) return;
    std::error_code error;  // a copy that fails leaves the list entry alone
    const std::filesystem::path target =
        std::filesystem::path(QFile::encodeName(state_.Folders.FavouritesFolder).toStdString()) /
        std::filesystem::path(QFile::encodeName(path).toStdString()).filename();
    // An existing file in the favourites folder is never overwritten. Failures land in error
    // instead of throwing.
    if (!std::filesystem::exists(target, error))
        std::filesystem::copy_file(QFile::encodeName(path).toStdString(), target, error);
}

void TMainForm::FileOpened() {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty()) return;
    // The file is put at the top of the recent files list, which is cut at
    // RecentFilesList.Maximum.
    AddToTop(RecentLists.RecentFiles, path, RecentFilesList.Maximum);
    FillRecentMenus();
    ShowReadOnlyState(true);
}
