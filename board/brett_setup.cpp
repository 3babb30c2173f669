// Building a position in the setup dialog and taking it over.
#include "board/brett.h"
#include "board/setup_dialog.h"

bool TBrett::SetupPosition(bool allowIllegal) {
    TSetupDialog dialog(*this, allowIllegal, Traduccion, window());
    if (dialog.exec() != QDialog::Accepted) return false;
    TSchachbrett position = brett_;
    TZug zug = zug_;
    std::int32_t moveNumber = 1;
    dialog.Result(position, zug, moveNumber);
    return TakeNewPosition(position, zug, moveNumber);
}

bool TBrett::TakeNewPosition(const TSchachbrett& position, const TZug& zug, std::int32_t moveNumber) {
    if (OnConfirmNewPosition && !OnConfirmNewPosition(*this)) return false;
    FinishAnimation();
    brett_ = position;
    zug_ = zug;
    lastMove_ = {};
    if (OnNewPosition) OnNewPosition(*this, brett_, zug_, moveNumber);
    Redraw(false);
    return true;
}
