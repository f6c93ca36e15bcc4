#pragma once
// An engine per test, with the log captured in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace spruce::test {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Log::addSink(log); }
  ~EngineTest() override { Log::removeSink(log); }

  // Runs n frames of 1/60 s.
  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }

  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  // Declared before the engine: hooks still write to it while the engine shuts down.
  std::vector<std::string> journal;
  Engine engine;
};

// Records every hook it receives into a shared journal as "name:hook".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
  void onApplicationQuit() override { note("quit"); }

 private:
  void note(const char* hook) { journal_.push_back(gameObject().name() + ":" + hook); }
  std::vector<std::string>& journal_;
};

}  // namespace spruce::test
