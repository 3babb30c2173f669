/*
 * Turns a raw engine text into what the analysis window shows. CleanEngineText strips chatter
 * words and markers, and firstLine takes the title. Up to three leading lines are then dropped on
 * keyword checks. When the title is an analysis line, LineInLetters rewrites the piece letters in
 * the chosen notation. The letter conversions replace whole-text characters in a fixed order, and
 * AnalysisViewOf chains all of these steps.
 */
#include "engine/analysis_text.h"

#include <algorithm>
#include <iterator>

#include "engine/line_parser.h"

namespace {

void removeAll(std::string& text, std::string_view word) {
    // Each search starts again from the beginning after an erase, so an occurrence formed by
    // joining the text around a removed word is removed too.
    for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.erase(at, word.size());
}

// Without a line break find_first_of gives npos, and substr then keeps the whole text; "\r" also
// ends the title.
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

void deleteFirstLine(std::string& text) {
    const std::size_t end = text.find('\n');
    // With no newline the whole text goes; otherwise everything through the newline.
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
}

// Each step passes over the whole text, so a letter changed by an early step may be
// changed again by a later one; the orders below are chosen so that none is.
template <std::size_t N>
std::string ReplaceLetters(std::string_view text, const std::pair<char, char> (&steps)[N]) {
    std::string result(text);
    for (const auto& [from, to] : steps) std::replace(result.begin(), result.end(), from, to);
    return result;
}

}  // namespace

std::string EnglishToSpanishLetters(std::string_view text) {
    // R becomes T before K becomes R, so a king's new R is never turned into T; "Kg1" gives "Rg1"
    // and "Rf1" gives "Tf1".
    constexpr std::pair<char, char> kSteps[] = {{'R', 'T'}, {'N', 'C'}, {'B', 'A'}, {'Q', 'D'}, {'K', 'R'}};
    return ReplaceLetters(text, kSteps);
}

std::string SpanishToEnglishLetters(std::string_view text) {
    // R becomes K before T becomes R, so "Tf1" ends as "Rf1" rather than "Kf1".
    constexpr std::pair<char, char> kSteps[] = {{'R', 'K'}, {'D', 'Q'}, {'A', 'B'}, {'C', 'N'}, {'T', 'R'}};
    return ReplaceLetters(text, kSteps);
}

std::string CleanEngineText(std::string_view engineText) {
    std::string text(engineText);
    // "complete." comes before "complete" so that its dot goes with it.
    for (const std::string_view word : {"complete.", "complete", "terminate.", "White", "says hello", "move",
                                        "feature done=0", "featur done=0", "stat01"})
        removeAll(text, word);
    // Eight characters from six before "BH"; a match near the start takes less.
    if (const std::size_t at = text.find("BH"); at != std::string::npos) {
        const std::size_t start = at >= 6 ? at - 6 : 0;
        text.erase(start, std::min(text.size(), at + 2) - start);
    }
    // Only the first "<HT>" is removed, as with "BH" above.
    if (const std::size_t at = text.find("<HT>"); at != std::string::npos) text.erase(at, 4);
    return text;
}

std::string LineInLetters(std::string_view line, TLineLetters letters) {
    switch (letters) {
        // The engine dialogue already writes English letters, so the line is returned unchanged.
        case TLineLetters::English: return std::string(line);
        case TLineLetters::Spanish: return EnglishToSpanishLetters(line);
        case TLineLetters::Figurines: break;
    }
    // Only these five letters become chess symbols, each several bytes long in UTF-8; every other
    // byte is copied as it is.
    static constexpr std::pair<char, const char*> kFigurines[] = {
        {'K', "\u2654"}, {'Q', "\u2655"}, {'R', "\u2656"}, {'B', "\u2657"}, {'N', "\u2658"}};
    std::string result;
    for (const char c : line) {
        const auto* figurine = std::find_if(std::begin(kFigurines), std::end(kFigurines),
                                            [c](const auto& pair) { return pair.first == c; });
        if (figurine != std::end(kFigurines))
            result += figurine->second;
        else
            result += c;
    }
    return result;
}

TAnalysisView AnalysisViewOf(std::string_view engineText, TLineLetters letters) {
    TAnalysisView view;
    view.Text = CleanEngineText(engineText);
    view.Title = firstLine(view.Text);
    // Decided from the title before any lines are dropped, so the deletions below cannot change
    // it.
    const bool analysis = IsAnalysisLine(view.Title);
    // Each check searches the whole text, not only its first line, so a colon anywhere still drops
    // the first line; Title keeps the line as it was.
    if (view.Text.find("Nivel") != std::string::npos) deleteFirstLine(view.Text);
    if (view.Text.find(':') != std::string::npos) deleteFirstLine(view.Text);
    if (view.Text.find("boo") != std::string::npos) deleteFirstLine(view.Text);
    // Only moves get other letters: an engine's message keeps its own words.
    if (analysis) view.Text = LineInLetters(view.Text, letters);
    return view;
}
