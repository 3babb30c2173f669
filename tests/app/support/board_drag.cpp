/*
 * Turns two square names into the centres of their squares and sends a press, a move with the left
 * button held and a release there, straight to the board.
 */
#include "tests/app/support/board_drag.h"

#include <QApplication>
#include <QMouseEvent>

#include "board/brett.h"
#include "rules/squares.h"

void DragOnBoard(TBrett& board, const char* from, const char* to) {
    const QPoint start = board.SquareRect(SquareToIndex64(std::uint8_t(SquareFromName(from)))).center();
    const QPoint end = board.SquareRect(SquareToIndex64(std::uint8_t(SquareFromName(to)))).center();
    QMouseEvent press(QEvent::MouseButtonPress, start, board.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, end, board.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, end, board.mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
    // Sent synchronously, so the move has been handled when this returns.
    QApplication::sendEvent(&board, &press);
    QApplication::sendEvent(&board, &move);
    QApplication::sendEvent(&board, &release);
}
