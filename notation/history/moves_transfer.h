#pragma once
// A game given the moves of another: what "change this game" does with a pasted game.
// The game keeps its tags (and so its place and name in the file); its start position
// and moves become the other game's.

#include <string>
#include <string_view>

// Both texts as the PGN writer writes them. The result: game's tag lines but FEN, SetUp
// and PlyCount, other's FEN and SetUp lines, an empty line and other's movetext, with
// game's line ends.
std::string GameWithMovesOf(std::string_view game, std::string_view other);
