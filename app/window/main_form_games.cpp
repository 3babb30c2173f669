// The shown game: its title, its opening, the status items and the recent-games entry.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QDockWidget>
#include <QTreeView>

#include "app/board_panel/board_panel.h"
#include "app/languages/captions.h"
#include "app/widgets/elided_label.h"
#include "app/game/game_captions.h"
#include "app/files/file_session.h"
#include "app/files/game_file_opener.h"
#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/window/main_form.h"
#include "app/game/opening_caption.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "notation/gui/notation_view.h"
#include "store/gui/game_row_painter.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

namespace {

// The part of the notation panel's width its title may take; as a tab beside the list's,
// a long title must not squeeze that one to nothing.
constexpr double GameTitleShare = 0.5;

// Any move or position glyph in the line or its variations. The layout text shows glyphs
// as symbols, so a "$" there would only come from a comment.
bool HasGlyphs(const TMoveLine* line) {
    for (; line != nullptr; line = line->NextLine)
        for (const TBaum* node = line->First; node != nullptr; node = node->Next) {
            const TZug& zug = node->Zug;
            if (zug.MoveNag != 0 || zug.PositionNag != 0 || zug.ExtraNag != 0) return true;
            if (HasGlyphs(node->Variations)) return true;
        }
    return false;
}

}  // namespace

void TMainForm::ShowGame(const QByteArray& pgnGame, int gameID) {
    // A game that cannot be read leaves the shown game, and its number, as they were.
    if (pgnGame.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBrett& board = *BoardPanel->Tablero;
    board.PaintingSuspended = true;
    TNotation& notation = Notacion->Notation();
    const bool readable = notation.LoadGame(std::string_view(pgnGame.constData(), std::size_t(pgnGame.size()))) == 0;
    game_->CurrentGameId = gameID;
    // The game opens at the last move of its main line, so the board shows its final
    // position.
    ShowGamePosition(notation);
    game_->History->Start(std::string_view(pgnGame.constData(), std::size_t(pgnGame.size())));
    if (!readable) statusBar()->showMessage(PgnDisplayText(notation.ReadErrorText()), 8000);
    LabelPartida->setText(QString::number(gameID + 1));
    LabelPlyCount->setText(QString::number(notation.MainLineCount()));
    AddRecentGame();
    RefreshGameCaptions();
    UpdateNotationActions();
    board.PaintingSuspended = false;
    board.Redraw(true);
    QApplication::restoreOverrideCursor();
    NotationPanel->raise();
    Notacion->setFocus();
}

void TMainForm::ShowRestoredGame() {
    TNotation& notation = Notacion->Notation();
    UseFischerInfo(notation.FischerInfo);
    const int gameID = game_->CurrentGameId;
    LabelPartida->setText(gameID < 0 ? QString() : QString::number(gameID + 1));
    LabelPlyCount->setText(QString::number(notation.MainLineCount()));
    RefreshGameCaptions();
    RefreshOpeningLabels();
    UpdateNotationActions();
}

void TMainForm::AddRecentGame() {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty() || game_->CurrentGameId < 0) return;
    AddToTop(RecentLists.RecentGames, GameEntryOf(path, game_->CurrentGameId + 1, Notacion->Notation().Header),
             RecentGamesList.Maximum);
    FillRecentMenus();
}

void TMainForm::RefreshGameCaptions() {
    TNotation& notation = Notacion->Notation();
    const int most = std::max(160, int(NotationPanel->width() * GameTitleShare));
    SetPanelTitle(*NotationPanel, GameTitle(notation.Header), most);
}

void TMainForm::RefreshOpeningLabels() {
    const TOpeningCaptions opening = openingCaption_->Of(Notacion->Notation().GetPGN(), state_.Language);
    LabelOpening->setText(opening.Nic);
    // Without a known opening the caption names the notation, as before the first game.
    NotationCaption->setText(opening.Eco.isEmpty() ? Caption(TCaptionSlot::NotationTab, state_.Language) : opening.Eco);
}

void TMainForm::UpdateNotationActions() {
    TNotation& notation = Notacion->Notation();
    std::string text;
    notation.GetLayoutText(text);
    const auto has = [&text](char c) { return text.find(c) != std::string::npos; };
    const bool comments = has('{') && has('}');
    const bool variations = (has('(') && has(')')) || (has('[') && has(']'));
    const auto enable = [this](const char* name, bool enabled) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(enabled);
    };
    enable("actNeliminarcomentarios", comments);
    enable("actNcopiarsincomentarios", comments);
    enable("actNeliminarvariantes", variations);
    enable("actNcopiassinvariantes", variations);
    enable("actNcopiarsincomentariosvariantes", comments && variations);
    enable("actNeliminarnotas", HasGlyphs(notation.RootLine));
}

void TMainForm::ClearGameLabels() {
    for (QLabel* label : {LabelPartida, LabelPGN, LabelBN, LabelPlyCount, LabelOpening}) label->clear();
}
