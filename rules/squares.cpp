#include "rules/squares.h"

std::uint8_t SquareToIndex64(std::uint8_t square) {
    return static_cast<std::uint8_t>((square / 10 - 2) * 8 + (square % 10 - 1));
}

std::uint8_t Index64ToSquare(std::uint8_t index) {
    return static_cast<std::uint8_t>((index / 8) * 10 + (index % 8) + 21);
}

std::string SquareName(std::int32_t square) {
    if (square < SqA1 || square > SqH8) return {};
    const std::int32_t file = FileOf(square);
    const std::int32_t rank = RankOf(square);
    if (file < 0 || file > 7) return {};
    return {static_cast<char>('a' + file), static_cast<char>('1' + rank)};
}

std::int32_t SquareFromName(std::string_view name) {
    if (name.size() != 2) return 0;
    const char file = name[0];
    const char rank = name[1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return 0;
    return MakeSquare(file - 'a', rank - '1');
}

std::int32_t Percent(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return 0;
    return static_cast<std::int32_t>(part * 100 / whole);
}
