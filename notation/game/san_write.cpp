// Move records to SAN text, piece letters, and the marks of a move entered on the board.
#include <cctype>
#include <cstdlib>

#include "notation/game/notation.h"
#include "notation/position/candidates.h"
#include "rules/movegen.h"
#include "rules/squares.h"

namespace {

// Indexed by piece value, in the order SetPieceLetters fills customLetters_. The first two slots
// are empty, so a pawn gets no letter.
constexpr std::string_view kGermanLetters[] = {"", "", "T", "L", "S", "D", "K"};
constexpr std::string_view kEnglishLetters[] = {"", "", "R", "B", "N", "Q", "K"};

char fileLetter(std::int32_t square) { return static_cast<char>('a' + FileOf(square)); }
char rankDigit(std::int32_t square) { return static_cast<char>('1' + RankOf(square)); }

}  // namespace

// Export mode always takes the fixed English or German table, so custom letters never reach the
// movetext. An empty custom letter falls back to the table.
std::string_view TNotation::pieceLetterView(std::int32_t piece) const {
    if (piece < Pawn || piece > King) return {};
    const std::string_view table = English ? kEnglishLetters[piece] : kGermanLetters[piece];
    if (ExportMode || !customLettersActive_) return table;
    const std::string& custom = customLetters_[piece];
    return custom.empty() ? table : std::string_view(custom);
}

std::string TNotation::PieceLetter(std::int32_t piece) const { return std::string(pieceLetterView(piece)); }

void TNotation::SetPieceLetters(const std::string& king, const std::string& queen, const std::string& rook,
                                const std::string& bishop, const std::string& knight, const std::string& pawn) {
    // Letters are kept upper-cased. customLettersActive_ stays false when all six are empty, so
    // pieceLetterView skips them.
    customLetters_ = {"", pawn, rook, bishop, knight, queen, king};
    customLettersActive_ = false;
    for (std::string& letter : customLetters_) {
        for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        customLettersActive_ = customLettersActive_ || !letter.empty();
    }
    Relayout();
}

std::string TNotation::MoveToSan(const TZug& zug) {
    std::string text;
    AppendSan(zug, text);
    return text;
}

// Reads CurrentBoard before the move is made on it. Castling kinds 1 and 3 give "O-O"; any other
// nonzero kind gives "O-O-O".
void TNotation::AppendSan(const TZug& zug, std::string& text) {
    if (zug.CastlingKind != 0) {
        text += (zug.CastlingKind == 1 || zug.CastlingKind == 3) ? "O-O" : "O-O-O";
    } else {
        const std::int32_t piece = std::abs(CurrentBoard[zug.FromSquare]);
        const bool capture = CurrentBoard[zug.ToSquare] != Empty || zug.EnPassantVictim != 0;
        // A pawn capture names its from-file instead of a letter. For example, a pawn on e4 taking
        // on d5 gives "e", "x", "d5", which is "exd5".
        if ((piece == Pawn && CurrentBoard[zug.ToSquare] != Empty) || zug.EnPassantVictim != 0)
            text += fileLetter(zug.FromSquare);
        else if (piece != Empty)
            text += pieceLetterView(piece);
        if (zug.NodeMarks & ShowFromFile) text += fileLetter(zug.FromSquare);
        if (zug.NodeMarks & ShowFromRank) text += rankDigit(zug.FromSquare);
        if (capture) text += 'x';
        const char square[] = {fileLetter(zug.ToSquare), rankDigit(zug.ToSquare)};
        text.append(square, 2);
        if (zug.PromotionPiece != 0) {
            text += '=';
            text += pieceLetterView(std::abs(zug.PromotionPiece));
        }
    }
    if (zug.NodeMarks & CheckMark) text += '+';
    if (zug.NodeMarks & MateMark) text += '#';
    text += MoveGlyphText(zug.MoveNag);
    // A position NAG whose table entry is zero writes nothing.
    const TGlyphTable& glyphs = ExportMode ? DefaultGlyphTable() : DisplayGlyphs;
    if (zug.PositionNag != 0 && glyphs[zug.PositionNag] != 0) text += static_cast<char>(glyphs[zug.PositionNag]);
    // An empty from-square on a non-castling move means the record does not fit the board. This is
    // reported once, until appendLine clears ErrorReported.
    if (zug.CastlingKind == 0 && CurrentBoard[zug.FromSquare] == Empty && !ErrorReported) {
        ErrorReported = true;
        fireError(Traduccion.ErrorAlLeerMovimientos);
    }
}

// Clears the copy's marks and NAGs so that MarkMoveOn derives fresh ones from the boards before
// and after MakeZug. Only those marks are merged into the node; its NAGs stay.
void TNotation::MarkInsertedMove(TBaum& node) {
    CurrentZug = node.Zug;
    CurrentZug.NodeMarks = CurrentZug.MoveNag = 0;
    CurrentZug.PositionNag = CurrentZug.ExtraNag = 0;
    const TSchachbrett before = CurrentBoard;
    MakeZug();
    TZug marked = CurrentZug;
    MarkMoveOn(before, CurrentBoard, marked, false);
    node.Zug.NodeMarks |= marked.NodeMarks;
}
