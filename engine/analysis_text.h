#pragma once
// What the analysis window makes of an engine text: the clean-up of engine chatter, the
// piece letters in Spanish, the title (the first line) and the text that stays in the
// window below it.

#include <string>
#include <string_view>

// Every upper-case R becomes T, then N becomes C, B becomes A, Q becomes D, K becomes R.
std::string EnglishToSpanishLetters(std::string_view text);
// The other way: R becomes K, then D becomes Q, A becomes B, C becomes N, T becomes R.
std::string SpanishToEnglishLetters(std::string_view text);

// Removes engine chatter ("complete.", "says hello", "move", "stat01", ...), the text
// around "BH" and "<HT>", and translates the piece letters.
std::string CleanEngineText(std::string_view text);

struct TAnalysisView {
    std::string Title;  // the first line of the cleaned text
    std::string Text;   // what the window's text field keeps
};

// The whole treatment of one engine text as the window shows it.
TAnalysisView AnalysisViewOf(std::string_view engineText);
