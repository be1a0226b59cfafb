// The ten cell codes. A puzzle holds walls (0-5) and open cells (9); the
// solver's working codes 6-8 mark a light, a lit cell without a light, and
// an unlit cell that must hold none. Their order carries meaning: every
// test classifies a code by one threshold (<= 4 numbered wall, <= 5 wall,
// >= 6 open).
#pragma once

#include <cstdint>

namespace akari {

using CellCode = std::int32_t;

inline constexpr CellCode CLUE_0 = 0;
inline constexpr CellCode CLUE_1 = 1;
inline constexpr CellCode CLUE_2 = 2;
inline constexpr CellCode CLUE_3 = 3;
inline constexpr CellCode CLUE_4 = 4;
inline constexpr CellCode WALL = 5;
inline constexpr CellCode LIGHT = 6;
inline constexpr CellCode LIT = 7;
inline constexpr CellCode NO_LIGHT = 8;
inline constexpr CellCode UNDECIDED = 9;

}  // namespace akari
