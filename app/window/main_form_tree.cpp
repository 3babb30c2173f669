// The opening tree beside the board: the panel, the position index of the open file behind
// it, the rows for the board's position, and a row's move played on the board.
#include <QDockWidget>
#include <QTableView>

#include "app/board_panel/board_panel.h"
#include "app/languages/program_texts.h"
#include "app/positions/position_index_session.h"
#include "app/positions/tree_panel.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "engine/analysis_text.h"
#include "notation/gui/notation_view.h"
#include "positions/key/position_key.h"
#include "positions/query/tree_move.h"

void TMainForm::CreateTreePanel() {
    Tree = new TTreePanel(this);
    Tree->setObjectName(QStringLiteral("tbArbol"));
    TreePanel = MakePanel(*this, "PanelArbol", Tree);
    TreePanel->setWindowTitle(QStringLiteral("Árbol de aperturas"));
    PositionIndex = new TPositionIndexSession(this);
    connect(PositionIndex, &TPositionIndexSession::Progress, this, [this](int percent) {
        Tree->ShowState(ProgramText("Indexando las posiciones… %1 % (Esc cancela)", state_.Language).arg(percent));
    });
    connect(PositionIndex, &TPositionIndexSession::Ready, this, [this] {
        Tree->ShowState(QString());
        ShowTreePosition(Notacion->Notation());
    });
    connect(PositionIndex, &TPositionIndexSession::Cancelled, this, [this] {
        const QString& error = PositionIndex->Error();
        Tree->ShowState(error.isEmpty() ? ProgramText("Sin índice de posiciones", state_.Language)
                                        : ProgramText("No se pudieron indexar las posiciones: %1", state_.Language).arg(error));
        ShowTreePosition(Notacion->Notation());
    });
    connect(Tree, &TTreePanel::CancelRequested, PositionIndex, &TPositionIndexSession::Cancel);
    connect(Tree, &TTreePanel::MoveChosen, this, &TMainForm::PlayTreeMove);
    CreatePositionSearchActions();
}

void TMainForm::RefreshPositionIndex() {
    if (PositionIndex) PositionIndex->Rebuild();
}

void TMainForm::ShowTreePosition(const TNotation& notation) {
    if (!Tree) return;
    std::vector<TTreeRowView> rows;
    const positions::TPositionIndex* index = PositionIndex->Index();
    const bool whiteToMove = notation.CurrentZug.SideToMove == White;
    if (index) {
        const TFischerInfo* info = notation.FischerInfo.Active ? &notation.FischerInfo : nullptr;
        const bool spanish = state_.Language == QStringLiteral("Castellano");
        TLineLetters letters = spanish ? TLineLetters::Spanish : TLineLetters::English;
        if (Notacion->PieceDisplay() == TPieceDisplay::Figurines) letters = TLineLetters::Figurines;
        for (const positions::TTreeRow& row : index->Tree(positions::PositionKey(notation.CurrentBoard, notation.CurrentZug))) {
            const std::string san = positions::MoveSan(notation.CurrentBoard, notation.CurrentZug, row.move, info);
            // A move of another position that shares the key is not shown.
            if (!san.empty()) rows.push_back({QString::fromStdString(LineInLetters(san, letters)), row.move, row.totals});
        }
    }
    Tree->Model().SetRows(std::move(rows), whiteToMove);
}

// A move the game already goes on with (in its line or a variation) is a step; any other
// goes in as a move made on the board, through the insert dialog where the line goes on.
void TMainForm::PlayTreeMove(std::uint16_t move) {
    TNotation& notation = Notacion->Notation();
    const TFischerInfo* info = notation.FischerInfo.Active ? &notation.FischerInfo : nullptr;
    const std::optional<TZug> record = positions::PlayedMove(notation.CurrentBoard, notation.CurrentZug, move, info);
    if (!record) return;
    PBaum next = notation.CurrentNode != nullptr ? notation.CurrentNode->Next
                                                   : (notation.RootLine != nullptr ? notation.RootLine->First : nullptr);
    std::vector<PBaum> continuations;
    if (next != nullptr) continuations.push_back(next);
    for (PMoveLine line = next != nullptr ? next->Variations : nullptr; line != nullptr; line = line->NextLine)
        if (line->First != nullptr) continuations.push_back(line->First);
    for (PBaum candidate : continuations)
        if (positions::EncodeMove(candidate->Zug) == move) {
            notation.GoToNode(candidate);
            notation.FireMoveChange(false);
            notation.ScrollToCurrent();
            return;
        }
    TBrett& board = *BoardPanel->Tablero;
    if (!board.MakeMove(record->FromSquare, record->ToSquare, record->CastlingKind >= 3, std::abs(record->PromotionPiece)))
        return;
    MoveDoneOnBoard(board);
}
