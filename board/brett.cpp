// The board's state, properties and painting into its own picture.
#include "board/brett.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>

#include "rules/position.h"
#include "rules/squares.h"

namespace {

// A value no square holds, so that the first redraw paints every square.
constexpr std::int32_t unpainted = -100;

}  // namespace

// Rejects the border columns (ones digit 0 or 9) and values outside 21..98, so 20, 29 and 99 give
// -1 while 21 and 98 pass.
int TBrett::IndexOfSquare(int square) {
    if (square < 21 || square > 98 || square % 10 == 0 || square % 10 == 9) return -1;
    return SquareToIndex64(std::uint8_t(square));
}

TBrett::TBrett(QWidget* parent) : QWidget(parent) {
    ShowError = [this](const QString& message) { QMessageBox::critical(this, QString(), message); };
    Beep = [] { QApplication::beep(); };
    brett_ = StartBoard;
    zug_.CastlingRights = CastleAll | 1;
    pieces_.SetBuiltIn(figuren_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&animation_.Timer, &QTimer::timeout, this, &TBrett::AnimationStep);
    // SetGroesse ignores an unchanged size, so groesse_ is cleared first to make it build the
    // picture for the default 32.
    const int size = groesse_;
    groesse_ = 0;
    SetGroesse(size);
}

void TBrett::SetFiguren(TFigurenset set) {
    if (set == figuren_) return;
    figuren_ = set;
    // Choosing User alone loads nothing, since its pieces come from SetUserFiguren; a built-in set
    // forgets the user file, so naming it again later reloads it.
    if (set == TFigurenset::User) return;
    pieces_.SetBuiltIn(set);
    userFiguren_.clear();
    RepaintAll();
}

void TBrett::SetUserFiguren(const QString& fileName) {
    if (fileName.isEmpty() || fileName == userFiguren_) {
        userFiguren_ = fileName;
        return;
    }
    const TStripError error = pieces_.LoadStrip(fileName);
    if (error == TStripError::NotFound) ShowError(QStringLiteral("File not found."));
    if (error != TStripError::Ok) {
        if (error != TStripError::NotFound) ShowError(StripErrorText(error));
        figuren_ = TFigurenset::User;  // so that the fallback is taken even from WinboardF33
        SetFiguren(TFigurenset::WinboardF33);
        return;
    }
    figuren_ = TFigurenset::User;
    userFiguren_ = fileName;
    RepaintAll();
}

void TBrett::SetGroesse(int size) {
    // The absolute value is taken, so -40 sets 40, and 400 is ignored; at size 32 the picture is
    // 256 x 256 pixels.
    size = std::abs(size);
    if (size == groesse_ || size < MinGroesse || size > MaxGroesse) return;
    FinishAnimation();
    groesse_ = size;
    setFixedSize(8 * size, 8 * size);
    picture_ = QImage(8 * size, 8 * size, QImage::Format_RGB32);
    picture_.fill(QColor(colours_.Light));  // what shows until painting resumes
    RepaintAll();
}

void TBrett::SetWhiteSquareColor(const QColor& color) {
    TBoardColours colours = colours_;
    colours.Light = color.rgb();
    SetColours(colours);
}

void TBrett::SetBlackSquareColor(const QColor& color) {
    TBoardColours colours = colours_;
    colours.Dark = color.rgb();
    SetColours(colours);
}

void TBrett::SetColours(const TBoardColours& colours) {
    if (colours == colours_) return;
    colours_ = colours;
    RepaintAll();
}

void TBrett::SetMarkLastMove(bool mark) {
    if (mark == markLastMove_) return;
    markLastMove_ = mark;
    // A partial redraw is enough: PaintChanges recomputes the marks and repaints only the squares
    // that gain or lose one.
    Redraw(false);
}

void TBrett::SetMarkCheck(bool mark) {
    if (mark == markCheck_) return;
    markCheck_ = mark;
    Redraw(false);
}

void TBrett::SetWhiteSquarePattern(const QPixmap* pattern) {
    // A null pointer clears the pattern back to the flat colour; every call repaints all squares.
    lightPattern_ = pattern ? *pattern : QPixmap();
    RepaintAll();
}

void TBrett::SetBlackSquarePattern(const QPixmap* pattern) {
    darkPattern_ = pattern ? *pattern : QPixmap();
    RepaintAll();
}

void TBrett::SetFlipped(bool flipped) {
    if (flipped != flipped_) Flip();
}

void TBrett::SetShowCoordinates(bool show) {
    if (show == showCoordinates_) return;
    showCoordinates_ = show;
    RepaintAll();
}

void TBrett::Flip() {
    FinishAnimation();
    flipped_ = !flipped_;
    origin_ = -1;
    RepaintAll();
}

QRect TBrett::SquareRect(int index) const {
    // Unflipped, index 0 is the bottom-left cell, at size 32 the rectangle (0, 224, 32, 32);
    // flipped, it is shown as 63, top-right at (224, 0).
    const int shown = flipped_ ? 63 - index : index;
    const int s = groesse_;
    return QRect((shown % 8) * s, (7 - shown / 8) * s, s, s);
}

int TBrett::IndexAt(QPoint point) const {
    const int s = groesse_;
    if (point.x() < 0 || point.y() < 0 || point.x() >= 8 * s || point.y() >= 8 * s) return -1;
    // The inverse of SquareRect: at size 32 the point (40, 230) falls in row 0, column 1, giving
    // index 1, or 62 when flipped.
    const int shown = (7 - point.y() / s) * 8 + point.x() / s;
    return flipped_ ? 63 - shown : shown;
}

void TBrett::PaintSquare(int index) {
    if (PaintingSuspended) return;
    const QRect rect = SquareRect(index);
    // A square is dark when its column plus row is even, so index 0 is dark and index 1 light.
    const bool dark = (index % 8 + index / 8) % 2 == 0;
    QPainter painter(&picture_);
    const QPixmap& pattern = dark ? darkPattern_ : lightPattern_;
    if (pattern.isNull())
        painter.fillRect(rect, QColor(dark ? colours_.Dark : colours_.Light));
    else
        painter.drawPixmap(rect, pattern);
    // Marks lie over the colour or pattern and under the piece, which callers paint afterwards
    // with PaintPiece.
    PaintMarks(painter, rect, Index64ToSquare(std::uint8_t(index)));
    if (showCoordinates_) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(7);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The label is the column then the row, each counted from 1: index 0 reads 11 and index 63
        // reads 88.
        painter.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::number((index % 8 + 1) * 10 + index / 8 + 1));
    }
    // Only this square's area is scheduled for the widget; PaintPiece schedules nothing and relies
    // on this call.
    update(rect);
}

void TBrett::PaintPiece(int index, std::int32_t code) {
    const int cell = PieceCell(code);
    if (PaintingSuspended || cell == 0 || HidePieces) return;
    QPainter painter(&picture_);
    painter.drawPixmap(SquareRect(index).topLeft(), pieces_.Piece(cell, groesse_));
}

void TBrett::RepaintAll() {
    // With painting suspended Redraw does nothing, but the reset shadow matches no square, so the
    // next partial redraw still paints all 64.
    ResetShadow();
    Redraw(true);
}

void TBrett::ResetShadow() { shadow_.fill(unpainted); }

void TBrett::Redraw(bool full) {
    if (PaintingSuspended) return;
    FinishAnimation();
    PaintChanges(full, -1);
}

TBoardMarks TBrett::MarksToPaint() const {
    TBoardMarks marks;
    if (HidePieces) return marks;  // the marks would tell where the pieces stand
    if (markLastMove_) marks.LastMove = lastMove_;
    if (markCheck_) marks.Check = CheckedKingSquare(brett_, zug_.SideToMove);
    marks.Squares = markup_.Squares;
    return marks;
}

void TBrett::PaintChanges(bool full, int skipIndex) {
    if (PaintingSuspended) return;
    // The old marks are kept so that a square gaining or losing a mark repaints even when its
    // piece is unchanged.
    const TBoardMarks painted = marks_;
    marks_ = MarksToPaint();
    const bool marksMoved = marks_ != painted;
    for (int index = 0; index < 64; ++index) {
        const int square = Index64ToSquare(std::uint8_t(index));
        const bool markChanged = marksMoved && (painted.Holds(square) || marks_.Holds(square));
        if ((!full && brett_[square] == shadow_[square] && !markChanged) || index == skipIndex) continue;
        PaintSquare(index);
        PaintPiece(index, brett_[square]);
    }
    // Every square counts as painted, the skipped animation target too, so only the animation's
    // end paints that one.
    shadow_ = brett_;
}

// A tint over both squares of the last move; a red glow fading outwards under the king.
void TBrett::PaintMarks(QPainter& painter, const QRect& rect, int square) const {
    if (!marks_.Holds(square)) return;
    if (square == marks_.LastMove.From || square == marks_.LastMove.To)
        painter.fillRect(rect, QColor::fromRgba(colours_.LastMove));
    if (square == marks_.Check) {
        // At size 32 the glow's radius is 19.2 pixels, solid out to 45 percent of it, about 8.6
        // pixels, then fading to clear.
        QRadialGradient glow(QRectF(rect).center(), rect.width() * 0.6);
        const QColor centre = QColor::fromRgba(colours_.Check);
        QColor edge = centre;
        edge.setAlpha(0);
        glow.setColorAt(0.0, centre);
        glow.setColorAt(0.45, centre);
        glow.setColorAt(1.0, edge);
        painter.fillRect(rect, glow);
    }
    for (const TMarkedSquare& marked : marks_.Squares)
        if (marked.Square == square) painter.fillRect(rect, MarkColour(marked.Colour, 150));
}

// Repaints one mailbox square from the current board, ignoring border and off-board values;
// shadow_ and the marks are left as they were.
void TBrett::RedrawSquare(int square) {
    const int index = IndexOfSquare(square);
    if (index < 0) return;
    PaintSquare(index);
    PaintPiece(index, brett_[square]);
}

void TBrett::FrameSquare(int square, const QColor& color) {
    const int index = IndexOfSquare(square);
    if (index < 0 || PaintingSuspended) return;
    const QRect rect = SquareRect(index);
    QPainter painter(&picture_);
    // The 2-pixel pen on a rectangle inset by 1 keeps the frame inside the square; it stays in the
    // picture until that square is repainted.
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
    update(rect);
}

void TBrett::CopyPicture() const { QApplication::clipboard()->setImage(picture_); }

void TBrett::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the damaged area is copied from the picture; a dragged piece takes precedence over an
    // animated one, and the arrows go over everything.
    painter.drawImage(event->rect(), picture_, event->rect());
    const std::int32_t floating = dragged_ != 0 ? dragged_ : animation_.Piece;
    if (floating != 0 && !HidePieces) painter.drawPixmap(sprite_.topLeft(), pieces_.Piece(PieceCell(floating), groesse_));
    if (!HidePieces && !PaintingSuspended) PaintArrows(painter);
}
