#include "notation/gui/notation_view.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>

#include "notation/gui/continuation_dialog.h"
#include "notation/gui/insert_dialog.h"
#include "notation/gui/notation_paintbox.h"
#include "store/gui/pgn_display_text.h"

namespace {

const QColor kPanelColor(Qt::white);

bool mainLineHasVariations(const TNotation& notation) {
    if (notation.RootLine == nullptr) return false;
    for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next)
        if (node->Variations != nullptr) return true;
    return false;
}

}  // namespace

TNotationView::TNotationView(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(bevelWidth_);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPanelColor);
    setPalette(colours);
    paintBox_ = new TNotatPaintbox(*this);
    scrollBarWidget_ = new QScrollBar(Qt::Vertical, this);
    scrollBarWidget_->setFocusPolicy(Qt::NoFocus);
    connect(scrollBarWidget_, &QScrollBar::valueChanged, this, [this] { repaintAll(); });
    const QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    fontHeadLine_.Font = fontComment_.Font = base;
    for (TNotationFont& font : fontVar_) font.Font = base;
    notation_.OnLayout = [this](TNotation&) { afterLayout(); };
    notation_.OnScrollToCurrent = [this](TNotation&) { scrollToCurrent(); };
    notation_.OnChooseContinuation = [this](TNotation&, const std::vector<std::string>& rows) {
        return chooseContinuation(rows);
    };
    notation_.OnInsertChoice = [this](const std::vector<std::string>& rows) {
        return TInsertDialog::Ask(*this, notation_.Traduccion, displayRows(rows));
    };
    notation_.OnBeep = [](TNotation&) { QApplication::beep(); };
    fontsChanged();
}

TNotationView::~TNotationView() {
    // The notation outlives the children it calls back into.
    notation_.OnLayout = nullptr;
    notation_.OnScrollToCurrent = nullptr;
    notation_.OnChooseContinuation = nullptr;
    notation_.OnInsertChoice = nullptr;
}

QWidget* TNotationView::PaintBox() const { return paintBox_; }

// The moves of the dialogs' rows in the figurines and symbols of the notation.
QStringList TNotationView::displayRows(const std::vector<std::string>& rows) const {
    QStringList texts;
    for (const std::string& row : rows) {
        const std::size_t move = std::min(row.find(") "), row.size());
        QString text = PgnDisplayText(row.substr(0, move));
        for (std::size_t i = move; i < row.size(); ++i) text += layout_.Display().MoveCell(static_cast<unsigned char>(row[i]));
        texts << text;
    }
    return texts;
}

int TNotationView::chooseContinuation(const std::vector<std::string>& rows) {
    return TContinuationDialog::Choose(*this, PgnDisplayText(notation_.Traduccion.SeleccionarMovimiento),
                                       displayRows(rows));
}

void TNotationView::placeChildren() {
    const int b = borderWidth_ + bevelWidth_;
    const int barWidth = scrollBar_ ? scrollBarWidget_->sizeHint().width() : 0;
    const int boxWidth = std::max(0, width() - barWidth - 2 * b);
    const int boxHeight = std::max(0, height() - 2 * b);
    paintBox_->setGeometry(b, b, boxWidth, boxHeight);
    scrollBarWidget_->setGeometry(b + boxWidth, b, barWidth, boxHeight);
    scrollBarWidget_->setVisible(scrollBar_);
}

void TNotationView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeChildren();
    notation_.Relayout();
}

// Three quarters of the moves' size, never bold: a clock time is an aside.
QFont TNotationView::ClockFont(const QFont& moves) {
    QFont font = moves;
    font.setBold(false);
    if (font.pixelSize() > 0) font.setPixelSize(std::max(8, font.pixelSize() * 3 / 4));
    else font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.75));
    return font;
}

// The fonts the layout measures and draws with, after any font or style change.
void TNotationView::fontsChanged() {
    lineHeight_ = std::max(1, QFontMetrics(fontVar_[0].Font).height() + zeilenabstand_);
    layoutFonts_.Line = {fontHeadLine_.Font, fontVar_[0].Font, fontVar_[1].Font, fontVar_[2].Font};
    layoutFonts_.Comment = fontComment_.Font;
    layoutFonts_.Clock = ClockFont(fontVar_[0].Font);
    layoutFonts_.Indent = {indent_[0], indent_[0], indent_[1], indent_[2]};
    notation_.Relayout();
}

void TNotationView::afterLayout() {
    QFont& mainFont = layoutFonts_.Line[std::size_t(TLineFont::Main)];
    mainFont = fontVar_[0].Font;
    if (autoBold_ && mainLineHasVariations(notation_)) mainFont.setBold(true);
    layout_.Build(notation_, layoutFonts_, paintBox_->width(), pieceDisplay_);
    const int shownLines = paintBox_->height() / lineHeight_;
    const int lines = int(layout_.Lines().size());
    const QSignalBlocker quiet(scrollBarWidget_);
    scrollBarWidget_->setRange(0, std::max(0, lines - shownLines));
    scrollBarWidget_->setPageStep(std::max(1, shownLines - 1));
    updateVisibleLines();
    const int needed = positionNeeded(notation_.CurrentNode);
    if (needed != -1) scrollBarWidget_->setValue(needed);
    repaintAll();
}

void TNotationView::updateVisibleLines() {
    const int lines = int(layout_.Lines().size());
    firstLine_ = scrollBarWidget_->value() + 1;
    lastLine_ = scrollBarWidget_->value() + paintBox_->height() / lineHeight_;
    if (lines + 1 < lastLine_) {
        const int back = lastLine_ - lines - 1;
        lastLine_ -= back;
        firstLine_ = std::max(1, firstLine_ - back);
    }
}

// The scroll position that shows node: -1 when it is visible already; otherwise its
// line comes to the middle.
int TNotationView::positionNeeded(const TBaum* node) const {
    const int line = node != nullptr ? layout_.LineOfByte(node->LayoutStart - 1) : -1;
    if (line < 0) return firstLine_ == 1 ? -1 : 0;
    if (line + 1 >= firstLine_ && line + 1 <= lastLine_) return -1;
    const int shown = std::max(1, lastLine_ - firstLine_ + 1);
    return std::min(std::max(0, line - shown / 2), scrollBarWidget_->maximum());
}

void TNotationView::scrollToCurrent() {
    const int needed = positionNeeded(notation_.CurrentNode);
    if (needed == -1 || needed == scrollBarWidget_->value()) moveHighlight();
    else scrollBarWidget_->setValue(needed);
}

void TNotationView::repaintAll() {
    updateVisibleLines();
    textDirty_ = true;
    highlight_ = highlightOf(notation_.CurrentNode);
    paintBox_->update();
}

// Only the old and the new highlight are painted again.
void TNotationView::moveHighlight() {
    const QRect old = highlight_.Rect;
    highlight_ = highlightOf(notation_.CurrentNode);
    if (old == highlight_.Rect) return;
    if (!old.isEmpty()) paintBox_->update(old);
    if (!highlight_.Rect.isEmpty()) paintBox_->update(highlight_.Rect);
}

TNotationView::THighlight TNotationView::highlightOf(const TBaum* node) const {
    THighlight shown;
    if (node == nullptr) return shown;
    const int line = layout_.LineOfByte(node->LayoutStart - 1);
    if (line < 0 || line + 1 < firstLine_ || line + 1 > lastLine_) return shown;
    const std::vector<TLayoutCell> cells =
        layout_.CellsOf(line, node->LayoutStart - 1, node->LayoutStart - 1 + node->LayoutLength);
    if (cells.empty()) return shown;
    shown.Node = node;
    shown.Font = layoutFonts_.Of(layout_.Lines()[std::size_t(line)].Font);
    shown.TextX = cells.front().X;
    qreal right = shown.TextX;
    for (const TLayoutCell& cell : cells) {
        shown.Text += cell.Text;
        right = cell.X + cell.Width;
    }
    const int top = rowTop(line);
    shown.Rect = QRect(QPoint(int(shown.TextX), top), QPoint(int(std::ceil(right)) - 1, top + lineHeight_ - 1));
    shown.Baseline = top + QFontMetrics(shown.Font).ascent();
    return shown;
}

QRect TNotationView::MoveRect(const TBaum* node) const { return highlightOf(node).Rect; }
