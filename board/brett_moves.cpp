// Positions in and out of the board, moves made on it, and their animation.
#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <cstdlib>

#include "board/brett.h"
#include "board/promotion_dialog.h"
#include "rules/apply_move.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "rules/squares.h"

void TBrett::SetPosition(const TSchachbrett& board, const TZug& zug, TLastMove lastMove) {
    FinishAnimation();
    brett_ = board;
    zug_ = zug;
    lastMove_ = lastMove;
    Redraw(false);
}

void TBrett::SetGrundstellung(bool start) {
    FinishAnimation();
    for (int index = 0; index < 64; ++index) {
        const int square = Index64ToSquare(std::uint8_t(index));
        brett_[square] = start ? StartBoard[square] : Empty;
    }
    zug_.FromSquare = zug_.ToSquare = zug_.PromotionPiece = zug_.EnPassantVictim = 0;
    zug_.EnPassantSquare = zug_.CapturedPiece = zug_.CastlingKind = zug_.NodeMarks = zug_.MoveNag = 0;
    zug_.CastlingRights = 31;
    zug_.SideToMove = White;
    lastMove_ = {};
    if (OnNewPosition) OnNewPosition(*this, brett_, zug_, 1);
    Redraw(false);
}

void TBrett::CopyFEN() const {
    QApplication::clipboard()->setText(QString::fromStdString(PositionToFEN(brett_, zug_, 1, nullptr)));
}

bool TBrett::PasteFEN() {
    QString text = QApplication::clipboard()->text().left(99).trimmed();
    if (text.isEmpty()) return false;
    // A quoted FEN or a FEN tag line: keep what follows the first quote, less the last
    // character (a tag line keeps a trailing quote, which the reader ignores).
    const int quote = text.indexOf(QLatin1Char('"'));
    if (quote >= 0) {
        text = text.mid(quote + 1);
        text.chop(1);
    }
    TSchachbrett position = brett_;
    TZug zug = zug_;
    std::int16_t moveNumber = 1;
    if (!FENToPosition(text.toStdString(), position, zug, nullptr, moveNumber)) return false;
    // The FEN's full-move number numbers the moves that follow.
    return TakeNewPosition(position, zug, std::max<std::int32_t>(moveNumber, 1));
}

std::int32_t TBrett::AskPromotion(std::int32_t side) {
    TPromotionDialog dialog(pieces_, side, this);
    dialog.PlaceAt(mapToGlobal(QPoint(2 * groesse_, 3 * groesse_ + groesse_ / 2)));
    return dialog.exec();
}

bool TBrett::MakeMove(int from, int to, bool fischer, int promotion) {
    if (IndexOfSquare(from) < 0 || IndexOfSquare(to) < 0 || brett_[from] == Empty) return false;
    FinishAnimation();
    const std::int32_t piece = brett_[from];
    const std::int32_t side = piece > 0 ? White : Black;
    const bool lastRank = RankOf(to) == (side == White ? 7 : 0);
    if (std::abs(piece) == Pawn && lastRank && promotion == -1) {
        promotion = AskPromotion(side);
        if (promotion == 0) return false;  // closed without a choice: no move at all
    }
    // In a Chess960 game the king's step and castling can end on the same square; the
    // caller says which it means.
    MoveReading reading = MoveReading::Auto;
    if (IsFischerActive(FischerInfo)) reading = fischer ? MoveReading::Castling : MoveReading::Ordinary;
    zug_.SideToMove = side;
    ApplyMove(brett_, zug_, from, to, promotion == -1 ? 0 : promotion, FischerInfo, reading);
    lastMove_ = {from, to};

    const bool animate = Animation > 0 && !userMove_ && !PaintingSuspended;
    const int target = SquareToIndex64(std::uint8_t(to));
    if (animate) StartAnimation(SquareToIndex64(std::uint8_t(from)), target, piece);
    PaintChanges(false, animate ? target : -1);
    if (Ton && !userMove_ && Beep) Beep();
    return true;
}

void TBrett::StartAnimation(int fromIndex, int toIndex, std::int32_t piece) {
    const QPoint start = SquareRect(fromIndex).topLeft();
    const QPoint distance = SquareRect(toIndex).topLeft() - start;
    const int dx = std::abs(distance.x()), dy = std::abs(distance.y());
    // 4 pixels along the longer way, 2 along the shorter (4 on a true diagonal).
    const int stepX = dx == 0 ? 0 : (dx >= dy ? 4 : 2);
    const int stepY = dy == 0 ? 0 : (dy >= dx ? 4 : 2);
    animation_.Piece = piece;
    animation_.Target = toIndex;
    animation_.Step = QPoint(distance.x() < 0 ? -stepX : stepX, distance.y() < 0 ? -stepY : stepY);
    animation_.Travelled = QPoint();
    animation_.Distance = QPoint(dx, dy);
    sprite_ = QRect(start, QSize(groesse_, groesse_));
    setEnabled(false);
    animation_.Timer.start(Animation);
}

void TBrett::AnimationStep() {
    const QRect old = sprite_;
    sprite_.translate(animation_.Step);
    animation_.Travelled += QPoint(std::abs(animation_.Step.x()), std::abs(animation_.Step.y()));
    update(old.united(sprite_));
    const bool arrived = (animation_.Distance.x() > 0 && animation_.Travelled.x() >= animation_.Distance.x()) ||
                         (animation_.Distance.y() > 0 && animation_.Travelled.y() >= animation_.Distance.y()) ||
                         animation_.Distance.isNull();
    if (arrived) FinishAnimation();
}

void TBrett::FinishAnimation() {
    if (animation_.Piece == 0) return;
    animation_.Timer.stop();
    animation_.Piece = 0;
    update(sprite_);
    const int target = animation_.Target;
    PaintSquare(target);
    PaintPiece(target, brett_[Index64ToSquare(std::uint8_t(target))]);
    setEnabled(true);
}
