#include "puzzle/notation.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "puzzle/detail.h"

namespace akari {
namespace {

constexpr std::array<std::pair<Notation, std::string_view>, 5> kNames = {{
    {Notation::kDetect, "detect"},
    {Notation::kPuzzleFile, "puzzle"},
    {Notation::kUrl, "url"},
    {Notation::kPzprv3, "pzprv3"},
    {Notation::kTextGrid, "grid"},
}};

ReadResult unreadable(std::string reason) { return {std::nullopt, {std::move(reason), 0, 0}, {}}; }

// A character only a text grid has: the puzzle file's digits and signs, and
// the white space both share, are not.
bool grid_character(int c) { return c == '.' || c == '#' || c == 'x' || c == 'X' || c == '*'; }

// The notation of the text from its content (notation.h).
ReadResult detect(TextInput& in, CodePolicy policy) {
  const bool byte_order_mark = in.next_is(TextInput::kByteOrderMark);
  in.record();
  in.skip_byte_order_mark();
  if (in.next_is("pzprv3")) {
    in.rewind();
    in.commit();
    return read_pzprv3(in);
  }
  // Without a byte order mark the puzzle file is read as akari reads it;
  // with one, what follows it is read, to tell what the mark spoils.
  detail::PuzzleFileReading file = detail::read_puzzle_file(in, policy);
  if (file.well_formed && !byte_order_mark) {
    in.commit();
    return std::move(file.result);
  }
  // Where the reading stopped tells which error to report (notation.h); a
  // reading committed to the puzzle file stopped past where a grid fails.
  const bool grid_likelier = grid_character(in.peek());
  if (in.recording()) {
    in.rewind();
    in.commit();
    ReadResult grid = read_text_grid(in);
    if (grid.puzzle || grid_likelier) return grid;
  }
  if (file.well_formed)
    return detail::Failure{Notation::kPuzzleFile}(
        1, 1, "a puzzle file cannot begin with a UTF-8 byte order mark (bytes EF BB BF)");
  return std::move(file.result);
}

}  // namespace

std::string_view notation_name(Notation notation) {
  for (const auto& [n, name] : kNames)
    if (n == notation) return name;
  return "detect";
}

std::optional<Notation> notation_named(std::string_view name) {
  for (const auto& [n, known] : kNames)
    if (known == name) return n;
  return std::nullopt;
}

bool is_url(std::string_view argument) {
  return argument.starts_with("http://") || argument.starts_with("https://");
}

ReadResult read_text(TextInput& input, Notation from, CodePolicy policy) {
  switch (from) {
    case Notation::kPuzzleFile:
      return read_puzzle_file(input, policy);
    case Notation::kPzprv3:
      return read_pzprv3(input);
    case Notation::kTextGrid:
      return read_text_grid(input);
    case Notation::kUrl:  // a URL is no text to read; the caller has the URL
    case Notation::kDetect:
      break;
  }
  return detect(input, policy);
}

ReadResult read_text(std::string_view text, Notation from, CodePolicy policy) {
  TextInput input(text);
  return read_text(input, from, policy);
}

ReadResult read_source(std::string_view argument, Notation from, CodePolicy policy) {
  try {
    if (from == Notation::kUrl || (from == Notation::kDetect && is_url(argument)))
      return read_url(argument);
    const bool from_stdin = argument == "-";
    const std::string path(argument);
    // Binary mode: line ends are the readers' business, CR LF included.
    std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      const int error = errno;
      return unreadable("cannot read '" + path + "': " + std::strerror(error));
    }
    ReadResult result;
    int read_error = 0;
    try {
      TextInput input(file);
      result = read_text(input, from, policy);
      read_error = input.read_error();
    } catch (const std::bad_alloc&) {
      if (!from_stdin) std::fclose(file);
      throw;
    }
    if (!from_stdin) std::fclose(file);
    if (read_error != 0)
      return unreadable(
          (from_stdin ? std::string("cannot read standard input") : "cannot read '" + path + "'") +
          ": " + std::strerror(read_error));
    return result;
  } catch (const std::bad_alloc&) {
    return unreadable("not enough memory");
  }
}

std::string format_error(std::string_view argument, const ReadError& error) {
  if (error.line == 0 && error.column == 0) return error.reason;
  if (error.line == 0) return "URL character " + std::to_string(error.column) + ": " + error.reason;
  const std::string_view source = argument == "-" ? "<stdin>" : argument;
  return std::string(source) + ':' + std::to_string(error.line) + ':' +
         std::to_string(error.column) + ": " + error.reason;
}

}  // namespace akari
