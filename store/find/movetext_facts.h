#pragma once
// What a search asks of a game's moves, read from its text without replaying them: the
// plies of the main line and whether it holds comments or variations.

#include <cstdint>
#include <string_view>

struct TMoveTextFacts {
    std::uint32_t plies = 0;  // moves of the main line (SAN tokens and null moves)
    bool comments = false;  // { } or ; comments anywhere
    bool variations = false;
};

// gameText is a whole game; its tag section is passed over.
TMoveTextFacts MoveTextFactsOf(std::string_view gameText);
