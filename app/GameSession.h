#pragma once
// One run of the game: the engine and everything the platform sets up around
// it (log sinks, trace, data folder, preferences, services, input feed and
// recorder, the build list). Headless and window mode both drive one.
#include <memory>
#include <mutex>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/services/DesktopServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/PreferenceStore.h"

namespace spruce {

class GameSession {
 public:
  // Everything is set up and the first scene loaded; on failure `error` says
  // why and `exitStatus` is what the process should return.
  static std::unique_ptr<GameSession> open(const Options& options, std::string& error, int& exitStatus);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Engine& engine() { return *engine_; }
  Input& input() { return engine_->system<Input>(); }
  DesktopServices& services() { return *services_; }
  PreferenceStore& preferences() { return *preferences_; }
  const Options& options() const { return options_; }
  const std::filesystem::path& dataDirectory() const { return dataDir_; }
  // Whether --frames or --seconds say the run is over.
  bool reachedLimit() const;
  // Sends the quit hooks and tears the scenes down.
  void shutdown();

 private:
  explicit GameSession(const Options& options) : options_(options) {}

  // Hands warnings from the disk writer's thread to the main thread while frames run,
  // and straight to the log once they have stopped.
  struct WriterWarnings {
    std::mutex mutex;
    Engine* engine = nullptr;
    void report(const std::string& warning);
    void stopPosting();
  };

  Options options_;
  std::filesystem::path dataDir_;
  // Declared before everything that writes to the folder, so it is released after all of it.
  std::unique_ptr<FolderLock> folderLock_;
  std::shared_ptr<WriterWarnings> writerWarnings_ = std::make_shared<WriterWarnings>();
  std::shared_ptr<StderrLogSink> stderrSink_ = std::make_shared<StderrLogSink>();
  std::shared_ptr<FileLogSink> fileSink_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<DesktopServices> services_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace spruce
