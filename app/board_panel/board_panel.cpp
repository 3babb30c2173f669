#include "app/board_panel/board_panel.h"

#include <QScreen>

#include "app/board_panel/board_layout.h"

TBoardPanel::TBoardPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelTablero"));
    PanelFondo = new QFrame(this);
    PanelFondo->setObjectName(QStringLiteral("PanelFondo"));
    PanelFondo->setFrameShape(QFrame::StyledPanel);
    Tablero = new TBrett(PanelFondo);
    Tablero->setObjectName(QStringLiteral("Tablero"));
    for (std::size_t n = 0; n < labels_.size(); ++n) {
        const int i = int(n % 16) + 1;
        const QString text = i <= 8 ? QString::number(9 - i) : QString(QChar(u'a' + (i - 9)));
        labels_[n] = new QLabel(text, PanelFondo);
        labels_[n]->setAttribute(Qt::WA_TranslucentBackground);
        labels_[n]->adjustSize();
    }
    const int smallest = 8 * SmallestSquareSize + BoardMargin;
    setMinimumSize(smallest, smallest);
}

void TBoardPanel::SetSquareSize(int size) {
    Tablero->SetGroesse(size);
    if (Tablero->Figuren() != TFigurenset::User) Tablero->SetFiguren(PieceSetForSquareSize(size));
    const int s = Tablero->Groesse();
    PanelFondo->resize(8 * s + BoardMargin, 8 * s + BoardMargin);
    PlaceCoordinateLabels(true);
}

void TBoardPanel::FitToRoom() {
    const QScreen* shown = screen();
    const int largest = shown ? LargestSquareSizeForScreen(shown->size()) : TBrett::MaxGroesse;
    const bool stepped = Tablero->Figuren() == TFigurenset::User;
    if (const int fitting = SquareSizeForRoom(size(), largest, stepped); fitting != Tablero->Groesse()) {
        SetSquareSize(fitting);
        LayoutBoard();
    }
    PanelFondo->move((width() - PanelFondo->width()) / 2, (height() - PanelFondo->height()) / 2);
}

void TBoardPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToRoom();
}

void TBoardPanel::LayoutBoard() {
    Tablero->PaintingSuspended = true;
    const int side = 8 * Tablero->Groesse();
    Tablero->setGeometry(BoardMargin / 2, BoardMargin / 2, side, side);
    PanelFondo->resize(side + BoardMargin, side + BoardMargin);
    Tablero->PaintingSuspended = false;
    Tablero->Redraw(false);
}

void TBoardPanel::PlaceCoordinateLabels(bool visible) {
    const int s = Tablero->Groesse();
    const QSize boardSize(8 * s, 8 * s);
    for (std::size_t n = 0; n < labels_.size(); ++n) {
        QLabel* label = labels_[n];
        label->move(CoordinateLabelPos(n >= 16, int(n % 16) + 1, s, boardSize, label->size()));
        label->setVisible(visible);
    }
}
