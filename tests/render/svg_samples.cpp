// Writes the SVG picture of each test board to DIR/NAME.svg and, beside it,
// DIR/NAME.json with what the picture must hold, for check_svg.py to compare.
// Usage: svg_samples DIR
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "cases.h"
#include "render/render.h"

using namespace akari;
using namespace akari::testing;

namespace {

std::string expectations(const Case& k) {
  const Grid& g = k.grid;
  const RenderOptions& o = k.options;
  std::map<std::string, int> count{{"wall", 0},    {"number", 0},   {"lit", 0},
                                   {"lit-dot", 0}, {"no-light", 0}, {"undetermined", 0},
                                   {"broken", 0},  {"step", 0},     {"because", 0}};
  std::string lights;
  for (std::int32_t r = 1; r <= g.height; ++r)
    for (std::int32_t c = 1; c <= g.width; ++c) {
      const std::int32_t i = g.at(r, c);
      const CellCode code = g.cells[static_cast<std::size_t>(i)];
      const bool question = code >= LIGHT && contains(o.undetermined, i);
      count["wall"] += code <= WALL;
      count["number"] += code <= CLUE_4;
      count["lit"] += code == LIGHT || code == LIT;
      count["lit-dot"] += code == LIT && !question;
      count["no-light"] += code == NO_LIGHT && !question;
      count["undetermined"] += question;
      count["broken"] += contains(o.broken, i);
      count["step"] += contains(o.step, i);
      count["because"] += contains(o.because, i);
      if (code == LIGHT && !question)
        lights +=
            (lights.empty() ? "[" : ", [") + std::to_string(r) + ", " + std::to_string(c) + "]";
    }
  std::string json = "{\"width\": " + std::to_string(g.width) +
                     ", \"height\": " + std::to_string(g.height) +
                     ", \"labels\": " + (o.labels ? "true" : "false") + ", \"lights\": [" + lights +
                     "], \"count\": {";
  bool first = true;
  for (const auto& [name, n] : count) {
    json += (first ? "\"" : ", \"") + name + "\": " + std::to_string(n);
    first = false;
  }
  return json + "}}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: svg_samples DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const Case& k : cases()) {
    std::ofstream(dir + "/" + k.name + ".svg")
        << render_svg(k.grid.width, k.grid.height, k.grid.cells, k.options);
    std::ofstream(dir + "/" + k.name + ".json") << expectations(k);
  }
  return 0;
}
