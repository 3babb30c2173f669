#pragma once
// Groups the games that are one game: the same main line with the same players, or a
// main line that is the start of another's with the same players and the same whole
// date (a shorter copy). Games are added by their fingerprints; the shorter copies need a second look at
// the longer games' lines, ply by ply, which only the games of a few players pay for.

#include <cstdint>
#include <span>
#include <vector>

#include "classify/duplicates/game_fingerprint.h"

enum class TDuplicateKind { Same, ShorterCopy };

struct TDuplicateGroup {
    TDuplicateKind kind = TDuplicateKind::Same;
    // The game to keep first (the longest, then the one with most comments, then the
    // first), then the others in the order they were added.
    std::vector<std::size_t> games;
};

class TDuplicateGrouping {
public:
    // Games are numbered from 0 in the order they are added. A game that could not be read
    // is left out (its line might be cut short) but keeps its number.
    void Add(const TGameFingerprint& print, bool readable = true);
    std::size_t Count() const { return prints_.size(); }

    // The games whose line, ply by ply, may hold a shorter game of their players and date.
    std::vector<std::size_t> PrefixCandidates();
    // lineAtPly[k]: the game's line hash after k + 1 plies (LineAfter from LineStart).
    void CheckPrefixes(std::size_t game, std::span<const std::uint64_t> lineAtPly);

    std::vector<TDuplicateGroup> Groups();

private:
    struct TLineKey {
        std::uint64_t bucket, line;
        std::uint32_t plies;
        bool operator<(const TLineKey& other) const;
        bool operator==(const TLineKey&) const = default;
    };
    TLineKey KeyOf(std::size_t game) const;
    std::size_t Find(std::size_t game);
    void Join(std::size_t a, std::size_t b);
    void JoinSameLines();

    std::vector<TGameFingerprint> prints_;
    std::vector<bool> readable_;
    std::vector<std::size_t> parent_;
    // Of the buckets (players and date) that may hold a shorter copy: each distinct line
    // by its key, with a game of it, and whether it has been tied to a longer one.
    std::vector<std::pair<TLineKey, std::size_t>> shortLines_;
    std::vector<bool> shortLineTied_;
};
