#include "board/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "rules/setup_legality.h"
#include "rules/squares.h"

namespace {

constexpr std::int32_t PieceOrder[] = {Pawn, Rook, Bishop, Knight, Queen, King};  // top to bottom
constexpr int PieceTops[] = {14, 59, 104, 149, 194, 239};

// King, queen, knight, bishop, rook, pawn of White, then of Black, then White again.
std::int32_t NextInCycle(std::int32_t piece) {
    if (piece > Pawn) return piece - 1;
    if (piece == Pawn) return -King;
    if (piece < -Pawn) return piece + 1;
    return King;
}

// The squares a castling right needs: king, rook (White 0-0, White 0-0-0, Black 0-0, Black 0-0-0).
struct TCastlingPieces {
    const char* king;
    const char* rook;
    std::int32_t side;
    std::int32_t right;
};
constexpr TCastlingPieces Castlings[] = {{"e1", "h1", White, CastleWhiteKing},
                                         {"e1", "a1", White, CastleWhiteQueen},
                                         {"e8", "h8", Black, CastleBlackKing},
                                         {"e8", "a8", Black, CastleBlackQueen}};
const char* CastlingCaptions[] = {" White 0-0", " White 0-0-0", " Black 0-0", " Black 0-0-0"};

}  // namespace

TSetupDialog::TSetupDialog(const TBrett& mainBoard, bool allowIllegal, const TBrett::TTraduccion& texts,
                           QWidget* parent)
    : QDialog(parent), allowIllegal_(allowIllegal) {
    setWindowTitle(texts.ConfigurarPosicion);
    setFixedSize(545, 345);
    auto* frame = new QWidget(this);
    frame->setGeometry(66, 13, 263, 263);
    frame->setStyleSheet(QStringLiteral("background: palette(mid);"));
    board_ = new TBrett(frame);
    board_->move(3, 3);
    board_->SetGroesse(32);
    board_->SetFiguren(mainBoard.AufbauFiguren ? TFigurenset::WinboardF33 : mainBoard.Figuren());
    if (!mainBoard.AufbauFiguren && mainBoard.Figuren() == TFigurenset::User) board_->SetUserFiguren(mainBoard.UserFiguren());
    board_->SetWhiteSquareColor(mainBoard.WhiteSquareColor());
    board_->SetBlackSquareColor(mainBoard.BlackSquareColor());
    board_->installEventFilter(this);
    board_->setMouseTracking(true);
    buildPieceButtons();
    buildCommandButtons(texts);
    buildSideControls(texts);
    TSchachbrett position{};
    TZug zug;
    mainBoard.GetBoard(position);
    mainBoard.GetZug(zug);
    board_->SetPosition(position, zug);
    updating_ = true;
    (zug.SideToMove == Black ? black_ : white_)->setChecked(true);
    for (int which = 0; which < 4; ++which)
        castling_[std::size_t(which)]->setChecked((zug.CastlingRights & Castlings[which].right) != 0);
    updating_ = false;
    TakePiece(King);
    updateOk();
}

void TSetupDialog::buildPieceButtons() {
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 6; ++row) {
            const std::int32_t piece = (side == 0 ? 1 : -1) * PieceOrder[row];
            auto* button = new QToolButton(this);
            button->setGeometry(side == 0 ? 13 : 343, PieceTops[row], 40, 40);
            button->setIcon(QIcon(board_->Pieces().Piece(PieceCell(piece), 32)));
            button->setIconSize(QSize(32, 32));
            connect(button, &QToolButton::clicked, this, [this, piece] { TakePiece(piece); });
            pieceButtons_[std::size_t(side * 6 + row)] = button;
        }
    }
}

void TSetupDialog::buildCommandButtons(const TBrett::TTraduccion& texts) {
    // 78 pixels wide instead of 65: this font is larger than the one the layout was made for.
    const auto button = [this](const QString& caption, int left) {
        auto* made = new QPushButton(caption, this);
        made->setGeometry(left, 290, 78, 25);
        made->setAutoDefault(false);
        return made;
    };
    ok_ = button(texts.Aceptar, 15);
    clear_ = button(texts.QuitarFichas, 97);
    restore_ = button(texts.Restaurar, 179);
    cancel_ = button(texts.Cancelar, 261);
    connect(ok_, &QPushButton::clicked, this, &TSetupDialog::accept);
    connect(clear_, &QPushButton::clicked, this, [this] { clearBoard(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreStart(); });
    connect(cancel_, &QPushButton::clicked, this, &TSetupDialog::reject);
}

void TSetupDialog::buildSideControls(const TBrett::TTraduccion& texts) {
    auto* castlingGroup = new QGroupBox(texts.Enroque, this);
    castlingGroup->setGeometry(395, 15, 130, 130);
    for (int which = 0; which < 4; ++which) {
        auto* box = new QCheckBox(QString::fromLatin1(CastlingCaptions[which]), castlingGroup);
        box->setGeometry(10, 25 * (which + 1), 110, 20);
        connect(box, &QCheckBox::toggled, this, [this, which](bool ticked) { castlingTicked(which, ticked); });
        castling_[std::size_t(which)] = box;
    }
    auto* sideGroup = new QGroupBox(texts.Mueven, this);
    sideGroup->setGeometry(395, 150, 130, 70);
    white_ = new QRadioButton(texts.Blancas, sideGroup);
    white_->setGeometry(10, 20, 110, 20);
    black_ = new QRadioButton(texts.Negras, sideGroup);
    black_->setGeometry(10, 45, 110, 20);
    connect(white_, &QRadioButton::toggled, this, [this](bool on) { if (on) sideChosen(White); });
    connect(black_, &QRadioButton::toggled, this, [this](bool on) { if (on) sideChosen(Black); });
    auto* moveLabel = new QLabel(texts.Move, this);
    moveLabel->setGeometry(395, 220, 60, 25);
    moveNumber_ = new QSpinBox(this);
    moveNumber_->setGeometry(475, 224, 50, 22);
    moveNumber_->setRange(1, 1000);
    auto* enPassantLabel = new QLabel(texts.Enpassant, this);
    enPassantLabel->setGeometry(395, 250, 75, 25);
    enPassant_ = new QComboBox(this);
    enPassant_->setGeometry(475, 254, 50, 22);
    enPassant_->setEditable(true);
    enPassant_->addItems({QString(), "A", "B", "C", "D", "E", "F", "G", "H"});
    enPassant_->lineEdit()->setMaxLength(1);
}

QAbstractButton* TSetupDialog::PieceButton(std::int32_t piece) const {
    for (int row = 0; row < 6; ++row)
        if (PieceOrder[row] == std::abs(piece)) return pieceButtons_[std::size_t((piece > 0 ? 0 : 6) + row)];
    return nullptr;
}

void TSetupDialog::TakePiece(std::int32_t piece) {
    pieceInHand_ = piece;
    showPieceInHand();
}

// The piece in hand stands in for the pointer over the board.
void TSetupDialog::showPieceInHand() {
    const QPixmap& picture = board_->Pieces().Piece(PieceCell(pieceInHand_), board_->Groesse());
    board_->setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
}

bool TSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != board_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int index = board_->IndexAt(mouse->position().toPoint());
            if (index >= 0) placeAt(index, mouse->button(), mouse->modifiers());
            return true;
        }
        // The board's own dragging stays off while pieces are placed.
        case QEvent::MouseButtonRelease: case QEvent::MouseMove: case QEvent::MouseButtonDblClick: return true;
        default: return QDialog::eventFilter(watched, event);
    }
}

void TSetupDialog::placeAt(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (ctrl && button == Qt::RightButton) {
        TakePiece(NextInCycle(pieceInHand_));
        return;
    }
    const std::int32_t piece = button == Qt::RightButton ? -pieceInHand_ : pieceInHand_;
    TSchachbrett position{};
    TZug zug;
    board_->GetBoard(position);
    board_->GetZug(zug);
    const int square = Index64ToSquare(std::uint8_t(index));
    position[square] = position[square] == piece || (ctrl && button == Qt::LeftButton) ? Empty : piece;
    board_->SetPosition(position, zug);
    updateOk();
    castlingFromBoard();
}

void TSetupDialog::updateOk() {
    TSchachbrett position{};
    board_->GetBoard(position);
    ok_->setEnabled(allowIllegal_ || IsSetupLegal(position, white_->isChecked() ? White : Black));
}

bool TSetupDialog::castlingPiecesStand(int which) const {
    TSchachbrett position{};
    board_->GetBoard(position);
    const TCastlingPieces& c = Castlings[which];
    return position[SquareFromName(c.king)] == c.side * King && position[SquareFromName(c.rook)] == c.side * Rook;
}

void TSetupDialog::castlingFromBoard() {
    updating_ = true;
    for (int which = 0; which < 4; ++which) castling_[std::size_t(which)]->setChecked(castlingPiecesStand(which));
    updating_ = false;
}

// A tick stays only where the king and the rook stand on their squares.
void TSetupDialog::castlingTicked(int which, bool ticked) {
    if (updating_ || !ticked || castlingPiecesStand(which)) return;
    updating_ = true;
    castling_[std::size_t(which)]->setChecked(false);
    updating_ = false;
}

void TSetupDialog::sideChosen(std::int32_t side) {
    if (updating_) return;
    TSchachbrett position{};
    TZug zug;
    board_->GetBoard(position);
    board_->GetZug(zug);
    zug.SideToMove = side;
    board_->SetPosition(position, zug);
    updateOk();
}

void TSetupDialog::clearBoard() {
    updating_ = true;
    board_->SetGrundstellung(false);
    for (QCheckBox* box : castling_) box->setChecked(false);
    ok_->setEnabled(false);
    updating_ = false;
}

void TSetupDialog::restoreStart() {
    updating_ = true;
    board_->SetGrundstellung(true);
    white_->setChecked(true);
    for (QCheckBox* box : castling_) box->setChecked(true);
    ok_->setEnabled(true);
    updating_ = false;
}

// The en-passant square of the file chosen, kept only where a pawn can just have made
// the double step: the enemy pawn beside it, its start square and the square itself empty.
std::int32_t TSetupDialog::enPassantSquare(const TSchachbrett& position, std::int32_t side) const {
    const QString letter = enPassant_->currentText().trimmed().toLower();
    if (letter.size() != 1 || letter[0] < QChar('a') || letter[0] > QChar('h')) return 0;
    const std::int32_t file = letter[0].unicode() - 'a';
    const std::int32_t square = MakeSquare(file, side == White ? 5 : 2);
    const std::int32_t pawnSquare = square - side * 10;
    const std::int32_t startSquare = square + side * 10;
    return position[pawnSquare] == -side * Pawn && position[startSquare] == Empty && position[square] == Empty
               ? square
               : 0;
}

void TSetupDialog::accept() {
    TSchachbrett position{};
    TZug zug;
    board_->GetBoard(position);
    board_->GetZug(zug);
    zug.CastlingRights &= ~CastleAll;
    for (int which = 0; which < 4; ++which)
        if (castling_[std::size_t(which)]->isChecked()) zug.CastlingRights |= Castlings[which].right;
    zug.SideToMove = white_->isChecked() ? White : Black;
    zug.EnPassantSquare = enPassantSquare(position, zug.SideToMove);
    board_->SetPosition(position, zug);
    QDialog::accept();
}

void TSetupDialog::Result(TSchachbrett& position, TZug& zug, std::int32_t& moveNumber) const {
    board_->GetBoard(position);
    board_->GetZug(zug);
    moveNumber = moveNumber_->value();
}
