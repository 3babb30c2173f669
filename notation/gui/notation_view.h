#pragma once
// TNotationView: the notation of one game as formatted text, with the current move
// highlighted, moved by clicks and keys. A panel holding the paint box (TNotatPaintbox)
// and its scroll bar; the game itself is the Qt-free TNotation the view owns.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QRegion>

#include "notation/game/notation.h"
#include "notation/gui/notation_layout.h"

class QScrollBar;
class TNotatPaintbox;

// A font with its colour, as the notation's published fonts carry both.
struct TNotationFont {
    QFont Font;
    QColor Color = Qt::black;
};

class TNotationView : public QFrame {
    Q_OBJECT
public:
    explicit TNotationView(QWidget* parent = nullptr);
    ~TNotationView() override;

    TNotation& Notation() { return notation_; }

    // --- published properties ---
    bool Ueberschrift() const { return notation_.Ueberschrift; }
    void SetUeberschrift(bool value) { notation_.SetUeberschrift(value); }
    const TNotationFont& FontHeadLine() const { return fontHeadLine_; }
    const TNotationFont& FontComment() const { return fontComment_; }
    // The font of the clock times beside the moves, from the moves' font.
    static QFont ClockFont(const QFont& moves);
    // The grey they are drawn in.
    static inline const QColor ClockColour{128, 128, 128};
    const TNotationFont& Font0Var() const { return fontVar_[0]; }
    const TNotationFont& Font1Var() const { return fontVar_[1]; }
    const TNotationFont& Font2Var() const { return fontVar_[2]; }
    void SetFontHeadLine(const TNotationFont& font);
    // Never larger than the largest move font.
    void SetFontComment(const TNotationFont& font);
    // Also gives its name and size to the two variation fonts.
    void SetFont0Var(const TNotationFont& font);
    // Only the colour and the style are taken; name and size follow Font0Var.
    void SetFont1Var(const TNotationFont& font);
    void SetFont2Var(const TNotationFont& font);
    int Indent0Var() const { return indent_[0]; }
    int Indent1Var() const { return indent_[1]; }
    int Indent2Var() const { return indent_[2]; }
    void SetIndent0Var(int value) { setIndent(0, value); }
    void SetIndent1Var(int value) { setIndent(1, value); }
    void SetIndent2Var(int value) { setIndent(2, value); }
    bool AutoBold() const { return autoBold_; }
    void SetAutoBold(bool value);
    int Zeilenabstand() const { return zeilenabstand_; }
    void SetZeilenabstand(int value);
    bool ScrollBar() const { return scrollBar_; }
    void SetScrollBar(bool value);
    bool English() const { return notation_.English; }
    void SetEnglish(bool value) { notation_.SetEnglish(value); }
    int BevelWidthNotat() const { return bevelWidth_; }
    void SetBevelWidthNotat(int value);
    int BorderWidthNotat() const { return borderWidth_; }
    void SetBorderWidthNotat(int value);
    void SetTraduccion(const TTraduccion& texts) { notation_.Traduccion = texts; }
    // Figurines (the default) or the notation's piece letters.
    TPieceDisplay PieceDisplay() const { return pieceDisplay_; }
    void SetPieceDisplay(TPieceDisplay value);

    // --- view state ---
    int LineHeight() const { return lineHeight_; }
    int FirstLine() const { return firstLine_; }
    int LastLine() const { return lastLine_; }
    // Bold Font0Var when AutoBold is set and the main line has variations.
    const QFont& MainFont() const { return layoutFonts_.Line[std::size_t(TLineFont::Main)]; }
    const TNotationLayout& Layout() const { return layout_; }
    QWidget* PaintBox() const;
    QScrollBar* NotatScrollbar() const { return scrollBarWidget_; }
    // Where the current move is drawn highlighted, in paint box coordinates (empty when
    // it is not visible).
    QRect HighlightRect() const { return highlight_.Rect; }
    // Paint box rectangle of the text of a move (empty when its line is not visible).
    QRect MoveRect(const TBaum* node) const;

    // --- operations ---
    void ClickAt(int x, int y);
    void LineUp() { lineChange(-1); }
    void LineDown() { lineChange(+1); }
    void CopyPGNToClipboard();
    bool PasteFromClipboard();

    // --- for tests and benchmarks ---
    int TextPaints() const { return textPaints_; }  // full paints of the text
    QRegion LastPaintRegion() const { return lastPaintRegion_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TNotatPaintbox;
    struct THighlight {
        const TBaum* Node = nullptr;
        QRect Rect;
        QString Text;
        QFont Font;
        qreal TextX = 0;
        int Baseline = 0;
    };

    void setIndent(int level, int value);
    void placeChildren();
    void fontsChanged();
    void afterLayout();
    void scrollToCurrent();
    int positionNeeded(const TBaum* node) const;
    void updateVisibleLines();
    void repaintAll();
    void moveHighlight();
    THighlight highlightOf(const TBaum* node) const;
    int rowTop(int line) const { return (line - (firstLine_ - 1)) * lineHeight_; }
    void paintText(QPainter& painter);
    void paint(QPainter& painter, const QRegion& region);
    void lineChange(int direction);
    bool selectNear(std::int32_t from, std::int32_t limit);
    int chooseContinuation(const std::vector<std::string>& rows);
    QStringList displayRows(const std::vector<std::string>& rows) const;

    TNotation notation_;
    TNotationFont fontHeadLine_, fontComment_;
    std::array<TNotationFont, 3> fontVar_;
    std::array<int, 3> indent_{2, 10, 18};
    bool autoBold_ = true;
    int zeilenabstand_ = 3;
    bool scrollBar_ = true;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TPieceDisplay pieceDisplay_ = TPieceDisplay::Figurines;

    TNotatPaintbox* paintBox_ = nullptr;
    QScrollBar* scrollBarWidget_ = nullptr;
    TLayoutFonts layoutFonts_;
    TNotationLayout layout_;
    int lineHeight_ = 1;
    int firstLine_ = 1;
    int lastLine_ = 0;
    QPixmap textPicture_;
    bool textDirty_ = true;
    THighlight highlight_;
    int textPaints_ = 0;
    QRegion lastPaintRegion_;
};
