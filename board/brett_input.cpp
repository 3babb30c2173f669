// Moves by mouse: press a piece, drag its image, drop it; the square under the image's
// centre is the target. The host judges legality through OnMoveTry.
#include <QMouseEvent>

#include "board/brett.h"
#include "rules/movegen.h"
#include "rules/squares.h"

std::int32_t TBrett::PieceAt(int index) const { return brett_[Index64ToSquare(std::uint8_t(index))]; }

bool TBrett::OwnPiece(int index) const { return index >= 0 && PieceAt(index) * zug_.SideToMove > 0; }

void TBrett::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return MarkupPressed(event);
    if (!Ziehenmoeglich || event->button() != Qt::LeftButton || Animating()) return;
    int index = IndexAt(event->position().toPoint());
    if (index < 0) index = 63;
    suggestion_ = 0;
    if (ZugVorschlagen && OnMovePart) {
        std::uint8_t proposal = 0;
        OnMovePart(*this, Index64ToSquare(std::uint8_t(index)), proposal);
        suggestion_ = proposal;
        if (suggestion_ != 0) FrameSquare(suggestion_, HighlightColor);
    }
    if (PieceAt(index) == Empty && suggestion_ == 0) return;
    origin_ = index;
    if (!OwnPiece(index)) return;
    anchor_ = event->position().toPoint();
    dragged_ = PieceAt(index);
    PaintSquare(index);
    sprite_ = SquareRect(index).translated(0, -2);
    update(sprite_);
}

void TBrett::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ == 0) return;
    const QPoint point = event->position().toPoint();
    const QRect old = sprite_;
    sprite_.translate(point - anchor_);
    anchor_ = point;
    update(old.united(sprite_));
}

void TBrett::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return MarkupReleased(event);
    if (event->button() != Qt::LeftButton) return;
    if ((dragged_ == 0 || !Ziehenmoeglich) && suggestion_ == 0) return;
    const QPoint point = dragged_ != 0 ? QPoint(sprite_.left() + sprite_.width() / 2, sprite_.top() + sprite_.height() / 2)
                                       : event->position().toPoint();
    int origin = origin_;
    int target = IndexAt(point);
    if (suggestion_ != 0) {
        RedrawSquare(suggestion_);
        const int suggested = SquareToIndex64(std::uint8_t(suggestion_));
        if (target == origin && !(event->modifiers() & Qt::ControlModifier)) {
            // A click: on a destination whose piece was suggested, or on a piece whose
            // destination was suggested.
            (OwnPiece(origin) ? target : origin) = suggested;
            dragged_ = PieceAt(origin);
        } else if (target != origin && OwnPiece(target) && !OwnPiece(origin)) {
            std::swap(origin, target);  // dragged from the destination to the piece
            dragged_ = PieceAt(origin);
        }
        suggestion_ = 0;
        if (dragged_ == 0) return;
    }
    update(sprite_);
    const bool castling = IsCastlingRequest(origin, event->modifiers());
    const bool refused = target < 0 || ((target == origin || OwnPiece(target)) && !castling);
    if (refused || !TryMove(origin, target, castling)) {
        PutBack(origin);
        return;
    }
    DropMove(origin, target, castling);
}

bool TBrett::IsCastlingRequest(int origin, Qt::KeyboardModifiers modifiers) const {
    if (!IsFischerActive(FischerInfo) || modifiers != Qt::ControlModifier || origin < 0) return false;
    const std::int32_t side = zug_.SideToMove;
    const int king = side == White ? FischerInfo->WhiteKingSquare : FischerInfo->BlackKingSquare;
    return Index64ToSquare(std::uint8_t(origin)) == king && PieceAt(origin) == side * King;
}

bool TBrett::TryMove(int from, int to, bool castling) {
    const TZug saved = zug_;
    zug_.FromSquare = Index64ToSquare(std::uint8_t(from));
    zug_.ToSquare = Index64ToSquare(std::uint8_t(to));
    zug_.CastlingKind = castling ? 3 : 0;
    bool legal = false;
    if (OnMoveTry) OnMoveTry(*this, legal);
    zug_.FromSquare = saved.FromSquare;
    zug_.ToSquare = saved.ToSquare;
    zug_.CastlingKind = saved.CastlingKind;
    return legal;
}

void TBrett::DropMove(int origin, int target, bool castling) {
    userMove_ = true;
    const bool made = MakeMove(Index64ToSquare(std::uint8_t(origin)), Index64ToSquare(std::uint8_t(target)), castling, -1);
    userMove_ = false;
    if (!made) {
        PutBack(origin);
        return;
    }
    dragged_ = 0;
    if (OnMoveDone) OnMoveDone(*this);
}

void TBrett::PutBack(int origin) {
    if (dragged_ != 0 && origin >= 0) {
        update(sprite_);
        PaintSquare(origin);
        PaintPiece(origin, PieceAt(origin));
    }
    dragged_ = 0;
}
