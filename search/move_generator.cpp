/*
 * Builds the pseudo-legal move list for the side to move at the current ply on the shared stack,
 * starting at StackStart[Ply], and scores each entry for ordering as it is appended. GenerateMoves
 * runs one Generator and then writes the list end into StackStart[Ply + 1]. That end bounds
 * MoveCount and the best-first scan of SelectMove, so a ply's list must be generated before moves
 * are selected from it. Captures, promotions, en-passant captures and castling are produced in
 * every call, other moves only when quiet is set. No move ever takes the king, and whether the
 * mover's own king is left attacked is not checked here.
 */
#include "search/move_generator.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include "search/attack.h"
#include "search/eval_tables.h"
#include "search/steps.h"

namespace search {

namespace {

// The queen comes first, so a scan that stops at the first matching entry of a promotion meets the
// queen promotion.
constexpr std::int32_t PromotionOrder[] = {Queen, Knight, Bishop, Rook};

// One ply's generation: where entries go and what they score.
class Generator {
public:
    // Appending starts at the current ply's StackStart, so the previous ply's generation, or
    // LoadPosition at ply 0, must already have set it.
    Generator(TSearchBoard& sb, bool quiet, const TOrderingHints& hints)
        : sb_(sb), quiet_(quiet), hints_(hints), side_(sb.Side), end_(sb.StackStart[sb.Ply]) {}

    void Run();
    int End() const { return end_; }

private:
    void pawnMoves(std::int32_t from);
    void pawnStep(std::int32_t from, std::int32_t to, std::int32_t captured);
    void enPassantCaptures();
    void pieceMoves(std::int32_t from, std::int32_t kind);
    void rays(std::int32_t from, std::int32_t kind, std::span<const std::int32_t> steps, bool slide);
    void castling();
    void standardCastling();
    void fischerCastling();
    bool fischerPathFree(std::int32_t king, std::int32_t rook, std::int32_t kingTo, std::int32_t rookTo) const;
    void add(TMoveEntry entry, std::int32_t moverKind);
    int score(const TMoveEntry& entry, std::int32_t moverKind) const;

    TSearchBoard& sb_;
    bool quiet_;
    const TOrderingHints& hints_;
    std::int32_t side_;
    int end_;
};

void Generator::Run() {
    sb_.Mobility[sb_.Ply + 1] = 0;
    for (int from = SqA1; from <= SqH8; ++from) {
        const std::int32_t piece = sb_.Board[from];
        if (piece == OffBoard || piece * side_ <= 0) continue;
        const std::int32_t kind = std::abs(piece);
        if (kind == Pawn)
            pawnMoves(from);
        else
            pieceMoves(from, kind);
    }
    enPassantCaptures();
    castling();
}

void Generator::pawnMoves(std::int32_t from) {
    const std::int32_t forward = 10 * side_;
    // Counts ranks from the mover's own back rank, which is 0; value 1 is the pawns' starting
    // rank, the only one allowed a double step.
    const std::int32_t relativeRank = side_ == White ? from / 10 - 2 : 9 - from / 10;
    if (sb_.Board[from + forward] == Empty) {
        pawnStep(from, from + forward, 0);
        if (quiet_ && relativeRank == 1 && sb_.Board[from + 2 * forward] == Empty)
            add({.From = from, .To = from + 2 * forward, .EnPassant = from + forward}, Pawn);
    }
    for (const std::int32_t diagonal : {forward - 1, forward + 1}) {
        const std::int32_t target = sb_.Board[from + diagonal];
        if (target != OffBoard && target * side_ < 0 && target != -side_ * King)
            pawnStep(from, from + diagonal, std::abs(target));
    }
}

// A pawn move onto `to`; onto the last rank it becomes the four promotions.
void Generator::pawnStep(std::int32_t from, std::int32_t to, std::int32_t captured) {
    const bool lastRank = to > SqH8 - 10 || to < SqA1 + 10;
    if (!lastRank) {
        // Non-promoting pushes and captures share this path; pushes are dropped unless quiet is
        // set, while the promotions below are kept in both modes.
        if (captured != 0 || quiet_) add({.From = from, .To = to, .Captured = captured}, Pawn);
        return;
    }
    for (const std::int32_t piece : PromotionOrder)
        add({.From = from, .To = to, .Captured = captured, .Promotion = piece}, Pawn);
}

void Generator::enPassantCaptures() {
    const std::int32_t square = sb_.EnPassant[sb_.Ply];
    if (square < SqA1 || square > SqH8 || sb_.Board[square] != Empty) return;
    // The pawn that double-stepped stands one row behind the passed square, seen from the mover.
    // Its square goes into EnPassant, which lets IsEnPassantCapture tell this capture from a
    // double step.
    const std::int32_t victim = square - 10 * side_;
    if (sb_.Board[victim] != -side_ * Pawn) return;
    for (const std::int32_t from : {victim - 1, victim + 1})
        if (sb_.Board[from] == side_ * Pawn)
            add({.From = from, .To = square, .Captured = Pawn, .EnPassant = victim}, Pawn);
}

void Generator::pieceMoves(std::int32_t from, std::int32_t kind) {
    switch (kind) {
        case Rook: rays(from, kind, RookSteps, true); break;
        case Bishop: rays(from, kind, BishopSteps, true); break;
        case Knight: rays(from, kind, KnightSteps, false); break;
        case Queen: rays(from, kind, QueenSteps, true); break;
        case King: rays(from, kind, QueenSteps, false); break;
        default: break;
    }
}

void Generator::rays(std::int32_t from, std::int32_t kind, std::span<const std::int32_t> steps, bool slide) {
    for (const std::int32_t step : steps) {
        for (std::int32_t to = from + step;; to += step) {
            const std::int32_t target = sb_.Board[to];
            if (target == Empty) {
                if (quiet_) {
                    add({.From = from, .To = to}, kind);
                    // Each direction either slides until the first non-empty cell or takes a
                    // single step (knight, king); the OffBoard border ends every ray. Only rooks
                    // and bishops feed the next ply's mobility, and only in quiet generation.
                    if (kind == Rook || kind == Bishop) sb_.Mobility[sb_.Ply + 1] += CentreValue(to);
                }
            } else {
                if (target != OffBoard && target * side_ < 0 && target != -side_ * King)
                    add({.From = from, .To = to, .Captured = std::abs(target)}, kind);
                break;
            }
            if (!slide) break;
        }
    }
}

void Generator::castling() {
    if (FischerActive(sb_))
        fischerCastling();
    else
        standardCastling();
}

void Generator::standardCastling() {
    const std::int32_t base = side_ == White ? 0 : 70;
    const std::int32_t king = SqE1 + base;
    if (sb_.Board[king] != side_ * King || sb_.Moved[king] != 0) return;
    const auto free = [&](std::int32_t square) { return sb_.Board[square + base] == Empty; };
    const auto safe = [&](std::int32_t square) { return !IsAttackedBy(sb_.Board, square + base, -side_); };
    const auto rookReady = [&](std::int32_t square) {
        return sb_.Board[square + base] == side_ * Rook && sb_.Moved[square + base] == 0;
    };
    // Short castling needs an unmarked rook on the h-file, empty f and g, and an unattacked e, f
    // and g, so castling out of check is excluded.
    if (rookReady(SqH1) && free(SqF1) && free(SqG1) && safe(SqE1) && safe(SqF1) && safe(SqG1))
        add({.From = king, .To = SqG1 + base, .Castling = 1}, King);
    // Long castling also needs b empty, but attacks are tested only on e, d and c, the squares the
    // king stands on or crosses.
    if (rookReady(SqA1) && free(SqB1) && free(SqC1) && free(SqD1) && safe(SqE1) && safe(SqD1) && safe(SqC1))
        add({.From = king, .To = SqC1 + base, .Castling = 2}, King);
}

void Generator::fischerCastling() {
    const TFischerInfo& info = *sb_.Fischer;
    const bool white = side_ == White;
    const std::int32_t base = white ? 0 : 70;
    const std::int32_t king = white ? info.WhiteKingSquare : info.BlackKingSquare;
    if (king < SqA1 || king > SqH8 || sb_.Board[king] != side_ * King || sb_.Moved[king] != 0) return;
    const struct { std::int32_t rook, kingTo, rookTo, kind; } wings[] = {
        {white ? info.WhiteRookKingSide : info.BlackRookKingSide, SqG1 + base, SqF1 + base, 3},
        {white ? info.WhiteRookQueenSide : info.BlackRookQueenSide, SqC1 + base, SqD1 + base, 4},
    };
    for (const auto& wing : wings) {
        if (wing.rook < SqA1 || wing.rook > SqH8) continue;
        // A rook on the other side of the king belongs to the other wing.
        if ((wing.kind == 3) != (wing.rook > king)) continue;
        if (sb_.Board[wing.rook] != side_ * Rook || sb_.Moved[wing.rook] != 0) continue;
        if (fischerPathFree(king, wing.rook, wing.kingTo, wing.rookTo))
            add({.From = king, .To = wing.kingTo, .Castling = wing.kind}, King);
    }
}

// Every square the king and the rook cross or land on is empty or holds one of the two,
// and no square the king stands on, crosses or reaches is attacked.
bool Generator::fischerPathFree(std::int32_t king, std::int32_t rook, std::int32_t kingTo,
                                std::int32_t rookTo) const {
    const auto span = [](std::int32_t a, std::int32_t b) { return std::pair{std::min(a, b), std::max(a, b)}; };
    // Example: king on b, queen-side rook on a, so the king spans b to c and the rook a to d; c
    // and d must be empty, and b and c unattacked.
    const auto [kingLow, kingHigh] = span(king, kingTo);
    const auto [rookLow, rookHigh] = span(rook, rookTo);
    const std::int32_t low = std::min(kingLow, rookLow);
    const std::int32_t high = std::max(kingHigh, rookHigh);
    for (std::int32_t square = low; square <= high; ++square) {
        const bool crossed = (square >= kingLow && square <= kingHigh) || (square >= rookLow && square <= rookHigh);
        if (crossed && square != king && square != rook && sb_.Board[square] != Empty) return false;
    }
    // Attacks are tested only on the king's span, start and target included; the rook's path may
    // be attacked.
    for (std::int32_t square = kingLow; square <= kingHigh; ++square)
        if (IsAttackedBy(sb_.Board, square, -side_)) return false;
    return true;
}

int Generator::score(const TMoveEntry& entry, std::int32_t moverKind) const {
    int value = 0;
    if (entry.IsEnPassantCapture()) {
        value = 100;
    } else if (entry.Captured != 0) {
        // Victim value minus an eighth of the mover's value, so cheap attackers rank first. Pawn
        // takes rook gives 500 - 12 = 488, queen takes pawn gives 100 - 112 = -12, and a king
        // capture gives the full victim value.
        value = PieceValue[entry.Captured] - PieceValue[moverKind] / 8;
        if (sb_.Ply >= 1 && entry.To == sb_.LastTo[sb_.Ply - 1]) value += 300;
    }
    // Only the first matching hint counts, in this order; SameMove compares squares and promotion
    // only.
    if (hints_.PrincipalVariation && entry.SameMove(*hints_.PrincipalVariation))
        value += 500;
    else if (hints_.Killer1 && entry.SameMove(*hints_.Killer1))
        value += 250;
    else if (hints_.Killer2 && entry.SameMove(*hints_.Killer2))
        value += 150;
    return value;
}

void Generator::add(TMoveEntry entry, std::int32_t moverKind) {
    entry.Score = score(entry, moverKind);
    // Once the stack is full, every further entry overwrites the single spare slot, end_ stays at
    // MoveStackSize, and Overflow stays set until the next LoadPosition.
    if (end_ >= MoveStackSize) {
        sb_.Overflow = true;
        sb_.Stack[MoveStackSize] = entry;  // the spare takes every further entry
        return;
    }
    sb_.Stack[end_++] = entry;
}

}  // namespace

bool GenerateMoves(TSearchBoard& sb, bool quiet, const TOrderingHints& hints) {
    Generator generator(sb, quiet, hints);
    generator.Run();
    sb.StackStart[sb.Ply + 1] = generator.End();
    // Overflow is not reset here, so after one overflow every later call returns false until a new
    // load.
    return !sb.Overflow;
}

int SelectMove(TSearchBoard& sb) {
    int best = -1;
    // The strict comparison keeps the earliest of equal scores; each call rescans the whole ply
    // list, skipping entries already marked used.
    for (int i = sb.StackStart[sb.Ply]; i < sb.StackStart[sb.Ply + 1]; ++i) {
        if (sb.Stack[i].Used) continue;
        if (best < 0 || sb.Stack[i].Score > sb.Stack[best].Score) best = i;
    }
    if (best >= 0) sb.Stack[best].Used = true;
    return best;
}

}  // namespace search
