// Position search: the games of the open file that reach the board's position (exactly,
// with the same material or the same pawn structure) become the list's filter, each with
// the move at which it gets there, and ANDed with the filter the list had before.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>

#include "app/files/file_session.h"
#include "app/files/game_file_opener.h"
#include "app/positions/position_index_session.h"
#include "app/positions/tree_panel.h"
#include "app/widgets/menu_lookup.h"
#include "app/widgets/status_progress.h"
#include "app/widgets/window_menus.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "positions/build/position_match.h"
#include "store/gui/rejilla.h"

namespace {

// The move a game reaches the position at, as the list shows it: "12." before White's
// move, "12…" before Black's, counted from a game's usual start.
std::string MoveNote(std::uint16_t ply) {
    return std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? "." : "…");
}

}  // namespace

void TMainForm::CreatePositionSearchActions() {
    const struct {
        const char* name;
        const char* caption;
        positions::TPositionKind kind;
    } searches[] = {
        {"actTPartidasPosicion", "Partidas con esta posición", positions::TPositionKind::Exact},
        {"actTMismoMaterial", "Partidas con el mismo material", positions::TPositionKind::Material},
        {"actTMismosPeones", "Partidas con la misma estructura de peones", positions::TPositionKind::Pawns},
    };
    menus_.Board->addSeparator();
    for (const auto& search : searches) {
        QAction* action = AddNamedAction(*menus_.Board, search.name, QString::fromUtf8(search.caption));
        const positions::TPositionKind kind = search.kind;
        connect(action, &QAction::triggered, this, [this, kind] { FindGamesWithPosition(kind); });
        Tree->View()->addAction(action);
    }
    Tree->View()->setContextMenuPolicy(Qt::ActionsContextMenu);
}

TGameFilter TMainForm::GamesReaching(positions::TPositionKind kind, bool& complete) {
    const TNotation& shown = Notacion->Notation();
    const positions::TPositionMatch match(kind, shown.CurrentBoard, shown.CurrentZug);
    TGameFilter found;
    complete = true;
    // The exact kind is a look-up while the index is there; the others replay every game.
    if (const positions::TPositionIndex* index = PositionIndex->Index(); index && kind == positions::TPositionKind::Exact) {
        for (const positions::TGameAtPly& game : index->Games(match.Key())) found.Add(game.game, MoveNote(game.ply));
        return found;
    }
    TGameList& list = Rejilla->List();
    TNotation reader;
    reader.LayoutOnLoad = false;
    reader.OnlyTags = {"[FEN "};
    std::string text;
    std::int32_t gameID = -1;
    files_->CancelRequested = false;
    TCancelMode mode = TCancelMode::cmNoCancel;
    list.SetKeepOpen(true);
    const std::int64_t total = list.EntryCount();
    for (std::int64_t entry = 0; entry < total && mode != TCancelMode::cmCancel; ++entry) {
        if (list.IsLiveEntry(entry) && list.GetGame(entry, gameID, text)) {
            reader.LoadGame(text);
            if (const auto ply = match.FirstPly(reader)) found.Add(entry, MoveNote(*ply));
        }
        if (entry % 256 == 0) {
            QCoreApplication::processEvents();
            files_->ReportProgress(int(entry * 100 / total), mode);
        }
    }
    list.SetKeepOpen(false);
    files_->ReportProgress(0, mode);
    complete = mode != TCancelMode::cmCancel;
    return found;
}

void TMainForm::FindGamesWithPosition(positions::TPositionKind kind) {
    if (files_->Opener().Busy() || files_->CurrentFileName().isEmpty()) return;
    // A new position search replaces the last one; the filter it narrowed stays under it.
    const TGameFilter* current = Rejilla->Filter();
    const bool currentIsOurs = current && positionSearchResult_ && current->Entries() == positionSearchResult_->Entries();
    if (!currentIsOurs) positionSearchBase_ = current ? std::optional<TGameFilter>(*current) : std::nullopt;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool complete = true;
    TGameFilter found = GamesReaching(kind, complete);
    found.SetPartial(!complete);
    std::optional<TGameFilter> shown =
        CombineFilters(positionSearchBase_ ? &*positionSearchBase_ : nullptr, std::move(found), TFilterCombine::Narrow);
    positionSearchResult_ = shown;
    Rejilla->SetFilter(std::move(shown));
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}
