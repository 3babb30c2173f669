#include "app/window/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QTreeView>
#include <exception>

#include "app/commands/board_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/mail_commands.h"
#include "app/commands/markup_commands.h"
#include "app/commands/notation_commands.h"
#include "app/commands/undo_commands.h"
#include "app/files/file_session.h"
#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/find/find_session.h"
#include "app/game/game_session.h"
#include "app/game/opening_caption.h"
#include "app/languages/language_choice.h"
#include "app/positions/position_index_session.h"
#include "app/settings/window_placement.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "store/gui/rejilla.h"

TMainForm::TMainForm(QStringList commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)) {
    setWindowTitle(QStringLiteral("Veltrano"));
    setAcceptDrops(true);
    Beep = [] { QApplication::beep(); };
    CreateMenus();
    CreateFileMenu();
    CreateGameMenu();
    CreatePanels();
    CreateBoard();
    CoupleBoardAndNotation();
    new TBoardCommands(menus_, *game_);
    new TNotationCommands(menus_, *game_);
    new TUndoCommands(menus_, *game_);
    Markup = new TMarkupCommands(menus_, *game_);
    new TMailCommands(menus_, *files_, *game_);
    auto* help = new THelpCommands(menus_, state_);
    help->OpenGameFile = [this](const QString& fileName) { OpenGameFile(fileName); };
    CreateFileTools();
    CreateStatusBar();
    CreateCancelKey();
    ConnectGameFiles();
    ConnectGameList();

    QSettings settings;
    TStoredSettings stored;
    LoadSettings(settings, stored);
    ApplySettings(stored);
    CreateFolders();
    LoadBoardAndLists(settings);
    LoadListColumns(settings);
    state_.EngineExePath = QCoreApplication::applicationDirPath() + QStringLiteral("/Crafty/crafty");
    CreateAnalysisMenu();
    CreateEngineWork();
    CreateFind();
    CreateWorkspace(settings);
    AddFindToViewMenu();
    CreateQuitAction();
    CreateToolBarButtons();
    CreateKeyboard();
    CreateActionUpdates();
    FillRecentMenus();
    CreateDownloads();
    CreateLanguageMenu();
    SetLanguage(LanguageColumn(state_.Language));
    // The command-line file opens once the event loop runs, after the window shows.
    QMetaObject::invokeMethod(this, &TMainForm::OpenCommandLine, Qt::QueuedConnection);
    RestoreWindowPlacement(settings, *this);
}

TMainForm::~TMainForm() {
    // Stop a running scan or file tool before the widgets it reports to go away.
    delete FileTools;
    delete find_;  // it reaches into the file session's list
    find_ = nullptr;
    delete files_;
    QSettings settings;
    SaveWindowPlacement(settings, *this);
}

void TMainForm::CreateGameSession() {
    game_ = new TGameSession(state_, *files_);
    game_->MakeWayForNewStart = [this](bool offerChange) { return MakeWayForNewStart(offerChange); };
    game_->AskSave = [this] { return AskSaveGame(); };
    connect(game_, &TGameSession::ReplacedByOutsideGame, this, [this] {
        LabelPartida->clear();
        ShowGamePosition(game_->Notation());
        RefreshGameCaptions();
    });
    connect(game_, &TGameSession::MainLineEdited, this, &TMainForm::RefreshOpeningLabels);
    connect(game_, &TGameSession::RowsChanged, this, &TMainForm::RefreshGamesTab);
    connect(game_, &TGameSession::RowsChanged, this, &TMainForm::RefreshPositionIndex);
    connect(game_, &TGameSession::Written, this, [this] {
        Rejilla->View()->viewport()->update();  // the row shows the new header
        RefreshGameCaptions();
        RefreshPositionIndex();
    });
}

TGameFileOpener& TMainForm::GameFiles() { return files_->Opener(); }

TStatusProgress& TMainForm::ProgressBar() { return *files_->Progress; }

void TMainForm::CreateCancelKey() {
    auto* cancel = new QAction(this);
    cancel->setShortcut(Qt::Key_Escape);
    cancel->setShortcutContext(Qt::WindowShortcut);
    connect(cancel, &QAction::triggered, this, [this] {
        files_->CancelRequested = true;
        if (find_ && find_->Running()) find_->Stop();
        // The window's Esc comes before any panel's key press, the tree panel's included.
        if (PositionIndex != nullptr) PositionIndex->Cancel();
    });
    addAction(cancel);
}

void TMainForm::ApplySettings(const TStoredSettings& stored) {
    state_.Language = ChooseLanguage(stored.Language, SystemLanguageName());
    state_.LastFolder = stored.LastFolder;
    state_.WeeklyArchiveNumber = stored.WeeklyArchiveNumber;
}

TStoredSettings TMainForm::CurrentSettings() const {
    return {state_.Language, state_.WeeklyArchiveNumber, state_.LastFolder};
}

void TMainForm::CreateFolders() {
    // Without a documents folder the program still runs; the folder fields stay empty.
    try {
        state_.Folders = CreateDocumentsFolders(MyDocumentsFolder(), state_.Language);
    } catch (const std::exception&) {
        state_.Folders = {};
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (files_->Opener().Busy()) {
        // The scan stops at its next report; the window closes once it has.
        files_->CancelRequested = true;
        files_->Opener().DropQueued();
        closeAfterScan_ = true;
        event->ignore();
        return;
    }
    SwitchOffAnalysis();
    QSettings settings;
    SaveBoardAndLists(settings);
    SaveListColumns(settings);
    Workspace->Save(settings);
    SaveSettings(settings, CurrentSettings());
    // Saving chosen at the prompt and failed: the window stays, with the game.
    if (!AskSaveGame()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMainForm::CloseWhenIdle() {
    if (closeAfterScan_) {
        closeAfterScan_ = false;
        close();
    }
}
