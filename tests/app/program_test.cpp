// End-to-end runs of the akari program: exact output bytes and exit status.
//
// The program under test is the one built here, unless AKARI_PROGRAM names
// another (AKARI_RUNNER words go in front, e.g. "wine"; AKARI_LINE_END=crlf
// expects CR LF line ends, as a Windows build writes them).
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run.h"

namespace akari {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_command;
using testing::RunResult;

std::string program() {
  const char* p = std::getenv("AKARI_PROGRAM");
  return p != nullptr ? p : AKARI_PROGRAM_PATH;
}

bool crlf() {
  const char* e = std::getenv("AKARI_LINE_END");
  return e != nullptr && std::string(e) == "crlf";
}

RunResult run(const std::vector<std::string>& args) {
  std::vector<std::string> argv{program()};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_command(argv, testing::words_from_env("AKARI_RUNNER"));
}

std::string example(const std::string& name) {
  return std::string(AKARI_SOURCE_DIR) + "/examples/" + name;
}

std::string fixture(const std::string& name) {
  return std::string(AKARI_SOURCE_DIR) + "/tests/app/data/" + name;
}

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
  EXPECT_EQ(mask_time(cp932_to_utf8(r.out)), with_line_ends(
                                                 "解答前:\n"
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
  const std::string expected =
      "\x89\xF0\x93\x9A\x91\x4F:" + nl +                                   // 解答前:
      "\x84\xA1\x84\x9F\x84\x9F\x84\x9F\x84\xA2" + nl +                    // ┌───┐
      "\x84\xA0\x82\x4F\x81\x40\x82\x4F\x84\xA0" + nl +                    // │０　０│
      "\x84\xA4\x84\x9F\x84\x9F\x84\x9F\x84\xA3" + nl +                    // └───┘
      "\x89\xF0\x93\x9A\x8C\xE3:" + nl +                                   // 解答後:
      "\x81\xA6\x89\xF0\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5"  // ※解けませんでした。
      "\x82\xBD\x81\x42" + nl +
      "\x89\x89\x8E\x5A\x8E\x9E\x8A\xD4:";                                // 演算時間:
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

struct FailCase {
  const char* name;
  std::vector<std::string> args;
};

TEST(Program, UnusableInputEndsWithStatusOneAndNoOutput) {
  const FailCase cases[] = {
      {"no argument", {}},
      {"missing file", {fixture("does-not-exist.txt")}},
      {"directory", {fixture("")}},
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

}  // namespace
}  // namespace akari
