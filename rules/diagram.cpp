/*
 * Draws the board as plain text, rank 8 first. Each square is three characters between bars, and a
 * file-letter line closes the diagram. White pieces show as a bare letter; black pieces show an
 * asterisk before the letter.
 */
#include "rules/diagram.h"

#include <cstdlib>

#include "rules/squares.h"

namespace {

// Letters by piece kind 1..6: pawn, rook, bishop, knight, queen, king.
constexpr const char* kGermanLetters = " BTLSDK";
constexpr const char* kEnglishLetters = " PRBNQK";
constexpr const char* kFrameLine = "   +---+---+---+---+---+---+---+---+";
constexpr const char* kFileLine = "     a   b   c   d   e   f   g   h ";

}  // namespace

void BoardToText(const TSchachbrett& board, bool english, std::string& text) {
    const char* letters = english ? kEnglishLetters : kGermanLetters;
    text = "\r\n";
    for (int rank = 7; rank >= 0; --rank) {
        text += "\r\n";
        text += kFrameLine;
        text += "\r\n";
        text += static_cast<char>('1' + rank);
        text += "  |";
        for (int file = 0; file < 8; ++file) {
            const std::int32_t piece = board[MakeSquare(file, rank)];
            // The % 7 keeps the index inside the seven-letter tables even for codes beyond King.
            const char letter = letters[std::abs(piece) % 7];
            if (piece == Empty) text += "   |";
            else if (piece > 0) text += std::string(" ") + letter + " |";
            else text += std::string(" *") + letter + "|";
        }
    }
    text += "\r\n";
    text += kFrameLine;
    text += "\r\n";
    text += kFileLine;
}

// A convenience overload that returns a new string instead of filling one.
std::string BoardToText(const TSchachbrett& board, bool english) {
    std::string text;
    BoardToText(board, english, text);
    return text;
}
