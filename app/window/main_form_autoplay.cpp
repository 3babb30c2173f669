// The automatic replay ("Tablero animado"): the rest of the current line played on the
// board at one move per tick, the last move framed, off by itself at the line's end.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/board_panel/board_panel.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "notation/gui/notation_view.h"

namespace {

const QColor LastMoveFrame(253, 205, 100);

}  // namespace

void TMainForm::CreateAutoplay() {
    AutoplayTimer = new QTimer(this);
    AutoplayTimer->setObjectName(QStringLiteral("AutoplayTimer"));
    AutoplayTimer->setInterval(1500);
    connect(AutoplayTimer, &QTimer::timeout, this, &TMainForm::AutoplayStep);
    actTanimado = AddNamedAction(*menus_.Board, "actTanimado", QStringLiteral("Tablero animado"),
                                 QStringLiteral("Permitir que las piezas muevan solas"));
    actTanimado->setCheckable(true);
    connect(actTanimado, &QAction::triggered, this, [this] {
        if (AutoplayTimer->isActive()) {
            SetAutoplay(false);
            return;
        }
        SetAutoplay(true);
        AutoplayStep();
    });
}

// While the replay runs the player cannot move pieces on the board.
void TMainForm::SetAutoplay(bool on) {
    actTanimado->setChecked(on);
    if (on) AutoplayTimer->start();
    else AutoplayTimer->stop();
    BoardPanel->Tablero->Ziehenmoeglich = !on;
}

void TMainForm::AutoplayStep() {
    TNotation& notation = Notacion->Notation();
    TBrett& board = *BoardPanel->Tablero;
    std::uint8_t from = 0, to = 0, promotion = 0, kind = 0;
    if (!notation.StepMainLine(from, to, promotion, kind)) {
        SetAutoplay(false);
        return;
    }
    board.MakeMove(from, to, kind >= 3, promotion);
    TZug played;
    board.GetZug(played);
    if (AutoplayTimer->isActive() && played.FromSquare != 0) {
        for (int& square : framedSquares_) {
            if (square != -1) board.RedrawSquare(square);
            square = -1;
        }
        board.FrameSquare(to, LastMoveFrame);
        board.FrameSquare(from, LastMoveFrame);
        framedSquares_ = {from, to};
    }
    ShowMoveLabels();
    ShowFenItem();
    AnalysePosition(notation);
}
