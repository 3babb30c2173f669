// The Game menu: a new game, recent and favourite games, saving, stepping to the previous
// or next game of the file, and deleting the selected games.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QDockWidget>
#include <QTreeView>

#include "app/files/file_session.h"
#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/find/find_session.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "app/widgets/questions.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "notation/gui/notation_view.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

void TMainForm::CreateGameMenu() {
    QMenu& menu = *menus_.Game;
    connect(AddNamedAction(menu, "actPnueva", QStringLiteral("Nueva"), QStringLiteral("Nueva partida")), &QAction::triggered,
            this, &TMainForm::NewGame);
    menu.addSeparator();
    AddNamedMenu(menu, "mnuRecientesPartidas", QStringLiteral("Recientes"));
    AddNamedMenu(menu, "mnuFavoritas", QStringLiteral("Favoritas"));
    connect(AddNamedAction(menu, "actPmarcarcomofavorita", QStringLiteral("Marcar como favorita"),
                           QStringLiteral("Marcar la partida como favorita")),
            &QAction::triggered, this, &TMainForm::MarkFavouriteGame);
    menu.addSeparator();
    QAction* guardar = AddNamedAction(menu, "actPguardar", QStringLiteral("Guardar"), QStringLiteral("Guardar la partida"));
    guardar->setShortcut(QKeySequence::Save);
    // The idle timer may not yet have disabled it after the file was closed.
    connect(guardar, &QAction::triggered, this, [this] {
        if (!files_->CurrentFileName().isEmpty()) SaveGame();
    });
    connect(AddNamedAction(menu, "actPdatosdelapartida", QStringLiteral("Datos de la partida"),
                           QStringLiteral("Cabecera de la partida")),
            &QAction::triggered, this, &TMainForm::EditHeaderAndSave);
    connect(AddNamedAction(menu, "actPguardarenotrofichero", QStringLiteral("Guardar en otro fichero"),
                           QStringLiteral("Guardar la partida en otro fichero")),
            &QAction::triggered, this, [this] { SaveGameAs(); });
    menu.addSeparator();
    connect(AddNamedAction(menu, "actPanterior", QStringLiteral("Ir a la partida anterior"),
                           QStringLiteral("Ir a la partida anterior del fichero")),
            &QAction::triggered, this, [this] { StepGame(false); });
    connect(AddNamedAction(menu, "actPsiguiente", QStringLiteral("Ir a la partida siguiente"),
                           QStringLiteral("Ir a la partida siguiente del fichero")),
            &QAction::triggered, this, [this] { StepGame(true); });
    menu.addSeparator();
    connect(AddNamedAction(menu, "actPeliminar", QStringLiteral("Eliminar")), &QAction::triggered, this,
            &TMainForm::AskDeleteSelectedGames);
}

// The prompt names the games: a click on a row selects a game other than the one on show.
void TMainForm::AskDeleteSelectedGames() { AskDeleteRows(Rejilla->SelectedRows()); }

void TMainForm::AskDeleteRows(const std::vector<std::int64_t>& rows, bool filtered) {
    if (files_->Opener().Busy() || rows.empty()) return;
    TGameList& list = Rejilla->List();
    QStringList names;
    for (std::size_t k = 0; k < rows.size() && names.size() < DeletePromptNames; ++k)
        if (list.LoadRowTags(list.EntryOfRow(rows[k]))) names << GameName(list.Header());
    QMessageBox question(this);
    question.setObjectName(QStringLiteral("DialogEliminarPartidas"));
    MakeDeletePrompt(question, qsizetype(rows.size()), names, state_.Language, filtered);
    if (Ask(question) == QMessageBox::DestructiveRole) DeleteRows(rows);
}

void TMainForm::NewGame() {
    if (!AskSaveGame()) return;
    StartNewGame();
    game_->History->Start();
    EditHeaderAndSave();
    if (!files_->Opener().Busy()) files_->Progress->ShowGameTotal(Rejilla->List().GameTotal());
    LabelPartida->setText(QString::number(game_->CurrentGameId + 1));
    NotationPanel->raise();
    RefreshGameCaptions();
}

void TMainForm::StartNewGame() {
    TNotation& notation = Notacion->Notation();
    notation.NewGame();
    notation.Relayout();
    ShowGamePosition(notation);
    game_->CurrentGameId = -1;
    LabelPartida->clear();
    LabelPGN->clear();
    LabelPlyCount->clear();
    RefreshGameCaptions();
}

TNewStart TMainForm::MakeWayForNewStart(bool offerChange) {
    const TNotation& notation = Notacion->Notation();
    const bool hasMoves = notation.RootLine != nullptr && notation.RootLine->First != nullptr;
    // An empty game of its own (a new one) simply takes the new start.
    if (!hasMoves && game_->CurrentGameId < 0) return TNewStart::NewGame;
    QMessageBox question(this);
    question.setObjectName(QStringLiteral("DialogNuevaPartida"));
    MakeNewGamePrompt(question, offerChange, state_.Language);
    switch (Ask(question)) {
    case QMessageBox::YesRole:
        if (!AskSaveGame()) return TNewStart::Cancelled;
        StartNewGame();
        return TNewStart::NewGame;
    case QMessageBox::NoRole:
        return offerChange ? TNewStart::ThisGame : TNewStart::Cancelled;
    default:
        return TNewStart::Cancelled;
    }
}

void TMainForm::StepGame(bool forward) {
    if (files_->Opener().Busy()) return;
    TGameList& list = Rejilla->List();
    if (list.RowCount() == 0 || !AskSaveGame()) return;
    // Through the rows on show, so a filtered list steps from one found game to the next.
    std::int64_t wrapped = -1;
    std::int64_t row = Rejilla->NextShownRow(forward, wrapped);
    // The list wraps round, with a beep.
    if (row < 0) {
        Beep();
        row = wrapped;
    }
    if (row >= 0) ShowChosenRow(row);
}

// Shows the row's game and makes the row current; the list stays in front when it was (as
// a tab) and the focus where it was, so that the list can be stepped through while it is
// on show.
void TMainForm::ShowChosenRow(std::int64_t row) {
    const bool listShown = PanelInFront(*ListPanel);
    QWidget* focus = QApplication::focusWidget();
    Rejilla->ShowRow(row);
    TGameList& list = Rejilla->List();
    std::string text;
    std::int32_t gameID = -1;
    if (list.GetGame(list.EntryOfRow(row), gameID, text)) ShowGame(QByteArray::fromStdString(text), gameID);
    if (listShown) ListPanel->raise();
    if (focus != nullptr) focus->setFocus();
}

void TMainForm::OpenGameEntry(const TRecentGame& entry) {
    const int number = entry.Number();
    if (entry.Path.isEmpty() || number < 1 || !QFileInfo(entry.Path).isFile() || !AskSaveGame()) return;
    // Opened afresh, the list is in file order: the game numbered n is in row n - 1.
    RequestGameFile(entry.Path, number - 1);
}

void TMainForm::MarkFavouriteGame() {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty() || game_->CurrentGameId < 0) return;
    // A favourite keeps the year part even without a year.
    AddToTop(RecentLists.FavouriteGames, GameEntryOf(path, game_->CurrentGameId + 1, Notacion->Notation().Header, true),
             FavouriteGamesList.Maximum);
    FillRecentMenus();
}

void TMainForm::DeleteSelectedGames() { DeleteRows(Rejilla->SelectedRows()); }

void TMainForm::DeleteRows(const std::vector<std::int64_t>& rows) {
    if (files_->Opener().Busy() || rows.empty()) return;
    // A copy of the filtered games reads the list until it is written.
    if (FileTools != nullptr && FileTools->Running()) return;
    // A running search would hand over entries that no longer name the same games.
    if (find_->Running()) find_->Stop();
    files_->CancelRequested = false;
    // One rewrite of the file for all of them on the worker; the list is its until it ends.
    Rejilla->Suspend(false);
    files_->Progress->ShowPercent(0);
    if (!files_->Opener().RequestDelete(rows)) Rejilla->Resume();
}

void TMainForm::RowsDeleted(bool done) {
    TGameList& list = Rejilla->List();
    Rejilla->Resume();
    Rejilla->Reload();
    files_->CancelRequested = false;  // an Esc that stopped this one stops nothing later
    files_->Progress->ShowGameTotal(list.GameTotal());
    ShowFilterCounts();
    // Stopped before the file was touched: nothing happened, nothing to tell.
    if (!list.LastCancelled() && (!done || !list.LastError().empty()))
        ShowWriteError(this, Caption(TCaptionSlot::FileError, state_.Language), list.LastError());
    RefreshPositionIndex();
}
