#include "search/minimax.h"

#include <algorithm>
#include <cstdlib>

#include "search/attack.h"
#include "search/make_move.h"

namespace search {

namespace {

// What the repeat avoidance charges for the piece the best move moves.
constexpr std::array<std::int32_t, 7> RepeatPieceValue = {0, 100, 500, 350, 325, 900, 1000};
constexpr int RepeatCandidates = 80;

}  // namespace

TMiniMax::TMiniMax() : sb_(std::make_unique<TSearchBoard>()), legality_(std::make_unique<TSearchBoard>()) {}

TMiniMax::~TMiniMax() = default;

bool TMiniMax::begin() {
    std::lock_guard lock(flagsMutex_);
    if (running_) return false;
    running_ = true;
    stop_ = false;
    stopRequested_ = false;
    status_ = StatusBestMove;
    overflowReported_ = false;
    return true;
}

void TMiniMax::end() {
    std::lock_guard lock(flagsMutex_);
    stop_ = true;
    quiet_ = false;
    running_ = false;
}

void TMiniMax::Stop() {
    std::lock_guard lock(flagsMutex_);
    if (!running_) return;
    stopRequested_ = true;
    stop_ = true;
}

void TMiniMax::load(const TSchachbrett& board, const TZug& zug) {
    zug_ = zug;
    LoadPosition(*sb_, board, zug, FischerInfo);
}

void TMiniMax::Search(const TSchachbrett& board, const TZug& zug, int depth) {
    if (!begin()) return;
    lines_ = {"", ""};
    depth_ = std::max(depth, 1);
    load(board, zug);
    if (OnSchach && KingInCheck(*sb_, sb_->Side)) OnSchach(*this);
    runDriver(depth_);
    if (!stopRequested_) avoidRepeat();
    report();
    end();
}

double TMiniMax::LastValue() const {
    const std::size_t colon = lastFirstLine_.rfind(':');
    if (colon == std::string::npos) return 0.0;
    return std::strtod(lastFirstLine_.c_str() + colon + 1, nullptr);
}

// Does not play the same move again in the same position while ahead: the first other
// legal root move that does not cost too much replaces the best one.
void TMiniMax::avoidRepeat() {
    TSearchBoard& sb = *sb_;
    const int first = sb.StackStart[0];
    const int count = MoveCount(sb);
    if (count == 0) return;
    const double value = LastValue();
    const TMoveEntry best = sb.Stack[first];
    if (value >= 0.5 && haveLast_ && lastBoard_ == sb.Board && lastSide_ == sb.Side && lastBest_.SameMove(best)) {
        const std::int32_t moverValue = RepeatPieceValue[std::abs(sb.Board[best.From]) % 7];
        for (int i = 1; i < std::min(count, RepeatCandidates); ++i) {
            const TMoveEntry& other = sb.Stack[first + i];
            if (LeavesKingSafe(sb, other) && other.Score - moverValue + 100 * value > 0) {
                sb.Stack[first] = other;
                break;
            }
        }
    }
    haveLast_ = true;
    lastBoard_ = sb.Board;
    lastSide_ = sb.Side;
    lastBest_ = sb.Stack[first];
}

void TMiniMax::report() {
    if ((status_ == StatusMated || status_ == StatusStalemate) && !stopRequested_) {
        status_ = StatusBestMove;
        depth_ = 1;
        stop_ = false;
        runDriver(1);
    }
    TSearchBoard& sb = *sb_;
    if (MoveCount(sb) > 0)
        copyBestMove(sb.Stack[sb.StackStart[0]]);
    else if (status_ != StatusMated && status_ != StatusStalemate)
        status_ = StatusNoMove;
    lines_ = {"", ""};
    stop_ = true;
    if (stopRequested_)
        stopRequested_ = false;
    else if (OnStop)
        OnStop(*this, &zug_, status_);
}

// Plays the best move on the component's board and writes it, with the state after
// it, into the component's record.
void TMiniMax::copyBestMove(const TMoveEntry& move) {
    TSearchBoard& sb = *sb_;
    const std::int32_t side = sb.Side;
    MakeMove(sb, move);
    zug_.FromSquare = move.From;
    zug_.ToSquare = move.To;
    if (zug_.EnPassantSquare != 0 && move.Captured != 0) {
        zug_.EnPassantVictim = move.EnPassant;
        zug_.EnPassantSquare = 0;
    } else {
        zug_.EnPassantVictim = 0;
        zug_.EnPassantSquare = move.EnPassant;
    }
    zug_.CapturedPiece = -side * move.Captured;
    zug_.PromotionPiece = side * move.Promotion;
    zug_.CastlingKind = move.Castling;

    const bool fischer = FischerActive(sb);
    const TFischerInfo* info = sb.Fischer;
    const struct { std::uint8_t rights; std::int32_t square; } starts[] = {
        {CastleWhiteKing | CastleWhiteQueen, fischer ? info->WhiteKingSquare : SqE1},
        {CastleBlackKing | CastleBlackQueen, fischer ? info->BlackKingSquare : SqE8},
        {CastleWhiteKing, fischer ? info->WhiteRookKingSide : SqH1},
        {CastleWhiteQueen, fischer ? info->WhiteRookQueenSide : SqA1},
        {CastleBlackKing, fischer ? info->BlackRookKingSide : SqH8},
        {CastleBlackQueen, fischer ? info->BlackRookQueenSide : SqA8},
    };
    for (const auto& start : starts)
        if (start.square >= 0 && start.square < 120 && sb.Moved[start.square] != 0)
            zug_.CastlingRights &= static_cast<std::uint8_t>(~start.rights);
    if (status_ == StatusBestMove && KingInCheck(sb, sb.Side)) status_ = StatusGivesCheck;
    zug_.SideToMove = sb.Side;
}

}  // namespace search
