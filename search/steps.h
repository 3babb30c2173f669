#pragma once
// Mailbox step tables, in the order they are tried.

#include <array>
#include <cstdint>

namespace search {

constexpr std::array<std::int32_t, 8> QueenSteps = {-9, -11, 9, 11, -1, 10, 1, -10};
constexpr std::array<std::int32_t, 4> RookSteps = {-1, 10, 1, -10};
constexpr std::array<std::int32_t, 4> BishopSteps = {-9, -11, 9, 11};
constexpr std::array<std::int32_t, 8> KnightSteps = {19, 21, 12, -8, -19, -21, -12, 8};

}  // namespace search
