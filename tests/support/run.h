// Test helper: runs a program and collects its exit status and both output
// streams, byte for byte.
#pragma once

#include <string>
#include <vector>

namespace akari::testing {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

// Runs argv[0] (searched on PATH when it has no slash) with standard input
// from /dev/null. `prefix` words, when given, are put in front of argv, so
// that a runner such as "wine" can be used.
RunResult run_command(const std::vector<std::string>& argv,
                      const std::vector<std::string>& prefix = {});

// Splits a space-separated environment value into words; empty when unset.
std::vector<std::string> words_from_env(const char* name);

std::string read_file(const std::string& path);

}  // namespace akari::testing
