// Whole runs of the program over a heap that refuses boards: for every
// allocation k of an unconstrained run, one run with only the k-th refused
// and one with the k-th and every later allocation refused.
//
// A run asks for its blocks in a fixed order: the input board (the reader),
// the result board (the driver), the engine's arrays, the lookahead's marks,
// then the search's (room for conflict analysis and learned clauses). What a
// refusal must lead to:
//   the input or the result board  status 1 and no output at all;
//   the lookahead's marks          the lookahead tries every guess instead,
//                                  and the output is the unconstrained one;
//   the engine's arrays, or any    status 1: the puzzle is drawn, but
//   block of the search            neither a solution nor the note that
//                                  there is none follows; without the
//                                  engine nothing else is tried;
// and every block taken is released, whatever happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "failing_heap.h"
#include "support/sjis.h"

namespace akari {
namespace {

using testing::heap_counts;
using testing::reset_heap;

const std::string kAfterHeading = testing::sjis::kAfter + "\n";
const std::string kTimePrefix = testing::sjis::kTime;

struct Captured {
  int status = -1;
  std::string out;
};

// run_program on `path` with standard output caught in a temporary file.
Captured run_captured(const std::string& path) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  std::FILE* capture = std::tmpfile();
  dup2(fileno(capture), STDOUT_FILENO);
  std::string arg = path;
  char name[] = "akari";
  char* argv[] = {name, arg.data(), nullptr};
  Captured run;
  run.status = run_program(2, argv);
  std::fflush(stdout);
  std::clearerr(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::rewind(capture);
  for (int ch = std::getc(capture); ch != EOF; ch = std::getc(capture))
    run.out += static_cast<char>(ch);
  std::fclose(capture);
  return run;
}

// A finished run's output in its parts: the puzzle's drawing with its
// heading, and what stands between "解答後:\n" and the timing line.
struct Output {
  std::string before;
  std::string after;  // the could-not-solve note, or the drawing of the solution
};

Output split(const std::string& out) {
  Output o;
  const std::size_t heading = out.find(kAfterHeading);
  const std::size_t timing = out.rfind(kTimePrefix);
  EXPECT_NE(heading, std::string::npos) << "no heading before the result";
  EXPECT_NE(timing, std::string::npos) << "no timing line";
  EXPECT_GE(out.size(), 3u);
  EXPECT_EQ(out.substr(out.size() - 3), "[s]");
  if (heading == std::string::npos || timing == std::string::npos || timing < heading) return o;
  o.before = out.substr(0, heading);
  const std::size_t from = heading + kAfterHeading.size();
  o.after = out.substr(from, timing - from);
  return o;
}

std::string source(const std::string& name) { return std::string(AKARI_SOURCE_DIR) + "/" + name; }

// A puzzle file of the repository, named in the test by its file name
// without the extension.
struct Sample {
  const char* path;

  std::string label() const {
    std::string name = path;
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& ch : name)
      if (ch == '-') ch = '_';
    return name;
  }
  friend void PrintTo(const Sample& s, std::ostream* os) { *os << s.label(); }
};

class RefusedBoard : public ::testing::TestWithParam<Sample> {};

TEST_P(RefusedBoard, EndsAsPromised) {
  const std::string path = source(GetParam().path);
  // The two boards, the engine's block and the lookahead's marks; the search
  // goes on from the engine and asks for memory only to learn clauses.
  constexpr int kEngineBlock = 3;
  constexpr int kFirstSearchBlock = 5;

  reset_heap();
  const Captured baseline = run_captured(path);
  const int total = heap_counts().attempts;
  const bool search_allocates = total >= kFirstSearchBlock;
  ASSERT_EQ(baseline.status, 0);
  ASSERT_EQ(heap_counts().releases, heap_counts().allocations);
  const Output expected = split(baseline.out);

  for (int k = 1; k <= total; ++k) {
    for (const bool exhausted : {false, true}) {
      SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total) +
                   (exhausted ? " and every later one" : " alone") + " refused");
      reset_heap(k, exhausted ? (1 << 30) : 1);
      const Captured run = run_captured(path);
      const testing::HeapCounts counts = heap_counts();
      EXPECT_EQ(counts.releases, counts.allocations);

      if (k <= 2) {  // the input board or the result board
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        continue;
      }
      if (k == kEngineBlock || k >= kFirstSearchBlock || (exhausted && search_allocates)) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, expected.before);
        continue;
      }
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(split(run.out).after, expected.after)
          << "a refusal in the lookahead changed the answer";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, RefusedBoard,
                         ::testing::Values(Sample{"tests/app/data/one-cell.txt"},
                                           Sample{"tests/app/data/no-solution.txt"},
                                           Sample{"examples/tiny-3x3.txt"},
                                           Sample{"examples/no-solution-3x3.txt"},
                                           Sample{"examples/several-solutions-5x5.txt"},
                                           Sample{"examples/classic-10x10.txt"},
                                           Sample{"tests/app/data/backtracking-6x6.txt"}),
                         [](const auto& info) { return info.param.label(); });

}  // namespace
}  // namespace akari
