#include "notation/gui/notation_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <unordered_map>

namespace {

// Advances of the texts of one font, the Latin-1 ones in a table.
class TCharWidths {
public:
    explicit TCharWidths(const QFont& font) : metrics_(font) { latin_.fill(-1); }
    qreal Of(const QString& text) {
        if (text.size() == 1 && text[0].unicode() < 256) {
            qreal& width = latin_[text[0].unicode()];
            if (width < 0) width = metrics_.horizontalAdvance(text);
            return width;
        }
        const auto found = other_.find(text);
        if (found != other_.end()) return found->second;
        return other_[text] = metrics_.horizontalAdvance(text);
    }

private:
    QFontMetricsF metrics_;
    std::array<qreal, 256> latin_{};
    std::unordered_map<QString, qreal> other_;
};

}  // namespace

// Index of the "}" that closes the comment of entry (the game comment has a blank after it).
std::int32_t TNotationLayout::closeOf(const std::pair<std::int32_t, std::int32_t>& entry) const {
    const std::string& text = notation_->NotationText;
    for (std::int32_t i = entry.first + entry.second - 2; i >= entry.first; --i)
        if (text[std::size_t(i)] == '}') return i;
    return -1;
}

namespace {

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

QString TLayoutRun::Text() const {
    QString text;
    for (const TLayoutCell& cell : Cells) text += cell.Text;
    return text;
}

void TNotationLayout::Build(TNotation& notation, const TLayoutFonts& fonts, int width, TPieceDisplay pieces) {
    notation_ = &notation;
    fonts_ = fonts;
    for (QFont& font : fonts_.Line) font.setKerning(false);
    fonts_.Comment.setKerning(false);
    fonts_.Clock.setKerning(false);
    display_.Prepare(notation, pieces);
    measure();
    markClocks();
    wrap(width);
    collectLines();
}

// The width of every byte in the font it is drawn with.
void TNotationLayout::measure() {
    const std::string& text = notation_->NotationText;
    const std::int32_t size = static_cast<std::int32_t>(text.size());
    std::array<TCharWidths, 4> lineWidths{TCharWidths(fonts_.Line[0]), TCharWidths(fonts_.Line[1]),
                                          TCharWidths(fonts_.Line[2]), TCharWidths(fonts_.Line[3])};
    TCharWidths commentWidths(fonts_.Comment);
    widths_.assign(std::size_t(size), 0);
    kind_.assign(std::size_t(size), Move);
    auto entry = notation_->LineEntries.begin();
    TLineFont font = TLineFont::Main;
    auto comment = notation_->CommentEntries.begin();
    std::int32_t close = comment != notation_->CommentEntries.end() ? closeOf(*comment) : -1;
    for (std::int32_t i = 0; i < size; ++i) {
        while (entry != notation_->LineEntries.end() && entry->first <= i + 1) font = (entry++)->second;
        while (comment != notation_->CommentEntries.end() && comment->first + comment->second <= i + 1) {
            if (++comment != notation_->CommentEntries.end()) close = closeOf(*comment);
        }
        const bool inComment = comment != notation_->CommentEntries.end() && comment->first <= i + 1;
        // The braces are not drawn; a UTF-8 character is drawn at its first byte.
        if (inComment && (i + 1 == comment->first || i == close)) {
            kind_[std::size_t(i)] = Hidden;
            continue;
        }
        if (inComment || i < notation_->HeadlineLength) {
            kind_[std::size_t(i)] = inComment ? Comment : Prose;
            if (display_.Utf8() && isUtf8Continuation(text[std::size_t(i)])) {
                kind_[std::size_t(i)] = Hidden;
                continue;
            }
            std::size_t length = 1;
            const QString cell = display_.ProseCell(text, std::size_t(i), length);
            widths_[std::size_t(i)] = (inComment ? commentWidths : lineWidths[std::size_t(font)]).Of(cell);
        } else {
            widths_[std::size_t(i)] = lineWidths[std::size_t(font)].Of(display_.MoveCell(static_cast<unsigned char>(text[std::size_t(i)])));
        }
    }
}

// The clock times are drawn apart, in their own font.
void TNotationLayout::markClocks() {
    const std::string& text = notation_->NotationText;
    TCharWidths clockWidths(fonts_.Clock);
    for (const auto& [position, length] : notation_->ClockEntries)
        for (std::int32_t i = position - 1; i < position - 1 + length && i < std::int32_t(text.size()); ++i) {
            kind_[std::size_t(i)] = Clock;
            widths_[std::size_t(i)] = clockWidths.Of(QString(QLatin1Char(text[std::size_t(i)])));
        }
}

// Width of the word that starts at start (up to the next blank).
qreal TNotationLayout::wordWidth(std::int32_t start) const {
    qreal width = 0;
    const std::string& text = notation_->NotationText;
    for (std::int32_t i = start; i < std::int32_t(text.size()) && text[std::size_t(i)] != ' '; ++i) width += widths_[std::size_t(i)];
    return width;
}

// Breaks lines that do not fit before the word that crosses the edge, or inside a word
// that alone is wider than the line. Linear in the text: each word is measured once.
void TNotationLayout::wrap(int width) {
    auto& entries = notation_->LineEntries;
    const std::string& text = notation_->NotationText;
    const std::int32_t size = static_cast<std::int32_t>(text.size());
    std::int32_t lineStart = 0;
    std::int32_t wordStart = 0;
    std::int32_t measuredWord = -1;
    qreal measuredWidth = 0;
    TLineFont font = TLineFont::Main;
    qreal running = 0;
    for (std::int32_t i = 0; i < size; ++i) {
        if (i > 0 && text[std::size_t(i - 1)] == ' ') wordStart = i;
        const auto entry = entries.find(i + 1);
        if (entry != entries.end()) {
            lineStart = i;
            font = entry->second;
            running = widths_[std::size_t(i)];
            continue;
        }
        running += widths_[std::size_t(i)];
        const qreal room = width - fonts_.IndentOf(font);
        if (running < room) continue;
        if (measuredWord != wordStart) {
            measuredWord = wordStart;
            measuredWidth = wordWidth(wordStart);
        }
        std::int32_t start = wordStart;
        if (measuredWidth >= room && i > 4) start = i - 2;
        while (start > lineStart && isUtf8Continuation(text[std::size_t(start)])) --start;
        if (start <= lineStart) continue;  // nothing fits better: the line stays too long
        entries[start + 1] = font;
        lineStart = start;
        running = 0;
        for (std::int32_t j = start; j <= i; ++j) running += widths_[std::size_t(j)];
    }
}

void TNotationLayout::collectLines() {
    lines_.clear();
    const std::int32_t size = static_cast<std::int32_t>(notation_->NotationText.size());
    for (const auto& [position, font] : notation_->LineEntries) {
        if (position - 1 > size) break;
        if (!lines_.empty()) lines_.back().End = position - 1;
        lines_.push_back({position - 1, size, font});
    }
}

int TNotationLayout::LineOfByte(std::int32_t index) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), index,
                                        [](std::int32_t at, const TLayoutLine& line) { return at < line.Start; });
    if (after == lines_.begin()) return -1;
    const int line = int(std::prev(after) - lines_.begin());
    return index < lines_[std::size_t(line)].End ? line : -1;
}

std::vector<TLayoutRun> TNotationLayout::Runs(int line) const {
    std::vector<TLayoutRun> runs;
    const TLayoutLine& shown = lines_[std::size_t(line)];
    const std::string& text = notation_->NotationText;
    qreal x = fonts_.IndentOf(shown.Font);
    for (std::int32_t i = shown.Start; i < shown.End; ++i) {
        const TByteKind kind = kind_[std::size_t(i)];
        const bool comment = kind == Comment;
        const bool clock = kind == Clock;
        if (kind == Hidden) {
            if (text[std::size_t(i)] == '{' && (runs.empty() || !runs.back().Comment)) runs.push_back({true, false, {}});
            if (text[std::size_t(i)] == '}') runs.push_back({false, false, {}});
            continue;
        }
        if (runs.empty() || runs.back().Comment != comment || runs.back().Clock != clock) runs.push_back({comment, clock, {}});
        const bool prose = kind != Move;
        TLayoutCell cell;
        cell.Byte = i;
        cell.X = x;
        cell.Width = widths_[std::size_t(i)];
        if (prose) {
            std::size_t length = 1;
            cell.Text = display_.ProseCell(text, std::size_t(i), length);
            cell.Bytes = std::int32_t(length);
        } else {
            cell.Text = display_.MoveCell(static_cast<unsigned char>(text[std::size_t(i)]));
        }
        x += cell.Width;
        runs.back().Cells.push_back(std::move(cell));
    }
    std::erase_if(runs, [](const TLayoutRun& run) { return run.Cells.empty(); });
    return runs;
}

std::vector<TLayoutCell> TNotationLayout::CellsOf(int line, std::int32_t from, std::int32_t to) const {
    std::vector<TLayoutCell> cells;
    for (TLayoutRun& run : Runs(line))
        for (TLayoutCell& cell : run.Cells)
            if (cell.Byte >= from && cell.Byte < to) cells.push_back(std::move(cell));
    return cells;
}
