#pragma once
// Turns the first line of an engine's output into the analysis text of the window:
// "Depth: D  Value: V", CR LF, then the principal variation numbered from the current
// move. Text that does not look like an analysis line is handed on unchanged.

#include <string>
#include <string_view>

// moveNumber: the move number of the analysed position (1 when unknown); negateScore:
// the engine's score is written for the other side (White's view, Black to move).
std::string ParseEngineOutput(std::string_view chunk, int moveNumber, int rawOutput = 0, bool negateScore = false);

// A centipawn score as pawns with two decimals and a sign (PawnScoreText): -120 gives
// "−1.20", or "+1.20" negated; "" when the token is not a whole number.
std::string FormatScore(std::string_view token, bool negate = false);

// The move numbers ("d.") shifted so that the first one becomes moveNumber: a line
// numbered from 1 gets moveNumber + d - 1, one numbered from moveNumber stays.
std::string RenumberMoves(std::string_view text, int moveNumber);

// The first output line: "Depth: " depth, two blanks, "Value: " value.
std::string DepthValueLine(std::string_view depth, std::string_view value);

// True when text is an analysis text: "Depth: " and a number first.
bool IsAnalysisLine(std::string_view text);
