#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/detail.h"
#include "import/import.h"

namespace akari {
namespace {

// Hosts that serve the same player with the same URL shape.
constexpr std::array<std::string_view, 3> kHosts = {"puzz.link", "pzv.jp", "pzprxs.vercel.app"};
constexpr std::array<std::string_view, 2> kPaths = {"/p?", "/p.html?"};
constexpr std::array<std::string_view, 2> kGenres = {"lightup", "akari"};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& names, std::string_view s, bool ignore_case) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
    return ignore_case ? same_ignoring_case(name, s) : name == s;
  });
}

// Reads the URL left to right; positions it reports count from 1.
class UrlReader {
 public:
  explicit UrlReader(std::string_view url) : url_(url) {}

  std::int32_t column() const { return static_cast<std::int32_t>(pos_ + 1); }
  bool at_end() const { return pos_ == url_.size(); }
  char peek() const { return url_[pos_]; }
  void skip(std::size_t n) { pos_ += n; }

  bool take(std::string_view s) {
    if (!url_.substr(pos_).starts_with(s)) return false;
    pos_ += s.size();
    return true;
  }

  // The text up to, not including, the next `stop` or the end.
  std::string_view until(char stop) {
    const std::size_t end = std::min(url_.find(stop, pos_), url_.size());
    const std::string_view part = url_.substr(pos_, end - pos_);
    pos_ = end;
    return part;
  }

 private:
  std::string_view url_;
  std::size_t pos_ = 0;
};

ImportResult fail(std::int32_t column, std::string reason) {
  return {std::nullopt, {std::move(reason), 0, column}};
}

// What one body character stands for: an optional wall, then open cells.
struct BodyItem {
  CellCode wall;  // -1: no wall
  std::int32_t open;
};

bool body_item(char c, BodyItem& item) {
  if (c >= '0' && c <= '4') item = {c - '0', 0};
  else if (c >= '5' && c <= '9') item = {c - '5', 1};
  else if (c >= 'a' && c <= 'e') item = {c - 'a', 2};
  else if (c == '.') item = {WALL, 0};
  else if (c >= 'g' && c <= 'z') item = {-1, c - 'f'};
  else return false;
  return true;
}

}  // namespace

ImportResult parse_puzzle_url(std::string_view url) {
  UrlReader in(url);
  if (!in.take("https://") && !in.take("http://"))
    return fail(in.column(), "expected the URL to start with http:// or https://");

  const std::int32_t host_column = in.column();
  const std::string_view host = in.until('/');
  if (!one_of(kHosts, host, true))
    return fail(host_column, "unknown host '" + std::string(host) +
                                 "'; expected puzz.link, pzv.jp or pzprxs.vercel.app");
  if (!in.take(kPaths[0]) && !in.take(kPaths[1]))
    return fail(in.column(), "expected /p? after the host");

  const std::int32_t genre_column = in.column();
  const std::string_view genre = in.until('/');
  if (!one_of(kGenres, genre, false))
    return fail(genre_column, "not a Light Up puzzle: genre '" + std::string(genre) +
                                  "', expected lightup or akari");

  // COLUMNS then ROWS, each a positive decimal number ended by '/'.
  std::int64_t size[2] = {0, 0};
  const char* const size_name[2] = {"columns", "rows"};
  const std::int32_t size_column = in.column() + 1;
  for (int k = 0; k < 2; ++k) {
    if (!in.take("/")) return fail(in.column(), std::string("expected '/' before the ") + size_name[k]);
    const std::int32_t start = in.column();
    const std::string_view digits = in.until('/');
    if (digits.empty()) return fail(start, std::string("expected the number of ") + size_name[k]);
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const char c = digits[i];
      if (c < '0' || c > '9')
        return fail(start + static_cast<std::int32_t>(i),
                    "unexpected " + detail::quote_char(c) + " in the number of " + size_name[k]);
      size[k] = std::min(size[k] * 10 + (c - '0'), detail::kSizeCap + 1);
    }
    if (size[k] < 1) return fail(start, std::string("the number of ") + size_name[k] + " is 0");
  }
  if (!fits_solver(size[0], size[1]))
    return fail(size_column, "a grid of " + std::to_string(size[0]) + " columns and " +
                                 std::to_string(size[1]) + " rows is too large to solve");
  if (!in.take("/")) return fail(in.column(), "expected '/' before the puzzle body");

  Puzzle puzzle;
  puzzle.width = static_cast<std::int32_t>(size[0]);
  puzzle.height = static_cast<std::int32_t>(size[1]);
  const std::int64_t want = size[0] * size[1];
  // Cells grow with the body read, never with the sizes claimed, so a short
  // body cannot make a huge allocation.
  while (!in.at_end()) {
    const char c = in.peek();
    BodyItem item{};
    if (!body_item(c, item))
      return fail(in.column(), "unexpected " + detail::quote_char(c) + " in the puzzle body");
    const std::int64_t got = static_cast<std::int64_t>(puzzle.cells.size());
    if (got + (item.wall >= 0 ? 1 : 0) + item.open > want)
      return fail(in.column(), "the puzzle body runs past the " + std::to_string(want) + " cells of " +
                                   std::to_string(size[0]) + " columns by " + std::to_string(size[1]) +
                                   " rows");
    if (item.wall >= 0) puzzle.cells.push_back(item.wall);
    puzzle.cells.insert(puzzle.cells.end(), static_cast<std::size_t>(item.open), UNDECIDED);
    in.skip(1);
  }
  if (static_cast<std::int64_t>(puzzle.cells.size()) < want)
    return fail(in.column(), "the puzzle body ends after " + std::to_string(puzzle.cells.size()) +
                                 " of " + std::to_string(want) + " cells");
  return {std::move(puzzle), {}};
}

}  // namespace akari
