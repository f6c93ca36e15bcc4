#pragma once
// Runs the spruce executable (SPRUCE_EXECUTABLE, set by the test's target) as
// a child process, the way a user or CI starts it, and reads back what it wrote.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace spruce::test {

struct SpruceRun {
  // The exit code, 128 + the signal when a signal ended it, -1 when it did not start.
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts spruce with `args`, its standard output going to `outFile` and its error output to `errFile`;
// the process id, or -1 when it did not start.
inline pid_t startSpruce(std::vector<std::string> args, const std::filesystem::path& outFile,
                         const std::filesystem::path& errFile) {
  args.insert(args.begin(), SPRUCE_EXECUTABLE);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, SPRUCE_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs spruce with `args` to its end, its standard output going to `outFile` and its error output to `errFile`.
inline SpruceRun runSpruce(std::vector<std::string> args, const std::filesystem::path& outFile,
                           const std::filesystem::path& errFile) {
  SpruceRun run;
  const pid_t pid = startSpruce(std::move(args), outFile, errFile);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  run.out = readFile(outFile);
  run.err = readFile(errFile);
  return run;
}

}  // namespace spruce::test
