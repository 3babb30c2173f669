#pragma once
// The movetext reader behind TNotation::ParseMovetext: one pass over the text, moves
// resolved on the notation's board as they come, variations on a stack of saved states.

#include <string>
#include <string_view>
#include <vector>

#include "notation/game/notation.h"
#include "notation/position/castling.h"

class TMovetextParser {
public:
    static constexpr std::size_t MaxVariationDepth = 500;

    TMovetextParser(TNotation& notation, std::string_view text) : n_(notation), text_(text) {}
    // False on a reading error; the moves read before it stay in the tree, and a variation
    // holding the error is dropped while the rest of the game is read.
    bool Run();

private:
    // A position and the record that goes with it.
    struct Position {
        TSchachbrett board;
        TZug zug;
    };
    // What a variation's closing bracket brings back.
    struct SavedState {
        TZug beforeLastZug;
        bool afterLastMove;
        std::int8_t checkBeforeLast;
        std::int8_t check;
        Position current;
        PMoveLine line;
        PBaum node;
    };

    bool findMoveSection();
    void skipNumbersAndBlanks();
    bool step();
    bool readComment();
    std::size_t appendComment(std::size_t from, std::string& out) const;
    std::string readLineComment();
    void readNag();
    bool openVariation();
    void closeVariation();
    bool readMove();
    bool endAtResult();
    std::size_t endOfCommentsAfter(std::size_t from) const;
    bool dropVariation();
    std::size_t closingBracketAfter(std::size_t from) const;
    bool startsMove() const;
    bool startsTagLine() const;
    void addComment(std::string& comment);
    void finishGameComment();

    TNotation& n_;
    std::string_view text_;
    std::size_t p_ = 0;
    std::string comment_;
    std::string token_;
    std::string glyphs_;
    // The record of the last move as it was read (the mover to move). The board is not
    // copied for every move: a variation takes the last move back on the board instead.
    TZug beforeLastZug_{};
    bool afterLastMove_ = false;  // the board stands after that move, not before it
    std::int8_t checkBeforeLast_ = -1;  // the mover stood in check before that move
    std::vector<SavedState> stack_;
    TCastlingRightsKeeper castlingRights_;  // of the game's castling squares
    bool ended_ = false;
    bool broken_ = false;  // the text before the moves cannot be read
    bool fatal_ = false;   // the error leaves no variation to drop
    bool dropped_ = false; // a variation with a reading error was left out
};
