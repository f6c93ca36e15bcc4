#include "app/Game.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <variant>

#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputFile.h"
#include "platform/input/InputRecorder.h"
#include "platform/services/DesktopServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"

namespace spruce {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// Headless runs draw identifiers from a fixed sequence so that two runs agree.
constexpr std::uint64_t kHeadlessUuidSeed = 0x5eed5b7c3ull;

volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

// Everything a run owns besides the engine, torn down in reverse order.
struct Run {
  std::shared_ptr<StderrLogSink> stderrSink = std::make_shared<StderrLogSink>();
  std::unique_ptr<FileLogSink> fileSink;
  std::unique_ptr<PreferenceStore> preferences;
  std::unique_ptr<DesktopServices> services;
  std::unique_ptr<InputRecorder> recorder;

  ~Run() {
    Log::removeSink(stderrSink);
    Trace::close();
  }
};

bool reachedLimit(const Options& o, const Engine& engine) {
  const Time& t = engine.time();
  if (o.frames) return t.frameCount >= *o.frames;
  if (o.seconds) return t.unscaledTime + 1e-9 >= *o.seconds;
  return false;
}

}  // namespace

int runGame(const Options& options) {
  if (!options.headless) {
    std::fprintf(stderr, "spruce: this build runs headless only; add --headless\n");
    return 2;
  }
  Run run;
  Log::setMinimumLevel(options.logLevel);
  Log::addSink(run.stderrSink);
  if (!options.traceFile.empty() && !Trace::open(options.traceFile)) {
    std::fprintf(stderr, "spruce: --trace: cannot write '%s'\n", options.traceFile.c_str());
    return 2;
  }

  std::vector<InputEvent> scripted;
  if (!options.inputFile.empty()) {
    auto loaded = loadInputFile(options.inputFile);
    if (auto* error = std::get_if<InputFileError>(&loaded)) {
      std::fprintf(stderr, "spruce: %s\n", error->text().c_str());
      return 2;
    }
    scripted = std::get<std::vector<InputEvent>>(std::move(loaded));
  }

  const DataDirectory dataDir = openDataDirectory(DataDirectorySources::fromEnvironment(options.dataDir));
  if (!dataDir.ok()) {
    std::fprintf(stderr, "spruce: %s\n", dataDir.error.c_str());
    return 1;
  }

  Engine engine;
  run.preferences = std::make_unique<PreferenceStore>(dataDir.path / PreferenceStore::fileName);
  DesktopServices::Settings serviceSettings;
  serviceSettings.offline = options.offline;
  serviceSettings.editor = options.editor;
  serviceSettings.uuidSeed = kHeadlessUuidSeed;
  run.services = std::make_unique<DesktopServices>(serviceSettings);
  run.services->setQuitHandler([&engine] { engine.requestQuit(); });

  Input& input = engine.system<Input>();
  input.queue(scripted);
  if (!options.recordFile.empty()) {
    run.recorder = std::make_unique<InputRecorder>(input, options.recordFile);
    if (!run.recorder->ok()) {
      std::fprintf(stderr, "spruce: --record: %s\n", run.recorder->error().c_str());
      return 2;
    }
  }

  engine.scenes().setBuildList(gameScenes());
  engine.loadFirstScene(0);
  logInfo("spruce ", SPRUCE_VERSION, " headless, data in ", dataDir.path.string());

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  while (!engine.quitRequested() && !stopSignal && !reachedLimit(options, engine)) engine.frame(kHeadlessFrame);
  engine.shutdown();
  run.recorder.reset();
  return 0;
}

}  // namespace spruce
