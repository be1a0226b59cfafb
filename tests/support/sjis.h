// The program's texts and glyphs in Shift-JIS (code page 932), as the tests
// expect them byte for byte. Written out here once, independently of the
// program's own tables.
#pragma once

#include <string>

namespace akari::testing::sjis {

inline const std::string kBefore = "\x89\xF0\x93\x9A\x91\x4F:";  // 解答前:
inline const std::string kAfter = "\x89\xF0\x93\x9A\x8C\xE3:";   // 解答後:
inline const std::string kNotSolved =                            // ※解けませんでした。
    "\x81\xA6\x89\xF0\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";
inline const std::string kTime = "\x89\x89\x8E\x5A\x8E\x9E\x8A\xD4:";  // 演算時間:

// The box round a board.
inline const std::string kTopLeft = "\x84\xA1";      // ┌
inline const std::string kTopRight = "\x84\xA2";     // ┐
inline const std::string kBottomLeft = "\x84\xA4";   // └
inline const std::string kBottomRight = "\x84\xA3";  // ┘
inline const std::string kHorizontal = "\x84\x9F";   // ─
inline const std::string kVertical = "\x84\xA0";     // │

// The glyph of each cell code, 0 to 9: ０ １ ２ ３ ４ ■ ○ ＋ × and the
// full-width space.
inline const std::string kGlyph[10] = {"\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53",
                                       "\x81\xA1", "\x81\x9B", "\x81\x7B", "\x81\x7E", "\x81\x40"};

}  // namespace akari::testing::sjis
