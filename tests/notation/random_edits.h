/*
 * Supplies the raw material for randomized editing tests. TestGames collects game texts.
 * LegalMoves lists fully recorded moves playable at the current board. AllNodes flattens the move
 * tree so a cursor can land anywhere, and RandomStep moves the cursor and performs one random edit
 * or move. MainLinePositions replays the main line and snapshots each board, so a test can compare
 * positions before and after an edit or its undo. All randomness comes from the caller's
 * std::mt19937, so a fixed seed repeats the same steps.
 */
#pragma once
// Random edits and moves played into real games, for the property tests of editing and
// of undo: the games, the moves legal at the cursor, and one random step.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "notation/game/notation.h"
#include "rules/apply_move.h"
#include "rules/movegen.h"
#include "rules/squares.h"
#include "tests/support/game_texts.h"

namespace random_edits {

namespace fs = std::filesystem;


// Takes up to 100 games of the sample file, then up to 4 from each .pgn file under the shared data
// directory. The error_code overload leaves the directory loop empty instead of throwing when the
// directory cannot be read.
inline std::vector<std::string> TestGames() {
    auto games = GameTextsOf(VELTRANO_FIXTURES "/../../data/sample.pgn", 100);
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(VELTRANO_SHARED_DATA, error))
        if (item.path().extension() == ".pgn") files.push_back(item.path());
    // Directory iteration order is unspecified, so sorting gives the same seed the same games each
    // run.
    std::sort(files.begin(), files.end());
    // A few games of every file keep the run short while covering many sources.
    for (const auto& file : files)
        for (auto& game : GameTextsOf(file.string(), 4)) games.push_back(std::move(game));
    return games;
}

// The moves legal on the notation's board, as the board control would record them.
inline std::vector<TZug> LegalMoves(const TNotation& n) {
    std::vector<TZug> moves;
    TSquareList targets;
    const TZug& status = n.CurrentZug;
    // Targets are generated for each piece of the side to move; a sign opposite to SideToMove
    // marks an opponent's piece. Each target is checked with IsLegalMoveAs and played on a copy of
    // the board, so the TZug carries everything ApplyMove records. Promotions are always to a
    // queen.
    for (int index = 0; index < 64; ++index) {
        const std::int32_t from = Index64ToSquare(static_cast<std::uint8_t>(index));
        const std::int32_t piece = n.CurrentBoard[from];
        if (piece == Empty || piece * status.SideToMove < 0) continue;
        switch (std::abs(piece)) {
            case Pawn: PawnMoves(from, status, n.CurrentBoard, &targets); break;
            case Rook: RookMoves(from, status.SideToMove, n.CurrentBoard, &targets); break;
            case Bishop: BishopMoves(from, status.SideToMove, n.CurrentBoard, &targets); break;
            case Knight: KnightMoves(from, status.SideToMove, n.CurrentBoard, &targets); break;
            case Queen: QueenMoves(from, status.SideToMove, n.CurrentBoard, &targets); break;
            default: KingMovesFischer(from, status, n.CurrentBoard, &n.FischerInfo, &targets); break;
        }
        for (const std::int32_t target : targets) {
            // Castling targets come back negated: the sign is stripped for the destination and
            // passed on as the castling reading.
            const bool castling = target < 0;
            TZug move = status;
            move.FromSquare = from;
            move.ToSquare = castling ? -target : target;
            if (!IsLegalMoveAs(n.CurrentBoard, move, &n.FischerInfo, castling)) continue;
            TSchachbrett board = n.CurrentBoard;
            TZug played = status;
            ApplyMove(board, played, from, move.ToSquare, Queen, &n.FischerInfo,
                      castling ? MoveReading::Castling : MoveReading::Ordinary);
            moves.push_back(played);
        }
    }
    return moves;
}

// Every node of the tree, for putting the cursor anywhere.
inline std::vector<PBaum> AllNodes(const TNotation& n) {
    // Depth-first with an explicit stack: each popped node is followed along Next, and the first
    // node of each of its variations is pushed for later, so any nesting depth is reached without
    // recursion.
    std::vector<PBaum> nodes, pending;
    if (n.RootLine != nullptr && n.RootLine->First != nullptr) pending.push_back(n.RootLine->First);
    while (!pending.empty()) {
        PBaum node = pending.back();
        pending.pop_back();
        for (; node != nullptr; node = node->Next) {
            nodes.push_back(node);
            for (PMoveLine line = node->Variations; line != nullptr; line = line->NextLine)
                if (line->First != nullptr) pending.push_back(line->First);
        }
    }
    return nodes;
}

// Leaves the cursor at the main line's end. It first puts the cursor at the start with a null
// CurrentNode and Relayout, then steps through each node. It stores CurrentBoard's raw bytes, so
// positions compare equal only when those bytes match.
inline std::vector<std::string> MainLinePositions(TNotation& n) {
    std::vector<std::string> positions;
    n.CurrentNode = nullptr;
    n.Relayout();
    if (n.RootLine != nullptr)
        for (PBaum node = n.RootLine->First; node != nullptr; node = node->Next) {
            n.StepForward(node);
            positions.emplace_back(reinterpret_cast<const char*>(n.CurrentBoard.data()), sizeof(n.CurrentBoard));
        }
    return positions;
}

// Returns what it did, for the failure message.
inline std::string RandomStep(TNotation& n, std::mt19937& random) {
    const auto nodes = AllNodes(n);
    // One step in eight, and every step on an empty tree, puts the cursor at the start.
    n.CurrentNode = nodes.empty() || random() % 8 == 0 ? nullptr : nodes[random() % nodes.size()];
    n.Relayout();
    static const TInsertChoice choices[] = {TInsertChoice::NewVariation, TInsertChoice::Overwrite,
                                            TInsertChoice::Replace, TInsertChoice::Cancel};
    const TInsertChoice choice = choices[random() % 4];
    // Whatever the notation asks while this step runs, it gets this one answer.
    n.OnInsertChoice = [choice](const std::vector<std::string>&) { return choice; };
    const std::string at = n.CurrentNode ? "at " + MoveCoordinates(n.CurrentNode->Zug) + ": " : "at the start: ";
    // Cases 0 to 6 each come up one time in ten; the other three tenths add a random legal move,
    // which is what grows the tree.
    switch (random() % 10) {
        case 0: return at + (n.CutMoves(random() % 2 == 0) ? "cut" : "no cut");
        case 1: return at + (n.PromoteVariation() ? "promote" : "no promote");
        case 2: return at + (n.DeleteVariation() ? "delete variation" : "no delete");
        case 3: n.SetComment(random() % 2 ? "a {braced}\r\nline" : ""); return at + "comment";
        case 4: n.SetMoveGlyph(random() % 2 ? "!?" : "??"); return at + "glyph";
        case 5: n.SetPositionNag(static_cast<std::uint8_t>(random() % 2 ? 14 : 140)); return at + "code";
        // Three times in four this clears all comments, otherwise all variations.
        case 6: random() % 4 == 0 ? n.DeleteAllVariations() : n.DeleteAllComments(); return at + "delete all";
        default: {
            const auto moves = LegalMoves(n);
            if (moves.empty()) return at + "no move";
            const TZug move = moves[random() % moves.size()];
            const bool added = n.AddMove(move);
            // The choice is shown as its integer value, so a failing seed tells which answer the
            // add got.
            return at + "add " + MoveCoordinates(move) + " " + std::to_string(int(choice)) + (added ? "" : " refused");
        }
    }
}

}  // namespace random_edits
