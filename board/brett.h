#pragma once
// TBrett: the chess-board control. It paints one position with square colours or
// patterns, the last move and a check marked, a piece set and optional numeric
// coordinates into its own picture, repainting only the squares that differ from what it
// last painted; it takes moves by mouse, asks its host whether they are legal and reports
// them through its events.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "board/board_colours.h"
#include "board/board_marks.h"
#include "board/piece_set.h"
#include "rules/types.h"

class QPainter;

class TBrett : public QWidget {
    Q_OBJECT
public:
    explicit TBrett(QWidget* parent = nullptr);

    // The texts of the setup dialog; the main window sets them per language.
    struct TTraduccion {
        QString ConfigurarPosicion = QStringLiteral("Configurar posición");
        QString QuitarFichas = QStringLiteral("Quitar fichas");
        QString Restaurar = QStringLiteral("Restaurar");
        QString Cancelar = QStringLiteral("Cancelar");
        QString Enroque = QStringLiteral("Enroque");
        QString Mueven = QStringLiteral("Mueven");
        QString Blancas = QStringLiteral("Blancas");
        QString Negras = QStringLiteral("Negras");
        QString Move = QStringLiteral("Jugada");
        QString Enpassant = QStringLiteral("En passant");
        QString Aceptar = QStringLiteral("&Aceptar");
    };
    TTraduccion Traduccion;
    // Opens the setup dialog on this board's position; on OK (and OnConfirmNewPosition) the
    // position built there becomes this board's and OnNewPosition reports it with the move
    // number entered.
    bool SetupPosition(bool allowIllegal);

    // --- events (the host answers through the reference parameters) ---
    std::function<void(TBrett&, std::uint8_t teilfeld, std::uint8_t& zugvorschlag)> OnMovePart;
    std::function<void(TBrett&, bool& legal)> OnMoveTry;
    std::function<void(TBrett&)> OnMoveDone;
    std::function<void(TBrett&, const TSchachbrett& stellung, const TZug& zug, std::int32_t z)> OnNewPosition;
    // Asked before a set-up or pasted position is taken over; false leaves the board as
    // it is and reports nothing.
    std::function<bool(TBrett&)> OnConfirmNewPosition;
    // Shows an error message; a message box unless the host replaces it.
    std::function<void(const QString& message)> ShowError;
    // Sounds after a move the host makes while Ton is set; the system's beep by default.
    std::function<void()> Beep;

    // --- published properties ---
    TFigurenset Figuren() const { return figuren_; }
    void SetFiguren(TFigurenset set);
    const QString& UserFiguren() const { return userFiguren_; }
    void SetUserFiguren(const QString& fileName);
    // The square size in pixels, MinGroesse..MaxGroesse; other sizes are ignored. The
    // largest lets a board fill a 5K screen.
    static constexpr int MinGroesse = 10;
    static constexpr int MaxGroesse = 360;
    int Groesse() const { return groesse_; }
    void SetGroesse(int size);
    void SetGrundstellung(bool start);
    bool Ziehenmoeglich = true;
    QColor WhiteSquareColor() const { return QColor(colours_.Light); }
    QColor BlackSquareColor() const { return QColor(colours_.Dark); }
    void SetWhiteSquareColor(const QColor& color);
    void SetBlackSquareColor(const QColor& color);
    const TBoardColours& Colours() const { return colours_; }
    void SetColours(const TBoardColours& colours);
    // Whether the last move's squares and a king in check are marked (both by default).
    bool MarkLastMove() const { return markLastMove_; }
    void SetMarkLastMove(bool mark);
    bool MarkCheck() const { return markCheck_; }
    void SetMarkCheck(bool mark);
    void SetWhiteSquarePattern(const QPixmap* pattern);
    void SetBlackSquarePattern(const QPixmap* pattern);
    bool Ton = false;
    bool English = false;   // kept for the host; the board does not read it
    int Animation = 0;      // milliseconds between animation steps; 0 = none
    bool ZugVorschlagen = false;
    bool AufbauFiguren = false;

    // --- state ---
    bool Flipped() const { return flipped_; }
    void SetFlipped(bool flipped);
    bool HidePieces = false;
    void SetShowCoordinates(bool show);
    bool ShowCoordinates() const { return showCoordinates_; }
    bool PaintingSuspended = false;
    QColor HighlightColor = Qt::darkBlue;
    // Chess960 castling squares of the shown game; null for standard chess.
    const TFischerInfo* FischerInfo = nullptr;

    // --- painting ---
    void Redraw(bool full = true);
    void RedrawSquare(int square);
    void FrameSquare(int square, const QColor& color);
    void Flip();
    void CopyPicture() const;
    const QImage& Picture() const { return picture_; }
    const TPieceSet& Pieces() const { return pieces_; }

    // --- positions and moves ---
    // lastMove: the move that led to the position, as the host knows it; none at a start.
    void SetPosition(const TSchachbrett& board, const TZug& zug, TLastMove lastMove = {});
    // The marks as painted: none while the pieces are hidden or painting is suspended.
    const TBoardMarks& Marks() const { return marks_; }
    void GetBoard(TSchachbrett& board) const { board = brett_; }
    void GetZug(TZug& zug) const { zug = zug_; }
    // Plays from -> to (mailbox squares). promotion -1 asks the user; false when the
    // user closed that dialog without a choice, or for squares off the board or an empty
    // origin (nothing changes then).
    bool MakeMove(int from, int to, bool fischer, int promotion);
    void CopyFEN() const;
    bool PasteFEN();
    // Ends a running animation at once, the piece on its target.
    void FinishAnimation();
    bool Animating() const { return animation_.Timer.isActive(); }

    // --- the shown move's markup: marked squares under the pieces, arrows over them ---
    void SetMarkup(const TMarkup& markup);
    const TMarkup& Markup() const { return markup_; }
    // A right click on a square (from == to) or a right drag from one square to another;
    // the colour by the key held: none green, Shift red, Alt blue, Ctrl yellow. Without
    // it the right button opens the board's pop-up menu.
    std::function<void(TBrett&, TMarkColour colour, std::int32_t from, std::int32_t to)> OnMarkup;
    static TMarkColour MarkColourOf(Qt::KeyboardModifiers modifiers);
    static QColor MarkColour(TMarkColour colour, int alpha);

    // Rectangle of logical index 0..63 as painted (through Flipped).
    QRect SquareRect(int index) const;
    // Logical index under a point of the control, -1 outside the board.
    int IndexAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PaintArrows(QPainter& painter) const;
    void MarkupPressed(QMouseEvent* event);
    void MarkupReleased(QMouseEvent* event);
    // A set-up or pasted position, once OnConfirmNewPosition agrees.
    bool TakeNewPosition(const TSchachbrett& position, const TZug& zug, std::int32_t moveNumber);
    struct TAnimation {
        QTimer Timer;
        std::int32_t Piece = 0;
        int Target = -1;  // logical index
        QPoint Step, Travelled, Distance;
    };

    // Mailbox square to logical index, -1 for a border cell or a value outside the board.
    static int IndexOfSquare(int square);
    void PaintSquare(int index);
    void PaintMarks(QPainter& painter, const QRect& rect, int square) const;
    void PaintPiece(int index, std::int32_t code);
    TBoardMarks MarksToPaint() const;
    // Paints the squares whose piece or mark changed since the last painting (all when
    // full), but the one at skipIndex, which an animation paints when it ends.
    void PaintChanges(bool full, int skipIndex);
    void RepaintAll();
    void ResetShadow();
    std::int32_t AskPromotion(std::int32_t side);
    void StartAnimation(int fromIndex, int toIndex, std::int32_t piece);
    void AnimationStep();
    bool IsCastlingRequest(int origin, Qt::KeyboardModifiers modifiers) const;
    bool TryMove(int from, int to, bool castling);
    void DropMove(int origin, int target, bool castling);
    void PutBack(int origin);
    std::int32_t PieceAt(int index) const;
    bool OwnPiece(int index) const;

    TSchachbrett brett_{};
    TSchachbrett shadow_{};
    TZug zug_{};
    TPieceSet pieces_;
    TFigurenset figuren_ = TFigurenset::F32;
    QString userFiguren_;
    int groesse_ = 32;
    TBoardColours colours_{qRgb(255, 255, 255), qRgb(192, 192, 192)};
    bool markLastMove_ = true;
    bool markCheck_ = true;
    TLastMove lastMove_;
    TBoardMarks marks_;
    TMarkup markup_;
    int markFrom_ = -1;  // logical index where the right button went down
    QPixmap lightPattern_, darkPattern_;
    bool flipped_ = false;
    bool showCoordinates_ = false;
    QImage picture_;

    // Mouse input.
    int origin_ = -1;           // logical index of the pressed square
    std::int32_t dragged_ = 0;  // piece being dragged
    QPoint anchor_;
    QRect sprite_;              // where the dragged or animated piece is drawn
    int suggestion_ = 0;        // mailbox square proposed by the host
    bool userMove_ = false;     // a dropped move: no beep, no animation
    TAnimation animation_;
};
