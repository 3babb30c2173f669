#pragma once
// The reduced copies of a game the notation menu puts on the clipboard, made in a work
// notation of their own (English move letters) so the shown game stays as it is.

#include <string>

// The game's PGN text read into a work notation, its comments and/or variations deleted
// there, and written back as PGN.
std::string ReducedCopy(const std::string& pgn, bool withoutComments, bool withoutVariations);

// The seven tag lines (Event, Site, Date, Round, White, Black, Result), with SetUp and
// FEN for a game that starts from a set-up position, then a line holding one blank and
// the game's moves as PGN. The date is written in PGN form ("1985.??.??") and a missing
// round as 0; lines end with CR LF.
std::string SevenTagCopy(const std::string& pgn);
