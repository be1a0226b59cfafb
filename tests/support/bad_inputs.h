// The catalogue of malformed puzzle files, tests/puzzle/bad_inputs.tsv: each
// file of tests/app/bad_input/ with akari's exit status and what the tools
// report. Read by the reader's unit tests and the end-to-end tests; the
// valgrind suite reads the same table in CMake.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace akari::testing {

struct BadInput {
  std::string file;          // the name in tests/app/bad_input/
  int akari_status = 1;      // akari's exit status, with no output
  std::string puzzle_error;  // "LINE:COLUMN: reason" of the puzzle-file reader
  std::string detected;      // "same", "grid", or the error the tools report

  // The path of the file, from the source tree `source_dir`.
  std::string path(const std::string& source_dir) const;
  // The error the tools report when they find the notation, "" when they
  // read the file as a text grid.
  std::string detected_error() const;

  friend void PrintTo(const BadInput& input, std::ostream* os) { *os << input.file; }
};

// The rows of the catalogue under `source_dir`, in its order; none when it
// cannot be read.
std::vector<BadInput> bad_inputs(const std::string& source_dir);

// What is wrong with the catalogue: "" when every row is whole and the rows
// name exactly the files of tests/app/bad_input/.
std::string catalogue_fault(const std::string& source_dir);

// A name for a test of each row: the file name without its extension, every
// character that is not a letter or a digit turned into '_'.
std::string test_name(const BadInput& input);

}  // namespace akari::testing
