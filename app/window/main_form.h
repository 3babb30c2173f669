#pragma once
// The main window: it makes the panels, menus and status bar, and wires them to the
// file session (the open file), the game session (the shown game) and the command
// groups. Each concern has its own main_form_*.cpp: start-up and shutdown
// (main_form.cpp), files from the command line, a later start and drops (_files), the
// game list and the chosen game (_games, _list), the notation (_notation), the board
// (_board, _coupling), saving (_saving, _ask_save), the menus (_menus, _file_menu,
// _game_menu, _toolbar, _keyboard), languages, downloads, analysis, file tools, the
// status bar, the read-only state, the store's messages and the idle updates.

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/files/file_session.h"
#include "app/files/recent_lists.h"
#include "app/game/game_session.h"
#include "app/languages/captions.h"
#include "app/settings/program_state.h"
#include "app/settings/stored_settings.h"
#include "app/widgets/window_menus.h"
#include "positions/build/position_match.h"
#include "search/minimax.h"
#include "store/index/pgn_index.h"
#include "store/list/game_filter.h"
#include "store/sort/sort_keys.h"

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class TAnalysisControl;
class TEvalBar;
class TScoreGraph;
class TPositionIndexSession;
class TTreePanel;
class TWorkspace;
class QTimer;
class TBoardPanel;
class TMarkupCommands;
class TBrett;
class TDownloads;
class TFileTools;
class TUpdateCheck;
class TNotation;
class TNotationView;
class TOpeningCaption;
class TElidedLabel;
class TFindPanel;
class TFindSession;
class TQuickFind;
class TGameFileOpener;
class TGameList;
struct TStoreMessage;
class TRejilla;
class TStatusProgress;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the program's arguments after its name.
    explicit TMainForm(QStringList commandLine = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The language, folders and engine the program runs with.
    TProgramState& State() { return state_; }
    // The open file and the shown game, as the commands see them.
    TFileSession& Files() { return *files_; }
    TGameSession& Game() { return *game_; }
    const TWindowMenus& Menus() const { return menus_; }

    // Opens a file into the game index; files arriving during a scan wait their turn.
    void OpenGameFile(const QString& fileName);
    // The arguments a later start of the program handed over.
    void ReceiveArguments(const QStringList& arguments);

    // Shows a game chosen in the list: its text and the GameID the list gave it. An empty
    // text changes nothing.
    void ShowGame(const QByteArray& pgnGame, int gameID);
    // A step of the game's history was undone or redone: the labels and captions follow
    // the game read back (the board and notation follow its move change).
    void ShowRestoredGame();
    // The rows a running scan has found so far, and its first game (connected to the
    // opener's GamesFound).
    void ShowGamesFound(qint64 found);

    // Files and games (main_form_file_menu.cpp, main_form_game_menu.cpp, main_form_games.cpp).
    void CloseGameFile();
    // An empty game file (".pgn" added to a name without extension), opened.
    void NewGameFile(const QString& fileName);
    void DeleteGameFile();
    void MarkFavouriteFile();
    void NewGame();
    // An empty game with a fresh header and no GameID, without prompt or header dialog.
    void StartNewGame();
    // Before a set-up or pasted position or game replaces the shown game's start: with
    // moves on show or a game of the file, asks whether a new game starts (the default;
    // the save prompt comes next for a modified game) or, when offerChange, the shown game
    // is changed. False when cancelled: nothing has changed.
    TNewStart MakeWayForNewStart(bool offerChange);
    void StepGame(bool forward);  // Page Down / Page Up: the next or previous game, wrapping
    void DeleteSelectedGames();
    void AskDeleteSelectedGames();  // the prompt, then DeleteSelectedGames
    void MarkFavouriteGame();
    void OpenGameEntry(const TRecentGame& entry);
    void UpdateNotationActions();
    void RefreshGameCaptions();
    void UpdateActions();  // the enabling of the actions, run when the window is idle
    TElidedLabel* NotationCaption = nullptr;  // the shown game's opening, above the notation
    std::function<void()> Beep;         // the system beep; stepping past either end of the list

    // The status bar's items besides the progress bar (main_form_status.cpp).
    QLabel* LabelLectura = nullptr;
    QLabel* LabelPartida = nullptr;
    QLabel* LabelPGN = nullptr;
    QLabel* LabelBN = nullptr;
    QLabel* LabelPlyCount = nullptr;
    QLabel* LabelOpening = nullptr;

    // Saving the shown game (main_form_saving.cpp). SaveGame writes it in place and
    // reports success; SaveGameAs writes it into another file; EditHeaderAndSave runs the
    // header dialog and, on OK, saves.
    bool SaveGame();
    void SaveGameAs();
    // Chooses the file "Guardar en otro fichero" writes into: the save dialog, or
    // SaveFileChooser when set (tests, which cannot drive the dialog's folder model
    // reliably). Empty when cancelled.
    QString ChooseFileToSaveInto();
    std::function<QString()> SaveFileChooser;
    // Asks which PGN file of a zip archive to open (tests answer it); the list dialog
    // when unset.
    std::function<std::optional<QString>(const QString& archive, const QStringList& entries)> ArchiveEntryChooser;
    bool EditHeaderAndSave();
    // The header dialog, then the game written in place in the open file (toOtherFile
    // false) or added at the end of the file FileName.
    void SaveGameAs(bool ToOtherFile, const QString& FileName);
    // The opening of the shown game in the status bar and the notation's caption.
    void RefreshOpeningLabels();
    // The save prompt (main_form_ask_save.cpp): false when the caller must stop, because
    // the prompt was cancelled or saving was chosen and failed.
    bool AskSaveGame();
    // Runs a question modally and answers the role of the button chosen (InvalidRole when
    // none was). Tests put an answering function into RunQuestion, so that no answer
    // waits on time.
    QMessageBox::ButtonRole Ask(QMessageBox& box);
    std::function<void(QMessageBox&)> RunQuestion;

    TGameFileOpener& GameFiles();
    TRejilla* Rejilla = nullptr;   // the game list of the open file
    TNotationView* Notacion = nullptr;  // the shown game (main_form_notation.cpp)
    // The panels around the board (main_form_panels.cpp): the list, titled with the file's
    // name, and the notation, titled with the game's; their arrangement.
    QDockWidget* ListPanel = nullptr;
    QDockWidget* NotationPanel = nullptr;
    TWorkspace* Workspace = nullptr;
    TStatusProgress& ProgressBar();

    // The board in the middle of the panels (main_form_board.cpp).
    TBoardPanel* BoardPanel = nullptr;
    TMarkupCommands* Markup = nullptr;  // the shown move's squares and arrows on the board
    search::TMiniMax MMCheck;  // judges the moves dropped on the board
    TRecentLists RecentLists;  // kept in "setup.ini"
    QAction* actFasociar = nullptr;
    // Classifying, sorting and merging files (main_form_file_tools.cpp).
    TFileTools* FileTools = nullptr;
    void ArrangeListHeader();

    // Finding games (main_form_find.cpp): the search panel, the quick search above the
    // list, and the acts on the filtered games.
    QDockWidget* FindPanel = nullptr;
    TQuickFind* QuickFind = nullptr;
    TFindSession& Find() { return *find_; }
    TFindPanel& FindForm() { return *findPanel_; }
    void AskDeleteFilteredGames();
    // The rows' games deleted after the prompt naming them.
    void AskDeleteRows(const std::vector<std::int64_t>& rows, bool filtered = false);
    // Starts the deletion on the worker thread; RowsDeleted follows when it ends.
    void DeleteRows(const std::vector<std::int64_t>& rows);
    void RowsDeleted(bool done);

    // Engine analysis (main_form_analysis.cpp): the checkable command, the engine choice,
    // and the control that follows the board's position.
    QAction* actTAnalisisMotor = nullptr;
    QAction* actTMotorElegir = nullptr;
    QAction* actTPuntuacionBando = nullptr;  // scores from the side to move's view
    TAnalysisControl* Analysis = nullptr;
    // A second engine beside the first, with a panel and lines of its own
    // (main_form_second_engine.cpp).
    QAction* actTSegundoMotor = nullptr;
    QAction* actTMotorElegir2 = nullptr;
    QAction* actTMotorOpciones2 = nullptr;
    TAnalysisControl* SecondAnalysis = nullptr;
    // The engine's work on the game (main_form_engine_work.cpp).
    QAction* actTAnadirLinea = nullptr;
    QAction* actTAnotarPartida = nullptr;
    QAction* actTMotorOpciones = nullptr;
    QAction* actVbarraEvaluacion = nullptr;
    QAction* actVgraficoPuntuaciones = nullptr;
    TEvalBar* EvalBar = nullptr;
    TScoreGraph* ScoreGraph = nullptr;
    void AddEngineLine(TAnalysisControl& control, int rank);
    void AnnotateGame();
    // The board shows the notation's current position.
    void AnalysePosition(const TNotation& notation);
    void SwitchOffAnalysis();

    // The opening tree (main_form_tree.cpp): its panel, the open file's position index, the
    // rows for the board's position, a row's move played.
    TTreePanel* Tree = nullptr;
    QDockWidget* TreePanel = nullptr;
    TPositionIndexSession* PositionIndex = nullptr;
    void ShowTreePosition(const TNotation& notation);
    void PlayTreeMove(std::uint16_t move);
    // The program changed the open file: the index is built again.
    void RefreshPositionIndex();
    // Position search (main_form_position_search.cpp): the list shows the games reaching
    // the board's position, ANDed with the filter it had.
    void FindGamesWithPosition(positions::TPositionKind kind);

    // Interface language (main_form_languages.cpp): gives every text of the caption table
    // and of the program's own texts column index (0 Spanish, 1 English, 2 Italian) and
    // makes its name the Language. Answers the names of the targets it did not find.
    QStringList SetLanguage(int index);

    // The download menu, the update check and the online state (main_form_downloads.cpp).
    TDownloads* Downloads = nullptr;
    TUpdateCheck* UpdateCheck = nullptr;

    // The automatic replay ("Tablero animado", main_form_autoplay.cpp).
    QAction* actTanimado = nullptr;
    QTimer* AutoplayTimer = nullptr;
    void SetAutoplay(bool on);
    void AutoplayStep();
    // The last, disabled item of the notation's pop-up menu: the position as FEN.
    QAction* FenItem = nullptr;

signals:
    // A file has been scanned into the index (completely or up to a cancel).
    void GameFileOpened(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateGameSession();
    void CreateStatusBar();
    void CreatePanels();
    void CreateWorkspace(QSettings& settings);
    void RefreshGamesTab();
    void CreateCancelKey();
    void ApplySettings(const TStoredSettings& stored);
    TStoredSettings CurrentSettings() const;
    void CreateFolders();
    void ConnectGameFiles();
    void OpenCommandLine();
    void ShowOpenFileError(TCaptionSlot instruction, TCaptionSlot content);
    // Why a compressed file was refused, with the store's own words as details.
    void ShowPackedOpenError();
    void CloseWhenIdle();
    void ConnectGameList();
    // The list's messages beside a result, told in the interface language
    // (main_form_store_messages.cpp).
    void ShowStoreMessage(const TStoreMessage& message);
    void StartSort(TSortKey key);
    void ClearShownGame();
    bool ShowListRow(std::int64_t row);
    void ShowOpenedGame();
    bool ShowRequestedRow();
    void MarkPartialScan();
    void LoadListColumns(QSettings& settings);
    void SaveListColumns(QSettings& settings);
    void CreateBoard();
    void CreateAssociationAction();
    void CreateFileTools();
    void LoadBoardAndLists(QSettings& settings);
    void SaveBoardAndLists(QSettings& settings);
    void ShowGamePosition(TNotation& notation);
    // The board and the oracle play the shown game's Chess960 castling.
    void UseFischerInfo(const TFischerInfo& fischer);
    void CreateNotation();
    void ShowMovePosition(const TZug& zug, const TSchachbrett& position);
    // The board and the notation in step (main_form_coupling.cpp).
    void CoupleBoardAndNotation();
    void MoveDoneOnBoard(TBrett& board);
    void FollowNotation(const TZug& zug, const TSchachbrett& position, bool nextMove);
    bool ShowMoveLabels();
    void ShowFenItem();
    void CreateAutoplay();
    void ShowNotationPopup(const QPoint& pos);
    QString SetupIniPath() const;

    QWidget* ListWithQuickFind();
    void CreateFind();
    void AddFindToViewMenu();  // after the workspace's entries
    void ConnectFind();
    void CreateFilteredGamesActions();
    void ShowFilterCounts();
    void TranslateFind();
    TFindSession* find_ = nullptr;
    TFindPanel* findPanel_ = nullptr;
    QString filterMark_;  // what the games tab's title says of the filter

    void CreateAnalysisMenu();
    void CreateEngineWork();
    void ShowBestScore();
    void ShowEvalBarWhileAnalysing();
    void FollowGameInGraph(const TNotation& game);
    void ChooseEngineOptions(TAnalysisControl& control);
    void CreateSecondEngine();
    void PlaceSecondPanel();
    bool secondPanelPlaced_ = false;
    // Both panels follow the interface language and the notation's letters.
    void FollowLanguageInAnalysis();
    void CreateTreePanel();
    void CreatePositionSearchActions();
    TGameFilter GamesReaching(positions::TPositionKind kind, bool& complete);
    std::optional<TGameFilter> positionSearchBase_, positionSearchResult_;
    void ChooseEngine(TAnalysisControl& control);
    void SetScoreView(bool sideToMove);
    // The engine lines' letters: the notation's figurines, else the language's letters.
    void ShowEngineLetters();
    void CreateLanguageMenu();

    void CreateDownloads();
    void CreateFileMenu();
    void CreateGameMenu();
    void CreateToolBarButtons();
    void CreateKeyboard();
    void FillRecentMenus();
    void FileOpened();
    void CreateQuitAction();
    void CreateActionUpdates();
    QString DialogFolder() const;
    // Opens the file without the save prompt; row: the list row to show once it is open.
    void RequestGameFile(const QString& fileName, std::optional<int> row);
    void ShowReadOnlyState(bool announce);
    void ClearGameLabels();
    void AddRecentGame();
    void ShowChosenRow(std::int64_t row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QStringList commandLine_;
    TProgramState state_;
    TWindowMenus menus_;
    TGameSession* game_ = nullptr;
    TFileSession* files_ = nullptr;
    bool closeAfterScan_ = false;
    std::optional<int> rowToShow_;  // the command line's row, shown once its file is open
    QLabel* scanMark_ = nullptr;    // "… games, scan stopped"
    TFischerInfo boardFischer_;  // the shown game's Chess960 castling squares
    std::array<int, 2> framedSquares_{-1, -1};  // the replay's last move: from, to
    std::unique_ptr<TOpeningCaption> openingCaption_;
};
