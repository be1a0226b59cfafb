// libFuzzer target: arbitrary bytes as a text grid, and through the
// detection of notations, which must read a grid wherever the grid reader
// does and akari's reader does not. Every grid read is drawn as akari-export
// draws it, marks included: the text picture in lines of printable ASCII of
// one width, the SVG picture with one light element a light.
#include <cstdint>
#include <string>
#include <string_view>

#include "export/formats.h"
#include "notation_check.h"

using akari::Notation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = [](std::string_view t) { return akari::read_text(t, Notation::kTextGrid); };
  const akari::ReadResult grid = read(text);
  akari::fuzz::check_reading(grid, Notation::kTextGrid, read, akari::format_text_grid);

  const akari::ReadResult detected = akari::read_text(text);
  if (detected.puzzle) akari::fuzz::check_model(*detected.puzzle);
  if (grid.puzzle && !akari::read_text(text, Notation::kPuzzleFile).puzzle) {
    akari::fuzz::check(detected.notation == Notation::kTextGrid && detected.puzzle == grid.puzzle,
                       "a grid the detection does not read as that grid");
  }
  if (grid.puzzle) {
    using akari::exporting::Format;
    const std::string text = akari::exporting::write_as(Format::kText, *grid.puzzle);
    akari::fuzz::check(!text.empty() && text.back() == '\n', "a text picture without its line end");
    const std::size_t width = text.find('\n');
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      akari::fuzz::check(end - start == width, "text picture lines of several widths");
      for (std::size_t i = start; i < end; ++i)
        akari::fuzz::check(text[i] >= 0x20 && text[i] < 0x7F,
                           "a text picture beyond printable ASCII");
      start = end + 1;
    }
    std::size_t lights = 0;
    for (const akari::CellCode code : akari::exporting::picture_cells(*grid.puzzle))
      lights += code == akari::LIGHT ? 1 : 0;
    const std::string svg = akari::exporting::write_as(Format::kSvg, *grid.puzzle);
    std::size_t drawn = 0;
    for (std::size_t at = svg.find("class=\"light\""); at != std::string::npos;
         at = svg.find("class=\"light\"", at + 1))
      ++drawn;
    akari::fuzz::check(drawn == lights, "an SVG picture without one element a light");
  }
  return 0;
}
