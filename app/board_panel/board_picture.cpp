#include "app/board_panel/board_picture.h"

#include "board/brett.h"

QImage PositionPicture(const TBrett& source) {
    TBrett board;
    board.SetFiguren(TFigurenset::WinboardF33);
    board.SetGroesse(33);
    board.SetColours(source.Colours());
    TSchachbrett position;
    TZug zug;
    source.GetBoard(position);
    source.GetZug(zug);
    board.SetPosition(position, zug);
    board.Redraw(true);
    return board.Picture();
}
