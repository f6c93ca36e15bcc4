// A writer process is killed at random moments while it saves; every time, the file
// it leaves must load cleanly and hold a value at least as new as the last one seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/storage/ScratchDir.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// Runs in the child: counts up from the stored value forever, saving each step as an
// int and then as a float, and reports once the first step is on disk.
[[noreturn]] void runWriter(const fs::path& file, int readyFd) {
  alarm(20);  // stops by itself should the parent fail before killing it
  PreferenceStore store(file);
  int32_t n = store.getInt("counter");
  for (bool first = true;; first = false) {
    ++n;
    store.setInt("counter", n);
    store.setFloat("mirror", static_cast<float>(n));
    if (!first) continue;
    store.flush();
    if (write(readyFd, "x", 1) != 1) _exit(1);
  }
}

TEST(PreferenceDurabilityTest, WriterKilledAtRandomMomentsLeavesTheOldOrTheNewValue) {
  // 200 kills, unless the disk is so busy that syncing makes that take more than a
  // few seconds; then at least 20.
  constexpr int kills = 200;
  constexpr int fewestKills = 20;
  const auto budgetEnds = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  test::ScratchDir scratch;
  const fs::path file = scratch.path() / PreferenceStore::fileName;
  std::mt19937 rng(20261229);  // fixed, so a failing run can be replayed
  std::uniform_int_distribution<int> delayMicros(0, 2000);
  auto log = std::make_shared<MemoryLogSink>();
  int32_t lastSeen = 0;

  for (int round = 0; round < kills && (round < fewestKills || std::chrono::steady_clock::now() < budgetEnds);
       ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      runWriter(file, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "writer died before its first save in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

    Log::addSink(log);
    PreferenceStore store(file);
    Log::removeSink(log);
    ASSERT_TRUE(log->lines().empty()) << "round " << round << ": " << log->lines()[0].text;
    int32_t counter = store.getInt("counter");
    float mirror = store.getFloat("mirror");
    // The child saved at least once after reading lastSeen.
    ASSERT_GT(counter, lastSeen) << "round " << round;
    // Each save is whole: the float trails the int by at most the one step in flight.
    ASSERT_TRUE(mirror == static_cast<float>(counter) || mirror == static_cast<float>(counter - 1))
        << "round " << round << ": counter " << counter << ", mirror " << mirror;
    lastSeen = counter;
  }
  // Each killed writer may leave its temporary; the next save clears those of dead
  // processes, so at most the last one is left.
  int temporaries = 0;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path() == file) continue;
    EXPECT_TRUE(name.rfind(file.filename().string() + ".", 0) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".tmp") == 0)
        << entry.path();
    ++temporaries;
  }
  EXPECT_LE(temporaries, 1);
}

}  // namespace
}  // namespace spruce
