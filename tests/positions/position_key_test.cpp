// When two positions are the same position: transpositions meet, castling rights and an
// en-passant square that a pawn can use keep positions apart, one no pawn can use does not.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "positions/build/position_text.h"
#include "positions/key/move_code.h"
#include "positions/key/position_key.h"

namespace {

using namespace positions;

TPositionKey KeyOf(const std::string& fen, const std::string& moves) {
    auto position = PositionFromText(fen, moves);
    EXPECT_TRUE(std::holds_alternative<TBoardPosition>(position)) << fen << " / " << moves;
    const auto& p = std::get<TBoardPosition>(position);
    return PositionKey(p.board, p.state);
}

struct TSameOrNot {
    const char* what;
    std::string fenA, movesA, fenB, movesB;
    bool same;
};

TEST(PositionKey, SameOrDifferentPositions) {
    const std::string start;
    const TSameOrNot cases[] = {
        {"move orders that transpose", start, "e4 e5 Nf3 Nc6", start, "Nf3 Nc6 e4 e5", true},
        {"Queen's Gambit by two roads", start, "d4 Nf6 c4 e6 Nf3", start, "Nf3 Nf6 c4 e6 d4", true},
        {"the side to move", start, "Nf3 Nf6 Ng1 Ng8", start, "Nf3", false},
        {"knights back home keep the rights", start, "Nf3 Nf6 Ng1 Ng8", start, "", true},
        {"a rook that went and came back lost a right", start, "Nf3 Nf6 Rg1 Rg8 Rh1 Rh8 Ng1 Ng8", start, "", false},
        {"a king that went and came back lost both", start, "e4 e5 Ke2 Ke7 Ke1 Ke8", start, "e4 e5 Nf3 Nf6 Ng1 Ng8", false},
        {"an en-passant square no pawn can use", start, "e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "", true},
        {"an en-passant square a pawn can use", start, "e4 Nf6 e5 d5",
         "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", "", false},
        {"the same, a move later, with the chance gone", start, "e4 Nf6 e5 d5 Nc3 Ng8 Nb1 Nf6",
         "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", "", true},
        {"a pawn free to take en passant", "3k4/8/8/8/3p4/8/2P5/4R2K w - - 0 1", "c4",
         "3k4/8/8/8/2Pp4/8/8/4R2K b - - 0 1", "", false},
        {"a pinned pawn cannot take en passant", "3k4/8/8/8/3p4/8/2P5/3R3K w - - 0 1", "c4",
         "3k4/8/8/8/2Pp4/8/8/3R3K b - - 0 1", "", true},
    };
    for (const TSameOrNot& c : cases) {
        EXPECT_EQ(KeyOf(c.fenA, c.movesA) == KeyOf(c.fenB, c.movesB), c.same) << c.what;
    }
}

TEST(PositionKey, LooserKeysIgnoreWhatTheyShould) {
    const auto position = [](const std::string& moves) { return std::get<TBoardPosition>(PositionFromText("", moves)); };
    const TBoardPosition a = position("e4 e5 Nf3 Nc6"), b = position("e4 e5 Bc4 Bc5"), c = position("d4 d5");
    EXPECT_EQ(MaterialKey(a.board), MaterialKey(b.board));
    EXPECT_EQ(PawnKey(a.board), PawnKey(b.board));
    EXPECT_NE(PawnKey(a.board), PawnKey(c.board));
    EXPECT_EQ(MaterialKey(a.board), MaterialKey(c.board));
    EXPECT_NE(MaterialKey(a.board), MaterialKey(position("e4 d5 exd5").board));
}

TEST(MoveCode, KeepsWhatTheBoardNeeds) {
    TZug promotion;
    promotion.FromSquare = 87, promotion.ToSquare = 98, promotion.PromotionPiece = -Knight;
    TZug chess960 = {};
    chess960.FromSquare = 22, chess960.ToSquare = 21, chess960.CastlingKind = 4;
    const TDecodedMove p = DecodeMove(EncodeMove(promotion));
    EXPECT_EQ(p.from, 87);
    EXPECT_EQ(p.to, 98);
    EXPECT_EQ(p.promotion, Knight);
    const TDecodedMove castle = DecodeMove(EncodeMove(chess960));
    EXPECT_EQ(castle.castling, 2);
    EXPECT_EQ(castle.to, 23);  // the king's square after a queen-side castling
    EXPECT_EQ(DecodeMove(NoMove).from, 0);
}

}  // namespace
