// What every companion tool does around its own work: reads its command line
// (cli/command_line.h), answers --help and --version, writes standard output
// and reports each failure as one line on standard error with its status.
//
//   int main(int argc, char** argv) { return cli::run_tool(kTool, argc, argv, work); }
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace akari::cli {

// Statuses every tool shares; a tool adds its own answers (akari-check: 3, 4).
inline constexpr int kOk = 0, kFailed = 1, kUsageError = 2;

// A tool's work once its command line was read; returns the exit status.
using Body = int (*)(const Arguments& arguments);

// Runs a tool from main():
//   - a usage error: "NAME: reason" and the usage line on standard error,
//     status 2;
//   - --help, --version: the help text or "NAME VERSION" on standard
//     output, status 0;
//   - else `body`. Memory running out anywhere (std::bad_alloc) ends the run
//     with "NAME: not enough memory", status 1; a tool whose code reports it
//     by a result rather than by throwing throws std::bad_alloc for it.
// Once standard output could not be written (see print), the status is 1
// and one line says so, whatever `body` returned.
// On Windows it first puts standard output and standard error in binary
// mode, so that they carry the same bytes as on Linux (LF line ends), and
// standard input too unless it is a console.
int run_tool(const Tool& tool, int argc, const char* const* argv, Body body);

// Writes `text` to standard output and flushes it. After a failed write it
// writes nothing more and returns false; run_tool reports the failure.
bool print(std::string_view text);
bool output_failed();

// `text` made safe for one line of a terminal: every byte below 0x20, 0x7F,
// and each byte of what is not UTF-8 or encodes a C1 control (U+0080 to
// U+009F) is written "<byte 0x1B>". Everything else passes unchanged, NUL
// bytes included as "<byte 0x00>", so nothing is cut.
std::string printable(std::string_view text);

// "NAME: message" or "NAME: source: message" on standard error as one line,
// through printable(). Takes no memory from the heap, so that it can report
// memory running out.
void complain(const Tool& tool, std::string_view message);
void complain(const Tool& tool, std::string_view source, std::string_view message);

// A usage error that the table cannot catch (two options that do not go
// together): reports it as run_tool does and returns kUsageError.
int usage_error(const Tool& tool, std::string_view reason);

// How an input is named in messages: "<stdin>" for "-", else as given.
std::string_view input_label(std::string_view argument);

// An input named on the command line, opened for reading in binary mode
// (line ends are the reader's business): standard input for "-", else the
// file, which the destructor closes.
class InputFile {
 public:
  explicit InputFile(std::string_view argument);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::FILE* get() const { return file_; }  // nullptr when it would not open
  std::string_view label() const { return input_label(argument_); }

  // "cannot read 'NAME': reason" (or "cannot read standard input: reason")
  // for the errno `error`; 0 gives the reason the file would not open.
  std::string failure(int error = 0) const;

 private:
  std::string argument_;
  std::FILE* file_ = nullptr;
  int open_error_ = 0;
};

// Runs `one` on each input in turn and returns the most serious of their
// statuses: `severity` lists statuses from the most serious down. An input
// whose run throws std::bad_alloc is reported as "NAME: INPUT: not enough
// memory" and counts as status 1; the others go on. Once standard output
// failed, the remaining inputs are skipped.
int each_input(const Tool& tool, std::span<const std::string_view> inputs,
               std::span<const int> severity, const std::function<int(std::string_view)>& one);

// The same for a tool whose inputs end with kOk or kFailed.
int each_input(const Tool& tool, std::span<const std::string_view> inputs,
               const std::function<int(std::string_view)>& one);

}  // namespace akari::cli
