// The board in the middle of the panels: the board panel, the legality oracle
// behind moves dropped on the board, the stored board bounds, the recent and favourite
// lists, and the association of ".pgn" files with the program.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QTreeView>
#include <functional>

#include "app/game/game_session.h"
#include "app/board_panel/board_layout.h"
#include "app/board_panel/board_panel.h"
#include "app/board_panel/board_settings.h"
#include "app/desktop/file_association.h"
#include "app/desktop/installation.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "notation/game/notation.h"
#include "rules/movegen.h"
#include "store/gui/rejilla.h"

namespace {

// The main window's board: the 37-pixel set, blue-grey dark squares, moves allowed.
void ConfigureBoard(TBrett& board) {
    board.SetFiguren(TFigurenset::WinboardF37);
    board.SetGroesse(37);
    board.SetBlackSquareColor(QColor(169, 192, 216));
    board.AufbauFiguren = true;
    board.SetGrundstellung(true);
    board.Ziehenmoeglich = true;
    board.Ton = false;
    board.English = false;
    board.Animation = 0;
    board.ZugVorschlagen = false;
    board.HighlightColor = QColor(0, 0, 128);
}

// Runs a function whenever the watched widget changes its size.
class TResizeWatcher : public QObject {
public:
    TResizeWatcher(QWidget* watched, std::function<void()> onResize)
        : QObject(watched), onResize_(std::move(onResize)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) onResize_();
        return false;
    }

private:
    std::function<void()> onResize_;
};

}  // namespace

void TMainForm::CreateBoard() {
    BoardPanel = new TBoardPanel(this);
    game_->BoardPanel = BoardPanel;
    ConfigureBoard(*BoardPanel->Tablero);
    BoardPanel->Tablero->OnMoveTry = [this](TBrett& board, bool& legal) {
        TSchachbrett position;
        TZug zug;
        board.GetBoard(position);
        board.GetZug(zug);
        legal = MMCheck.IsLegal(position, zug);
    };
    // The columns share the rows' width, which the splitter, the window and the list's
    // scroll bar change.
    new TResizeWatcher(Rejilla->View()->viewport(), [this] { ArrangeListHeader(); });
    setCentralWidget(BoardPanel);
    BoardPanel->SetSquareSize(37);
    BoardPanel->LayoutBoard();
    CreateAssociationAction();
}

void TMainForm::CreateAssociationAction() {
    actFasociar = AddNamedAction(*menus_.File, "actFasociar", QStringLiteral("Asociar los ficheros pgn a esta aplicación"));
    const QString exePath = QCoreApplication::applicationFilePath();
    const QString exeName = QFileInfo(exePath).fileName();
    actFasociar->setEnabled(exeName.isEmpty() || !AssociatedProgram(QStringLiteral(".pgn")).contains(exeName));
    connect(actFasociar, &QAction::triggered, this, [this] {
        AssociateProgram(ThisInstallation(), QStringLiteral(".pgn"));
        actFasociar->setEnabled(false);
    });
}

// The columns share the width the rows have until the player sets them himself.
void TMainForm::ArrangeListHeader() {
    if (!Rejilla->ColumnsSetByUser()) Rejilla->FitColumnWidths(ListHeaderWidths(Rejilla->View()->viewport()->width()));
}

void TMainForm::UseFischerInfo(const TFischerInfo& fischer) {
    boardFischer_ = fischer;
    const TFischerInfo* info = IsFischerActive(&boardFischer_) ? &boardFischer_ : nullptr;
    BoardPanel->Tablero->FischerInfo = info;
    MMCheck.FischerInfo = info;
}

void TMainForm::ShowGamePosition(TNotation& notation) {
    UseFischerInfo(notation.FischerInfo);
    // LastMove reports the new position through OnMoveChange; a game without moves
    // stays at its start.
    if (!notation.LastMove()) notation.FireMoveChange(false);
    RefreshOpeningLabels();
}

QString TMainForm::SetupIniPath() const {
    return state_.Folders.DocumentsFolder.isEmpty() ? QString() : state_.Folders.DocumentsFolder + QStringLiteral("setup.ini");
}

void TMainForm::LoadBoardAndLists(QSettings& settings) {
    LoadBoardSettings(settings, *BoardPanel);
    if (!SetupIniPath().isEmpty()) RecentLists = LoadRecentLists(SetupIniPath());
}

void TMainForm::SaveBoardAndLists(QSettings& settings) {
    if (!SetupIniPath().isEmpty()) SaveRecentLists(SetupIniPath(), RecentLists);
    SaveBoardSettings(settings, *BoardPanel);
}
