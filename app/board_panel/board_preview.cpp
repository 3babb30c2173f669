#include "app/board_panel/board_preview.h"

#include <QGridLayout>
#include <QLabel>

#include "board/brett.h"
#include "rules/fen.h"
#include "rules/squares.h"

namespace {

// Scholar's mate: the queen's capture on f7 is the last move and gives check.
constexpr const char* SampleFen = "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4";
constexpr int SquareSize = 33;

}  // namespace

TBoardPreview::TBoardPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VistaPrevia"));
    board_ = new TBrett(this);
    board_->SetFiguren(TFigurenset::WinboardF33);
    board_->SetGroesse(SquareSize);
    board_->Ziehenmoeglich = false;
    board_->setEnabled(false);  // a picture, not a place to play
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->addWidget(board_, 0, 1, 8, 8);
    for (int rank = 0; rank < 8; ++rank) {
        auto* label = new QLabel(QString::number(8 - rank), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(SquareSize / 2, SquareSize);
        grid->addWidget(label, rank, 0);
    }
    for (int file = 0; file < 8; ++file) {
        files_[std::size_t(file)] = new QLabel(this);
        files_[std::size_t(file)]->setAlignment(Qt::AlignCenter);
        files_[std::size_t(file)]->setFixedSize(SquareSize, SquareSize / 2);
        grid->addWidget(files_[std::size_t(file)], 8, file + 1);
    }
    TSchachbrett position{};
    TZug zug;
    std::int16_t moveNumber = 1;
    FENToPosition(SampleFen, position, zug, nullptr, moveNumber);
    board_->SetPosition(position, zug, {SquareFromName("h5"), SquareFromName("f7")});
}

void TBoardPreview::Show(const TBoardAppearance& appearance) {
    ApplyAppearance(*board_, appearance);
    for (int file = 0; file < 8; ++file)
        files_[std::size_t(file)]->setText(QString(QChar((appearance.LowercaseFiles ? u'a' : u'A') + file)));
}
