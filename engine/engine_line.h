#pragma once
// One line of an engine's analysis as the panel, the bar and the annotator use it: its
// rank among the lines (UCI MultiPV), depth, score from White's view and moves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_position.h"
#include "engine/engine_score.h"

struct TEngineLine {
    int Rank = 1;                    // 1 = the best line
    int Depth = 0;                   // 0 when the engine gave none
    TEngineScore Score;              // from White's view
    std::vector<std::string> Moves;  // coordinates, each legal in turn; empty for xboard lines
    std::string San;                 // numbered from the position's move, English letters
    std::uint64_t Serial = 0;        // the position's Serial
};

// An "info" line with a score and a principal variation; nothing for any other line, for
// a bound ("lowerbound", "upperbound": not the line's value) or when the first move is
// illegal. The moves stop at the first illegal one.
std::optional<TEngineLine> ReadUciInfo(std::string_view line, const TEnginePosition& position);

// An xboard "post" line ("depth score time nodes moves"); the moves are kept as the engine
// wrote them, numbered from the position's move.
std::optional<TEngineLine> ReadXboardPost(std::string_view line, const TEnginePosition& position);

// Keeps the latest line of each rank for one position; lines of other positions and
// ranks above the count asked for are turned away.
class TEngineLines {
public:
    // Forgets the lines: the position with serial is analysed now, with count lines.
    void Reset(std::uint64_t serial, int count);
    // False when line is for another position or rank.
    bool Take(const TEngineLine& line);
    const std::vector<TEngineLine>& Lines() const { return lines_; }  // by rank, no gaps
    const TEngineLine* Best() const { return lines_.empty() ? nullptr : &lines_.front(); }
    std::uint64_t Serial() const { return serial_; }

private:
    std::uint64_t serial_ = 0;
    int count_ = 1;
    std::vector<TEngineLine> lines_;
};
