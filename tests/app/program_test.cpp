// End-to-end runs of the akari program: exact output bytes and exit status.
//
// The program under test is the one built here, unless AKARI_PROGRAM names
// another (AKARI_RUNNER words go in front, e.g. "wine"; AKARI_LINE_END=crlf
// expects CR LF line ends, as a Windows build writes them).
#include <gtest/gtest.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/bad_inputs.h"
#include "support/run.h"
#include "support/sjis.h"

namespace akari {
namespace {

namespace fs = std::filesystem;
using testing::Output;
using testing::read_file;
using testing::run_command;
using testing::RunOptions;
using testing::RunResult;

std::string program() {
  const char* p = std::getenv("AKARI_PROGRAM");
  return p != nullptr ? p : AKARI_PROGRAM_PATH;
}

bool crlf() {
  const char* e = std::getenv("AKARI_LINE_END");
  return e != nullptr && std::string(e) == "crlf";
}

RunResult run(const std::vector<std::string>& args, RunOptions options = {}) {
  std::vector<std::string> argv{program()};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::vector<std::string> runner = testing::words_from_env("AKARI_RUNNER");
  options.prefix.insert(options.prefix.end(), runner.begin(), runner.end());
  return run_command(argv, options);
}

std::string example(const std::string& name) {
  return std::string(AKARI_SOURCE_DIR) + "/examples/" + name;
}

std::string fixture(const std::string& name) {
  return std::string(AKARI_SOURCE_DIR) + "/tests/app/data/" + name;
}

// A puzzle file written for one test, removed again when it goes.
class TempPuzzle {
 public:
  TempPuzzle(const std::string& name, const std::string& content)
      : path_(fs::temp_directory_path() / ("akari-" + std::to_string(getpid()) + "-" + name)) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempPuzzle() { fs::remove(path_); }
  TempPuzzle(const TempPuzzle&) = delete;
  TempPuzzle& operator=(const TempPuzzle&) = delete;
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

// The program's Shift-JIS output as UTF-8, line ends as they are.
std::string cp932_to_utf8(const std::string& in) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(in.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char* dst = out.data();
  std::size_t dst_left = out.size();
  const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
  EXPECT_NE(rc, static_cast<std::size_t>(-1)) << "not valid CP932";
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

// Expected text (UTF-8, "\n" line ends) in the form this build writes it.
std::string with_line_ends(std::string text) {
  if (!crlf()) return text;
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// Replaces the number of the timing line, which must end the output, by
// "<time>" after checking its form.
std::string mask_time(const std::string& utf8) {
  static const std::regex timing(
      "演算時間:(0|[0-9]+(\\.[0-9]+)?|[0-9](\\.[0-9]+)?e[-+][0-9]{3,})\\[s\\]$");
  std::smatch m;
  if (!std::regex_search(utf8, m, timing)) {
    ADD_FAILURE() << "no timing line at the end of: " << utf8;
    return utf8;
  }
  return utf8.substr(0, static_cast<std::size_t>(m.position(0))) + "演算時間:<time>[s]";
}

TEST(Program, OneCellPuzzle) {
  const RunResult r = run({fixture("one-cell.txt")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(mask_time(cp932_to_utf8(r.out)), with_line_ends("解答前:\n"
                                                            "┌─┐\n"
                                                            "│　│\n"
                                                            "└─┘\n"
                                                            "解答後:\n"
                                                            "┌─┐\n"
                                                            "│○│\n"
                                                            "└─┘\n"
                                                            "演算時間:<time>[s]"));
}

TEST(Program, ExactShiftJisBytes) {
  const RunResult r = run({fixture("no-solution.txt")});
  EXPECT_EQ(r.status, 0);
  const std::string nl = crlf() ? "\r\n" : "\n";
  using namespace testing::sjis;
  const std::string horizontal = kHorizontal + kHorizontal + kHorizontal;
  const std::string expected = kBefore + nl +                            // 解答前:
                               kTopLeft + horizontal + kTopRight + nl +  // ┌───┐
                               kVertical + kGlyph[0] + kGlyph[9] + kGlyph[0] + kVertical +
                               nl +                                            // │０　０│
                               kBottomLeft + horizontal + kBottomRight + nl +  // └───┘
                               kAfter + nl +                                   // 解答後:
                               kNotSolved + nl +  // ※解けませんでした。
                               kTime;             // 演算時間:
  ASSERT_GE(r.out.size(), expected.size());
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_EQ(r.out.substr(r.out.size() - 3), "[s]");
}

TEST(Program, FurtherArgumentsAreIgnored) {
  const RunResult r = run({fixture("one-cell.txt"), "--help", "x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(mask_time(cp932_to_utf8(r.out)),
            mask_time(cp932_to_utf8(run({fixture("one-cell.txt")}).out)));
}

TEST(Program, CrLfPuzzleFileReadsLikeLf) {
  const TempPuzzle lf("lf.txt", "3 2\n9 9 9\n9 1 5\n");
  const TempPuzzle crlf("crlf.txt", "3 2\r\n9 9 9\r\n9 1 5\r\n");
  const RunResult a = run({lf.path()});
  const RunResult b = run({crlf.path()});
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(mask_time(cp932_to_utf8(b.out)), mask_time(cp932_to_utf8(a.out)));
}

// Pairs of open cells, each pair walled off from all others. Neither the
// rules nor the lookahead can tell which cell of a pair takes the light, so
// the search decides once per pair and nests one level deeper each time: the
// 1024 pairs here need 1024 nested levels, within 1 MiB of stack (the
// Windows default).
TEST(Program, SearchNestsOncePerPairWithinOneMebibyteOfStack) {
  constexpr int kWidth = 64;  // a multiple of 4: rows of "9 9 5 5" or "5 5 9 9"
  constexpr int kHeight = 64;
  std::string puzzle = std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
  std::string given, solved;
  for (int r = 0; r < kHeight; ++r) {
    given += "│";
    solved += "│";
    for (int c = 0; c < kWidth; ++c) {
      const bool open = (c % 4 < 2) == (r % 2 == 0);
      const bool first = c % 2 == 0;
      puzzle += open ? "9 " : "5 ";
      given += open ? "　" : "■";
      solved += open ? (first ? "○" : "＋") : "■";
    }
    puzzle += "\n";
    given += "│\n";
    solved += "│\n";
  }
  std::string top = "┌", bottom = "└";
  for (int c = 0; c < kWidth; ++c) {
    top += "─";
    bottom += "─";
  }
  top += "┐\n";
  bottom += "┘\n";

  const TempPuzzle file("pairs.txt", puzzle);
  RunOptions options;
  options.prefix = {"sh", "-c", "ulimit -s 1024 && exec \"$@\"", "sh"};
  const RunResult r = run({file.path()}, options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(mask_time(cp932_to_utf8(r.out)),
            with_line_ends("解答前:\n" + top + given + bottom + "解答後:\n" + top + solved +
                           bottom + "演算時間:<time>[s]"));
}

struct FailCase {
  const char* name;
  std::vector<std::string> args;
};

TEST(Program, UnusableInputEndsWithStatusOneAndNoOutput) {
  const FailCase cases[] = {
      {"no argument", {}},
      {"missing file", {fixture("does-not-exist.txt")}},
      {"directory", {fixture("")}},
      {"path through a file", {fixture("one-cell.txt") + "/x"}},
      {"empty path", {""}},
      {"bad cell", {fixture("bad-cell.txt")}},
      {"too large", {fixture("too-large.txt")}},
  };
  for (const auto& k : cases) {
    const RunResult r = run(k.args);
    EXPECT_EQ(r.status, 1) << k.name;
    EXPECT_EQ(r.out, "") << k.name;
    EXPECT_EQ(r.err, "") << k.name;
  }
}

// Every puzzle in examples/ that has an expected output beside it
// (NAME.txt and NAME.expected, the latter in UTF-8 with the time masked).
TEST(Program, BundledExamples) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(example(""))) {
    const fs::path expected = entry.path();
    if (expected.extension() != ".expected") continue;
    fs::path puzzle = expected;
    puzzle.replace_extension(".txt");
    const RunResult r = run({puzzle.string()});
    EXPECT_EQ(r.status, 0) << puzzle;
    EXPECT_EQ(r.err, "") << puzzle;
    EXPECT_EQ(mask_time(cp932_to_utf8(r.out)), with_line_ends(read_file(expected.string())))
        << puzzle;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A width x height puzzle whose every cell holds `code`.
std::string uniform_puzzle(int width, int height, char code) {
  std::string text = std::to_string(width) + " " + std::to_string(height) + "\n";
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) text += {code, ' '};
    text += '\n';
  }
  return text;
}

// tests/app/bad_input/ holds one malformed puzzle file per defect, each named
// after its defect, and tests/puzzle/bad_inputs.tsv what the programs make
// of each: akari ends the run before any output, with the status the
// catalogue gives; the tools report the error it gives on one line, or
// read the file as a text grid.
class BadInputFile : public ::testing::TestWithParam<testing::BadInput> {};

TEST_P(BadInputFile, AkariStatus) {
  const RunResult r = run({GetParam().path(AKARI_SOURCE_DIR)});
  EXPECT_EQ(r.status, GetParam().akari_status);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST_P(BadInputFile, ToolsError) {
  const testing::BadInput& k = GetParam();
  const std::string path = k.path(AKARI_SOURCE_DIR);
  for (const std::string tool : {AKARI_CHECK_PATH, AKARI_EXPORT_PATH}) {
    const RunResult r = run_command({tool, path});
    const std::string name = tool.substr(tool.rfind('/') + 1);
    if (k.detected_error().empty()) {  // read as a text grid
      EXPECT_NE(r.status, 1) << name;
      EXPECT_EQ(r.err, "") << name;
      continue;
    }
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_EQ(r.err, name + ": " + path + ":" + k.detected_error() + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BadInputFile,
                         ::testing::ValuesIn(testing::bad_inputs(AKARI_SOURCE_DIR)),
                         [](const auto& info) { return testing::test_name(info.param); });

// After the last cell nothing is read, not even to see whether the word it
// ends is a number: "2 1 9 1e1" is the puzzle "2 1 9 1".
TEST(Program, NothingAfterTheLastCellIsRead) {
  const TempPuzzle plain("plain.txt", "2 1 9 1");
  const RunResult glued = run({fixture("text-glued-after-last-cell.txt")});
  EXPECT_EQ(glued.status, 0);
  EXPECT_EQ(glued.err, "");
  EXPECT_EQ(mask_time(cp932_to_utf8(glued.out)), mask_time(cp932_to_utf8(run({plain.path()}).out)));
}

TEST(Program, UnreadableFileEndsWithStatusOneAndNoOutput) {
  TempPuzzle readable("readable.txt", "1 1\n9\n");
  TempPuzzle unreadable("unreadable.txt", "1 1\n9\n");
  chmod(readable.path().c_str(), 0644);
  chmod(unreadable.path().c_str(), 0);
  RunOptions options;
  if (geteuid() == 0) {
    // Permissions do not stop root: run the program as nobody instead.
    options.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    if (run({readable.path()}, options).status != 0)
      GTEST_SKIP() << "running as root and the program cannot be run as nobody here";
  }
  const RunResult r = run({unreadable.path()}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// A write to standard output that fails must not end as a success, and the
// program still says nothing on standard error. The one-cell puzzle's output
// fits in the stream's buffer, so its writes fail only at the final flush;
// the 100 x 100 board of walls (solved at once, about 40 kB of drawing) makes
// writes fail while the run is still going.
TEST(Program, FailedWritesEndWithStatusOne) {
  const TempPuzzle walls("walls.txt", uniform_puzzle(100, 100, '5'));
  struct OutputCase {
    const char* name;
    Output output;
    bool ignore_sigpipe;
  };
  const OutputCase cases[] = {
      {"full device", Output::kDevFull, false},
      {"closed descriptor", Output::kClosed, false},
      {"broken pipe with SIGPIPE ignored", Output::kBrokenPipe, true},
  };
  for (const std::string& puzzle : {fixture("one-cell.txt"), walls.path()}) {
    for (const auto& k : cases) {
      RunOptions options;
      options.output = k.output;
      options.ignore_sigpipe = k.ignore_sigpipe;
      const RunResult r = run({puzzle}, options);
      EXPECT_EQ(r.status, 1) << k.name << ", " << puzzle;
      EXPECT_EQ(r.signal, 0) << k.name << ", " << puzzle;
      EXPECT_EQ(r.err, "") << k.name << ", " << puzzle;
    }
  }
}

// With SIGPIPE at its default action a broken pipe ends the program by that
// signal, as it ends any Unix filter in `akari puzzle | head -c 0`: not a
// success either.
TEST(Program, BrokenPipeEndsBySigpipe) {
  if (!testing::words_from_env("AKARI_RUNNER").empty())
    GTEST_SKIP() << "a runner such as Wine handles SIGPIPE its own way";
  RunOptions options;
  options.output = Output::kBrokenPipe;
  const RunResult r = run({fixture("one-cell.txt")}, options);
  EXPECT_EQ(r.signal, SIGPIPE);
  EXPECT_EQ(r.err, "");
}

// Runs the program on `file` under an address-space limit of `kilobytes`.
RunResult run_within(const std::string& file, int kilobytes) {
  RunOptions options;
  options.prefix = {"sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$@\"", "sh"};
  return run({file}, options);
}

bool address_space_limits_work() {
  return testing::words_from_env("AKARI_RUNNER").empty() &&
         read_file(program()).find("__asan_init") == std::string::npos;
}

// 1000x1000 boards under a 32 MB address-space limit: room for the program
// and its two boards (4 MB each), none for the solver's arrays (about 60
// bytes a cell). Out of memory is no answer: the puzzle is printed, then
// neither a solution nor the could-not-solve note, status 1. The open board
// once kept the program busy for hours, settling cells the plain way, on
// copies of the board, for a search that could not run; without the
// engine's memory it now stops at once.
TEST(Program, SolverOutOfMemoryEndsWithStatusOneAndNoAnswer) {
  if (!address_space_limits_work())
    GTEST_SKIP() << "a runner such as Wine, or AddressSanitizer, needs more address space";
  for (const char code : {'5', '9'}) {
    SCOPED_TRACE(code == '5' ? "plain walls" : "open cells");
    const TempPuzzle file("limited.txt", uniform_puzzle(1000, 1000, code));
    const RunResult r = run_within(file.path(), 32000);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    using namespace testing::sjis;
    EXPECT_EQ(r.out.substr(0, kBefore.size()), kBefore);
    EXPECT_EQ(r.out.find(kAfter), std::string::npos) << "an answer after running out of memory";
    EXPECT_EQ(r.out.find(kTime), std::string::npos);
    // The drawing of the puzzle is all there is.
    EXPECT_EQ(r.out.size(), kBefore.size() + 1 + 1002 * (2 * 1002 + 1));
  }
}

// The same open board with room for the engine: the answer of a run without
// a limit.
TEST(Program, SolverWithinAnAddressSpaceLimitAnswersAsWithout) {
  if (!address_space_limits_work())
    GTEST_SKIP() << "a runner such as Wine, or AddressSanitizer, needs more address space";
  const TempPuzzle file("open.txt", uniform_puzzle(1000, 1000, '9'));
  const RunResult limited = run_within(file.path(), 160000);
  EXPECT_EQ(limited.status, 0);
  EXPECT_EQ(limited.err, "");
  EXPECT_EQ(mask_time(cp932_to_utf8(limited.out)),
            mask_time(cp932_to_utf8(run({file.path()}).out)));
}

}  // namespace
}  // namespace akari
