// Test helper: runs a program and collects its exit status and both output
// streams, byte for byte.
#pragma once

#include <string>
#include <vector>

namespace akari::testing {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit
  int signal = 0;   // the signal that ended the program, 0 when it exited
  std::string out;
  std::string err;
};

// Where the program's standard output goes.
enum class Output {
  kCaptured,    // a file, read back into RunResult::out
  kDevFull,     // /dev/full: every write fails with ENOSPC
  kClosed,      // descriptor 1 closed: every write fails with EBADF
  kBrokenPipe,  // a pipe whose reading end is already closed (EPIPE)
};

struct RunOptions {
  // Words put in front of argv, so that a runner such as "wine" can be used.
  std::vector<std::string> prefix;
  Output output = Output::kCaptured;
  // kBrokenPipe only: start the program with SIGPIPE ignored instead of at
  // its default action, as a shell started with SIGPIPE ignored would.
  bool ignore_sigpipe = false;
};

// Runs argv[0] (searched on PATH when it has no slash) with standard input
// from /dev/null and standard error captured.
RunResult run_command(const std::vector<std::string>& argv, const RunOptions& options);

RunResult run_command(const std::vector<std::string>& argv,
                      const std::vector<std::string>& prefix = {});

// Splits a space-separated environment value into words; empty when unset.
std::vector<std::string> words_from_env(const char* name);

std::string read_file(const std::string& path);

}  // namespace akari::testing
