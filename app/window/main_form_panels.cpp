// The panels around the board: the game list titled with the open file's name, the
// notation titled with the shown game's, under its opening; the analysis panel the
// analysis control owns; their arrangement, kept in the settings, and the "Ver" menu.
#include <QAction>
#include <QDockWidget>
#include <QSettings>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/files/file_session.h"
#include "app/game/game_captions.h"
#include "app/game/opening_caption.h"
#include "app/languages/captions.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/status_progress.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "engine/gui/analysis_control.h"
#include "notation/gui/notation_view.h"
#include "store/gui/game_row_painter.h"
#include "store/gui/rejilla.h"

namespace {

// The notation under the shown game's opening.
QWidget* NotationWithCaption(QWidget* notation, QWidget* caption) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(notation, 1);
    return box;
}

}  // namespace

void TMainForm::CreatePanels() {
    Rejilla = new TRejilla(this);
    files_ = new TFileSession(state_, *this, *Rejilla);
    CreateGameSession();
    Rejilla->OnPGNDrawItem = [this](QPainter& painter, int, const QRect& rect, const TEventData& header,
                                    std::int64_t gameIndex) {
        DrawGameRow(painter, Rejilla->Cells(rect), header, gameIndex, Rejilla->font(), Rejilla->NoteOf(gameIndex));
    };
    connect(Rejilla, &TRejilla::pgnDblClick, this, [this](const QByteArray& pgnGame, int gameID) {
        if (AskSaveGame()) ShowGame(pgnGame, gameID);
    });
    // The rows' pop-up menu deletes the selected games.
    Rejilla->View()->setContextMenuPolicy(Qt::ActionsContextMenu);
    Rejilla->View()->addAction(findChild<QAction*>(QStringLiteral("actPeliminar")));

    CreateNotation();

    // The language switch finds the panels' default titles by these names.
    Rejilla->setObjectName(QStringLiteral("tbRejilla"));
    Notacion->setObjectName(QStringLiteral("tbPartida"));
    NotationCaption = new TElidedLabel(this, 1.0);
    NotationCaption->setObjectName(QStringLiteral("tnNotacion"));
    NotationCaption->setText(QStringLiteral("Notación"));
    ListPanel = MakePanel(*this, "PanelPartidas", ListWithQuickFind());
    ListPanel->setWindowTitle(QStringLiteral("Partidas"));
    NotationPanel = MakePanel(*this, "PanelNotacion", NotationWithCaption(Notacion, NotationCaption));
    NotationPanel->setWindowTitle(QStringLiteral("Partida"));
    openingCaption_ = std::make_unique<TOpeningCaption>();
    CreateTreePanel();
}

void TMainForm::CreateWorkspace(QSettings& settings) {
    Workspace = new TWorkspace(*this, {ListPanel, NotationPanel, Analysis->Window(), TreePanel});
    Workspace->AddMenuActions(*menus_.View);
    if (!Workspace->Restore(settings)) Workspace->FollowWindowSize();
}

void TMainForm::RefreshGamesTab() {
    TGameList& list = Rejilla->List();
    Rejilla->Reload();
    files_->Progress->ShowGameTotal(list.GameTotal());
    const QString name = GamesTabName(files_->CurrentFileName());
    ListPanel->setWindowTitle(name.isEmpty() ? Caption(TCaptionSlot::GamesTab, state_.Language) : name);
    filterMark_.clear();
    if (find_) ShowFilterCounts();
}
