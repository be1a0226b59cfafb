// solve_any INPUT: reads a puzzle in any notation (a puzz.link URL, a puzzle
// file, a pzprv3 file or a text grid, or - for standard input) through the
// akari library, and prints its analysis, the tier of its easiest path of
// reasoning, the first step a player could take, and its solution as a text
// grid.
#include <akari/analyse.h>
#include <akari/explain.h>
#include <akari/hint.h>
#include <akari/notation.h>
#include <akari/solve.h>
#include <akari/version.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: solve_any INPUT\n");
    return 2;
  }
  const akari::ReadResult read = akari::read_source(argv[1]);
  if (!read.puzzle) {
    std::fprintf(stderr, "solve_any: %s\n", akari::format_error(argv[1], read.error).c_str());
    return 1;
  }
  const akari::Puzzle& puzzle = *read.puzzle;

  akari::Analysis analysis;
  if (!akari::analyse(puzzle, 2, analysis)) {
    std::fprintf(stderr, "solve_any: not enough memory\n");
    return 1;
  }
  akari::Explanation steps;
  if (!akari::explain_puzzle(puzzle, steps)) {
    std::fprintf(stderr, "solve_any: not enough memory\n");
    return 1;
  }
  std::printf("akari %s: %dx%d, %s solution(s), level %s, tier %d in %zu steps (%s)\n",
              akari::kVersion, puzzle.width, puzzle.height,
              analysis.exact ? std::to_string(analysis.solutions).c_str() : "several",
              akari::level_name(analysis.level), steps.tier, steps.steps.size(), steps.end.c_str());

  // Marks in the input are the player's: the step is taken from them.
  akari::hint::Assessment position;
  if (!akari::hint::assess(puzzle, {.mistakes = false, .steps = false}, position)) {
    std::fprintf(stderr, "solve_any: not enough memory\n");
    return 1;
  }
  if (position.next) std::printf("first step: %s\n", position.next->text.c_str());

  akari::Puzzle solution;
  switch (akari::solve(puzzle, solution)) {
    case akari::Outcome::kSolved:
      std::fputs(akari::format_text_grid(solution).c_str(), stdout);
      return 0;
    case akari::Outcome::kNoSolution:
      std::puts("no solution");
      return 0;
    case akari::Outcome::kOutOfMemory:
      break;
  }
  std::fprintf(stderr, "solve_any: not enough memory\n");
  return 1;
}
