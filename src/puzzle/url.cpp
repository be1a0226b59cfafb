#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/detail.h"
#include "puzzle/notation.h"

namespace akari {
namespace {

// Hosts that serve the same player with the same URL shape.
constexpr std::array<std::string_view, 3> kHosts = {"puzz.link", "pzv.jp", "pzprxs.vercel.app"};
constexpr std::array<std::string_view, 2> kPaths = {"/p?", "/p.html?"};
constexpr std::array<std::string_view, 3> kGenres = {"lightup", "akari", "bijutsukan"};
// The editor's and the player's links to the same puzzle.
constexpr std::array<std::string_view, 2> kModeParameters = {"type=editor&", "type=player&"};
constexpr std::array<std::string_view, 2> kModeSuffixes = {"_edit", "_play"};

// The body's characters: a numbered wall n is kClue + n, or with one or two
// open cells folded in kCluePlusOne + n or kCluePlusTwo + n; a run of k open
// cells (at most kLongestRun) is kRunBeforeOne + k.
constexpr char kClue = '0', kCluePlusOne = '5', kCluePlusTwo = 'a', kPlainWall = '.';
constexpr char kRunBeforeOne = 'f';
constexpr int kLongestRun = 20;

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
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

// A URL has no lines: its place is the character.
ReadResult fail(std::int32_t column, std::string reason) {
  return detail::Failure{Notation::kUrl}(0, column, std::move(reason));
}

// The first byte of a name that a message could not quote as it is.
std::size_t unprintable(std::string_view name) {
  return static_cast<std::size_t>(std::find_if_not(name.begin(), name.end(), detail::is_printable) -
                                  name.begin());
}

// What one body character stands for: an optional wall, then open cells.
struct BodyItem {
  CellCode wall;  // -1: no wall
  std::int32_t open;
};

bool body_item(char c, BodyItem& item) {
  if (c >= kClue && c <= kClue + CLUE_4)
    item = {c - kClue, 0};
  else if (c >= kCluePlusOne && c <= kCluePlusOne + CLUE_4)
    item = {c - kCluePlusOne, 1};
  else if (c >= kCluePlusTwo && c <= kCluePlusTwo + CLUE_4)
    item = {c - kCluePlusTwo, 2};
  else if (c == kPlainWall)
    item = {WALL, 0};
  else if (c > kRunBeforeOne && c <= kRunBeforeOne + kLongestRun)
    item = {-1, c - kRunBeforeOne};
  else
    return false;
  return true;
}

// The site ends a body that does not end in a letter or digit with '/', so
// that link shorteners keep the URL whole.
bool needs_closing_slash(std::string_view body) {
  if (body.empty()) return false;
  const char last = body.back();
  return !((last >= '0' && last <= '9') || (last >= 'a' && last <= 'z') ||
           (last >= 'A' && last <= 'Z'));
}

}  // namespace

namespace detail {

bool is_genre_name(std::string_view name) { return one_of(kGenres, name, false); }

}  // namespace detail

ReadResult read_url(std::string_view url) {
  UrlReader in(url);
  if (!in.take("https://") && !in.take("http://"))
    return fail(in.column(), "expected the URL to start with http:// or https://");

  const std::int32_t host_column = in.column();
  const std::string_view host = in.until('/');
  if (const std::size_t bad = unprintable(host); bad < host.size())
    return fail(host_column + static_cast<std::int32_t>(bad),
                "unexpected " + detail::quote_char(host[bad]) + " in the host");
  if (!one_of(kHosts, host, true))
    return fail(host_column, "unknown host '" + std::string(host) +
                                 "'; expected puzz.link, pzv.jp or pzprxs.vercel.app");
  if (!in.take(kPaths[0]) && !in.take(kPaths[1]))
    return fail(in.column(), "expected /p? after the host");

  for (std::string_view parameter : kModeParameters)
    if (in.take(parameter)) break;
  const std::int32_t genre_column = in.column();
  std::string_view genre = in.until('/');
  if (const std::size_t bad = unprintable(genre); bad < genre.size())
    return fail(genre_column + static_cast<std::int32_t>(bad),
                "unexpected " + detail::quote_char(genre[bad]) + " in the genre");
  const std::string_view named = genre;
  for (std::string_view suffix : kModeSuffixes)
    if (genre.ends_with(suffix)) {
      genre.remove_suffix(suffix.size());
      break;
    }
  if (!detail::is_genre_name(genre))
    return fail(genre_column, "not a Light Up puzzle: genre '" + std::string(named) +
                                  "', expected " + detail::kGenreNames);

  // COLUMNS then ROWS, each a positive decimal number ended by '/'.
  std::int64_t size[2] = {0, 0};
  const char* const size_name[2] = {"columns", "rows"};
  const std::int32_t size_column = in.column() + 1;
  for (int k = 0; k < 2; ++k) {
    if (!in.take("/"))
      return fail(in.column(), std::string("expected '/' before the ") + size_name[k]);
    const std::int32_t start = in.column();
    const std::string_view digits = in.until('/');
    if (digits.empty()) return fail(start, std::string("expected the number of ") + size_name[k]);
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const char c = digits[i];
      if (!detail::is_digit(c))
        return fail(start + static_cast<std::int32_t>(i),
                    "unexpected " + detail::quote_char(c) + " in the number of " + size_name[k]);
      size[k] = detail::add_digit(size[k], c);
    }
    if (size[k] < 1) return fail(start, std::string("the number of ") + size_name[k] + " is 0");
  }
  if (!fits_solver(size[0], size[1]))
    return fail(size_column, detail::grid_text(size[0], size[1]) + " is too large to solve");
  if (!in.take("/")) return fail(in.column(), "expected '/' before the puzzle body");

  Puzzle puzzle;
  puzzle.width = static_cast<std::int32_t>(size[0]);
  puzzle.height = static_cast<std::int32_t>(size[1]);
  const auto want = static_cast<std::size_t>(size[0] * size[1]);
  const std::string cells_text = "the " + std::to_string(want) + " cells of " +
                                 std::to_string(size[0]) + " columns by " +
                                 std::to_string(size[1]) + " rows";
  // Cells grow with the body read, never with the sizes claimed, so a short
  // body cannot make a huge allocation. Open cells a character implies past
  // the last cell are dropped, as the site does: its own encoder writes them.
  while (!in.at_end() && puzzle.cells.size() < want) {
    const char c = in.peek();
    BodyItem item{};
    if (!body_item(c, item))
      return fail(in.column(), "unexpected " + detail::quote_char(c) + " in the puzzle body");
    if (item.wall >= 0) puzzle.cells.push_back(static_cast<std::uint8_t>(item.wall));
    const auto open = std::min(static_cast<std::size_t>(item.open), want - puzzle.cells.size());
    puzzle.cells.insert(puzzle.cells.end(), open, UNDECIDED);
    in.skip(1);
  }
  if (puzzle.cells.size() < want)
    return fail(in.column(), "the puzzle body ends after " + std::to_string(puzzle.cells.size()) +
                                 " of " + std::to_string(want) + " cells");
  if (BodyItem item{}; !in.at_end() && body_item(in.peek(), item))
    return fail(in.column(), "the puzzle body runs past " + cells_text);
  in.take("/");  // the one the site may close the body with
  if (!in.at_end())
    return fail(in.column(),
                "unexpected " + detail::quote_char(in.peek()) + " after the puzzle body");
  return {std::move(puzzle), {}, Notation::kUrl};
}

std::string format_url(const Puzzle& puzzle) {
  const std::vector<std::uint8_t>& cells = puzzle.cells;
  const std::size_t n = cells.size();
  // Codes 6-8 are solving state on an open cell; the URL has open cells only.
  const auto open = [&](std::size_t i) { return cells[i] > WALL; };
  const auto closed = [&](std::size_t i) { return i < n && !open(i); };
  std::string body;
  for (std::size_t i = 0; i < n;) {
    const int code = cells[i];
    if (open(i)) {
      int run = 0;
      while (i < n && open(i) && run < kLongestRun) ++i, ++run;
      body += static_cast<char>(kRunBeforeOne + run);
    } else if (code == WALL) {
      body += kPlainWall;
      ++i;
    } else if (closed(i + 1)) {
      body += static_cast<char>(kClue + code);
      ++i;
    } else if (closed(i + 2)) {
      body += static_cast<char>(kCluePlusOne + code);
      i += 2;
    } else {
      // Two open cells folded in, even where they lie past the last cell.
      body += static_cast<char>(kCluePlusTwo + code);
      i += 3;
    }
  }
  if (needs_closing_slash(body)) body += '/';
  return "https://" + std::string(kHosts[0]) + std::string(kPaths[0]) + std::string(kGenres[0]) +
         '/' + std::to_string(puzzle.width) + '/' + std::to_string(puzzle.height) + '/' + body;
}

}  // namespace akari
