#include "app/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <exception>

#include "app/board_commands.h"
#include "app/file_tools.h"
#include "app/game_file_opener.h"
#include "app/help_commands.h"
#include "app/language_choice.h"
#include "app/mail_commands.h"
#include "app/notation_commands.h"
#include "app/opening_caption.h"
#include "app/status_progress.h"
#include "app/window_placement.h"

TMainForm::TMainForm(QStringList commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)) {
    setWindowTitle(QStringLiteral("Veltrano"));
    setAcceptDrops(true);
    Beep = [] { QApplication::beep(); };
    CreateMenus();
    CreateFileMenu();
    CreateGameMenu();
    CreateTabs();
    CreateBoard();
    CoupleBoardAndNotation();
    new TBoardCommands(*this);
    new TNotationCommands(*this);
    new TMailCommands(*this);
    new THelpCommands(*this);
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
    EngineExePath = QCoreApplication::applicationDirPath() + QStringLiteral("/Crafty/crafty");
    CreateAnalysisMenu();
    CreateQuitAction();
    CreateToolBarButtons();
    CreateKeyboard();
    CreateActionUpdates();
    FillRecentMenus();
    CreateDownloads();
    CreateLanguageMenu();
    SetLanguage(LanguageColumn(Language));
    // The command-line file opens once the event loop runs, after the window shows.
    QMetaObject::invokeMethod(this, &TMainForm::OpenCommandLine, Qt::QueuedConnection);
    RestoreWindowPlacement(settings, *this);
}

TMainForm::~TMainForm() {
    // Stop a running scan or file tool before the widgets it reports to go away.
    delete FileTools;
    delete gameFiles_;
    QSettings settings;
    SaveWindowPlacement(settings, *this);
}

void TMainForm::CreateCancelKey() {
    auto* cancel = new QAction(this);
    cancel->setShortcut(Qt::Key_Escape);
    cancel->setShortcutContext(Qt::WindowShortcut);
    connect(cancel, &QAction::triggered, this, [this] { CancelRequested = true; });
    addAction(cancel);
}

void TMainForm::ApplySettings(const TStoredSettings& stored) {
    Language = ChooseLanguage(stored.Language, SystemLanguageName());
    LastFolder = stored.LastFolder;
    WeeklyArchiveNumber = stored.WeeklyArchiveNumber;
}

TStoredSettings TMainForm::CurrentSettings() const {
    return {Language, WeeklyArchiveNumber, LastFolder};
}

void TMainForm::CreateFolders() {
    // Without a documents folder the program still runs; the folder fields stay empty.
    try {
        Folders = CreateDocumentsFolders(MyDocumentsFolder(), Language);
    } catch (const std::exception&) {
        Folders = {};
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (gameFiles_->Busy()) {
        // The scan stops at its next report; the window closes once it has.
        CancelRequested = true;
        gameFiles_->DropQueued();
        closeAfterScan_ = true;
        event->ignore();
        return;
    }
    SwitchOffAnalysis();
    QSettings settings;
    SaveBoardAndLists(settings);
    SaveListColumns(settings);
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
