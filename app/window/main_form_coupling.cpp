// The board and the notation in step: a move made on the board goes into the game, a
// move chosen in the notation is played on the board, and a position set up on the
// board becomes the game's start. After each the move labels and the FEN item follow.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "app/board_panel/board_panel.h"
#include "app/commands/markup_commands.h"
#include "app/game/game_history.h"
#include "app/game/game_session.h"
#include "app/window/main_form.h"
#include "engine/analysis_text.h"
#include "notation/gui/notation_view.h"
#include "rules/fen.h"

void TMainForm::CoupleBoardAndNotation() {
    TBrett& board = *BoardPanel->Tablero;
    TNotation& notation = Notacion->Notation();
    board.OnMovePart = [this](TBrett& sender, std::uint8_t teilfeld, std::uint8_t& zugvorschlag) {
        TSchachbrett position;
        TZug zug;
        sender.GetBoard(position);
        sender.GetZug(zug);
        zugvorschlag = MMCheck.SuggestMove(position, zug, teilfeld);
    };
    board.OnMoveDone = [this](TBrett& sender) { MoveDoneOnBoard(sender); };
    // A set-up or pasted position never silently turns the shown game into another one.
    board.OnConfirmNewPosition = [this](TBrett&) { return MakeWayForNewStart(true) != TNewStart::Cancelled; };
    board.OnNewPosition = [this, &notation](TBrett&, const TSchachbrett& position, const TZug& zug, std::int32_t z) {
        notation.SetStartPosition(position, zug, z);
        notation.Relayout();
        if (ShowMoveLabels()) LabelPlyCount->setText(QString::number(notation.MainLineCount()));
        RefreshOpeningLabels();
        AnalysePosition(notation);
    };
    // A start array set up on the board is Chess960 as much as one read from a file.
    notation.OnFischerInfo = [this](TNotation&, const TFischerInfo& info) { UseFischerInfo(info); };
    notation.OnMoveChange = [this](TNotation& sender, const TZug& zug, const TSchachbrett& position, bool nextMove) {
        FollowNotation(zug, position, nextMove);
        if (Markup != nullptr) Markup->ShowMarkup();
        game_->History->CursorMoved();
        // At the start LabelBN keeps its text, but the FEN item and the engine still
        // follow the board: a stale position there would be analysed as the shown one.
        ShowMoveLabels();
        ShowFenItem();
        AnalysePosition(sender);
    };
    FenItem = new QAction(this);
    FenItem->setObjectName(QStringLiteral("FenItem"));
    FenItem->setEnabled(false);
    Notacion->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Notacion, &QWidget::customContextMenuRequested, this, &TMainForm::ShowNotationPopup);
    CreateAutoplay();
}

// The notation's own commands, then the current position as FEN, always last.
void TMainForm::ShowNotationPopup(const QPoint& pos) {
    QMenu menu(Notacion);
    menu.addActions(Notacion->actions());
    if (!menu.isEmpty()) menu.addSeparator();
    menu.addAction(FenItem);
    menu.exec(Notacion->mapToGlobal(pos));
}

void TMainForm::MoveDoneOnBoard(TBrett& board) {
    TSchachbrett position;
    TZug zug;
    board.GetBoard(position);
    board.GetZug(zug);
    TNotation& notation = Notacion->Notation();
    // A refused or cancelled insertion has the notation put the board back.
    if (notation.AddMove(zug) && MMCheck.IsMate(position, zug)) notation.MarkMate();
    if (ShowMoveLabels()) {
        LabelPlyCount->setText(QString::number(notation.MainLineCount()));
        RefreshOpeningLabels();
        ShowFenItem();
    }
    AnalysePosition(notation);
}

// The next move is played on the board (animated when the board animates); any other
// change of the current move shows its position as it is.
void TMainForm::FollowNotation(const TZug& zug, const TSchachbrett& position, bool nextMove) {
    TBrett& board = *BoardPanel->Tablero;
    if (nextMove) {
        board.MakeMove(zug.FromSquare, zug.ToSquare, zug.CastlingKind >= 3, zug.PromotionPiece);
        TSchachbrett shown;
        board.GetBoard(shown);
        if (shown == position) return;
    }
    ShowMovePosition(zug, position);
}

void TMainForm::ShowMovePosition(const TZug& zug, const TSchachbrett& position) {
    // The notation's current move led here; at the start there is none, whatever squares
    // the start record still holds.
    const TBaum* shown = Notacion->Notation().CurrentNode;
    const TLastMove lastMove = shown != nullptr ? TLastMove{shown->Zug.FromSquare, shown->Zug.ToSquare} : TLastMove{};
    BoardPanel->Tablero->SetPosition(position, zug, lastMove);
    BoardPanel->Tablero->Redraw(true);
}

// LabelPGN in coordinates; LabelBN with its number prefix, in English letters outside
// Spanish. False at the start of the game, where LabelBN keeps its text.
bool TMainForm::ShowMoveLabels() {
    const TNotation& notation = Notacion->Notation();
    std::string coordinates;
    notation.GetCurrentMoveCoordinates(coordinates);
    LabelPGN->setText(QString::fromStdString(coordinates));
    std::string text;
    notation.GetCurrentMoveText(text);
    if (text.empty()) return false;
    if (state_.Language != QStringLiteral("Castellano")) text = SpanishToEnglishLetters(text);
    std::string prefix;
    notation.GetBlackMoveNumberPrefix(prefix);
    // A move written after a comment carries its number already.
    if (!prefix.empty() && text.find(prefix) != std::string::npos) prefix.clear();
    LabelBN->setText(QString::fromStdString(prefix + text));
    return true;
}

void TMainForm::ShowFenItem() {
    TSchachbrett position;
    TZug zug;
    BoardPanel->Tablero->GetBoard(position);
    BoardPanel->Tablero->GetZug(zug);
    FenItem->setText(QString::fromStdString(PositionToFEN(position, zug, 1)));
}
