#pragma once
// What the analysis window makes of an engine text: the clean-up of engine chatter, the
// title (the first line), and the text that stays in the window below it with the piece
// letters the reader's language or notation uses.

#include <string>
#include <string_view>

// Every upper-case R becomes T, then N becomes C, B becomes A, Q becomes D, K becomes R.
std::string EnglishToSpanishLetters(std::string_view text);
// The other way: R becomes K, then D becomes Q, A becomes B, C becomes N, T becomes R.
std::string SpanishToEnglishLetters(std::string_view text);

// Removes engine chatter ("complete.", "says hello", "move", "stat01", ...) and the text
// around "BH" and "<HT>".
std::string CleanEngineText(std::string_view text);

// How the pieces of the engine's moves are written.
enum class TLineLetters { English, Spanish, Figurines };

// A line with English piece letters (as the engine dialogue writes it) in letters.
std::string LineInLetters(std::string_view line, TLineLetters letters);

struct TAnalysisView {
    std::string Title;  // the first line of the cleaned text
    std::string Text;   // what the window's text field keeps
};

// The whole treatment of one engine text as the window shows it; the moves of an
// analysis text are written in letters.
TAnalysisView AnalysisViewOf(std::string_view engineText, TLineLetters letters = TLineLetters::Spanish);
