// libFuzzer target: arbitrary bytes as a position in any notation, judged
// as akari-hint judges it. The assessment must hold together: a broken rule
// or a wrong mark leaves the position incomplete, a solved or in-progress
// one has no mistake, only an in-progress one has a next step, and both
// reports draw it.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "akari/hint.h"
#include "hint/report.h"
#include "notation_check.h"

using akari::hint::Status;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const akari::ReadResult read = akari::read_text(text);
  // Small boards keep each run quick; the readers have targets of their own.
  if (!read.puzzle || read.puzzle->width > 16 || read.puzzle->height > 16) return 0;
  const akari::Puzzle& p = *read.puzzle;
  akari::hint::Assessment a;
  akari::fuzz::check(akari::hint::assess(p, {.mistakes = true, .steps = true}, a),
                     "memory ran out on a small board");

  const bool none = a.solutions == akari::hint::Solutions::kNone;
  akari::fuzz::check(none == (a.status == Status::kUnsolvable), "unsolvable without its reason");
  akari::fuzz::check(a.broken.empty() || !a.completable, "a broken rule, yet completable");
  akari::fuzz::check(a.mistakes.empty() || !a.completable, "a mistake, yet completable");
  akari::fuzz::check(
      !a.completable || none || a.status == Status::kSolved || a.status == Status::kInProgress,
      "completable, yet neither solved nor in progress");
  akari::fuzz::check(a.next.has_value() == (a.status == Status::kInProgress && !a.steps.empty()),
                     "a next step outside progress");
  akari::fuzz::check(a.status != Status::kInProgress || a.next || !a.end.empty(),
                     "no next step and no reason");
  for (const akari::hint::Cell& c : a.mistakes) {
    const auto k = static_cast<std::size_t>((c.row - 1) * p.width + c.column - 1);
    const bool marked = (!p.marks.empty() && p.marks[k] != akari::Mark::kNone) ||
                        (p.cells[k] >= akari::LIGHT && p.cells[k] <= akari::NO_LIGHT);
    akari::fuzz::check(marked, "a mistake on an unmarked cell");
  }
  const std::string json = akari::hint::json_report(a, true);
  akari::fuzz::check(std::count(json.begin(), json.end(), '\n') == 1, "JSON not one line");
  akari::fuzz::check(!akari::hint::text_report(p, a, {.mistakes = true, .steps = true}).empty(),
                     "no text report");
  return 0;
}
