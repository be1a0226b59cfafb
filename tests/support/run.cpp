#include "support/run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace akari::testing {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> words_from_env(const char* name) {
  std::vector<std::string> words;
  const char* value = std::getenv(name);
  if (value == nullptr) return words;
  std::istringstream in(value);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

RunResult run_command(const std::vector<std::string>& argv, const RunOptions& options) {
  std::vector<std::string> all = options.prefix;
  all.insert(all.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (auto& a : all) args.push_back(a.data());
  args.push_back(nullptr);

  char out_name[] = "/tmp/akari-run-out-XXXXXX";
  char err_name[] = "/tmp/akari-run-err-XXXXXX";
  const int out_fd = mkstemp(out_name);
  const int err_fd = mkstemp(err_name);
  int pipe_fds[2] = {-1, -1};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  switch (options.output) {
    case Output::kCaptured:
      posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
      break;
    case Output::kDevFull:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Output::kClosed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case Output::kBrokenPipe:
      if (pipe(pipe_fds) == 0) {
        close(pipe_fds[0]);  // nobody will ever read
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
      }
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);

  // The program starts with SIGPIPE at its default action unless asked
  // otherwise, whatever this test process inherited.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (!options.ignore_sigpipe) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  struct sigaction previous {};
  if (options.ignore_sigpipe) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
  }

  RunResult result;
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  }
  if (options.ignore_sigpipe) sigaction(SIGPIPE, &previous, nullptr);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_fds[1] >= 0) close(pipe_fds[1]);
  close(out_fd);
  close(err_fd);
  result.out = read_file(out_name);
  result.err = read_file(err_name);
  std::remove(out_name);
  std::remove(err_name);
  return result;
}

RunResult run_command(const std::vector<std::string>& argv,
                      const std::vector<std::string>& prefix) {
  RunOptions options;
  options.prefix = prefix;
  return run_command(argv, options);
}

}  // namespace akari::testing
