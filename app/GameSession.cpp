#include "app/GameSession.h"

#include <variant>

#include "app/TargetPoints.h"
#include "content/GameScenes.h"
#include "platform/core/Trace.h"
#include "platform/input/InputFile.h"
#include "platform/render/Screen.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/ui/ColliderPointerEvents.h"
#include "platform/ui/EventSystem.h"
#include "platform/services/Services.h"
#include "platform/services/UuidGenerator.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Preferences.h"

namespace spruce {

namespace {
// Headless runs draw identifiers from a fixed sequence so that two runs agree.
constexpr std::uint64_t kHeadlessUuidSeed = 0x5eed5b7c3ull;
}  // namespace

std::unique_ptr<GameSession> GameSession::open(const Options& options, std::string& error, int& exitStatus) {
  std::unique_ptr<GameSession> s(new GameSession(options));
  exitStatus = 2;
  Log::setMinimumLevel(options.logLevel);
  Log::addSink(s->stderrSink_);
  if (!options.logFile.empty()) {
    s->fileSink_ = std::make_shared<FileLogSink>(options.logFile);
    if (!s->fileSink_->ok()) {
      error = "--log-file: cannot write '" + options.logFile + "'";
      return nullptr;
    }
    Log::addSink(s->fileSink_);
  }
  if (!options.traceFile.empty() && !Trace::open(options.traceFile)) {
    error = "--trace: cannot write '" + options.traceFile + "'";
    return nullptr;
  }

  std::vector<InputEvent> scripted;
  if (!options.inputFile.empty()) {
    auto loaded = loadInputFile(options.inputFile);
    if (auto* bad = std::get_if<InputFileError>(&loaded)) {
      error = bad->text();
      return nullptr;
    }
    scripted = std::get<std::vector<InputEvent>>(std::move(loaded));
  }

  const DataDirectory dataDir = openDataDirectory(DataDirectorySources::fromEnvironment(options.dataDir));
  if (!dataDir.ok()) {
    error = dataDir.error;
    return nullptr;
  }
  s->dataDir_ = dataDir.path;
  // Before anything reads the folder: a second copy must not load state the first is about to overwrite.
  s->folderLock_ = FolderLock::acquire(dataDir.path, error);
  if (!s->folderLock_) return nullptr;

  s->engine_ = std::make_unique<Engine>();
  s->writerWarnings_->engine = s->engine_.get();
  s->preferences_ = std::make_unique<PreferenceStore>(
      dataDir.path / PreferenceStore::fileName,
      [warnings = s->writerWarnings_](const std::string& warning) { warnings->report(warning); });
  DesktopServices::Settings serviceSettings;
  serviceSettings.offline = options.offline;
  serviceSettings.editor = options.editor;
  if (options.headless) serviceSettings.uuidSeed = kHeadlessUuidSeed;
  s->services_ = std::make_unique<DesktopServices>(serviceSettings);
  Engine& engine = *s->engine_;
  s->services_->setQuitHandler([&engine] { engine.requestQuit(); });
  setPreferences(s->preferences_.get());
  setAppServices(s->services_.get());

  Screen::setSize(options.screenWidth, options.screenHeight);
  AnalyticsService::Settings analytics;
  analytics.dataDir = dataDir.path;
  analytics.url = options.analyticsUrl;
  analytics.remoteConfigUrl = options.remoteConfigUrl;
  // Analytics ids are random even in headless runs, whose other ids repeat: a server
  // that drops repeated event ids would otherwise drop another run's real events.
  analytics.newId = [ids = std::make_shared<UuidGenerator>(std::nullopt)] { return ids->next(); };
  s->analytics_ = std::make_unique<AnalyticsService>(*s->services_, analytics);
  ads::AdsRuntime& adsRuntime = engine.system<ads::AdsRuntime>();
  adsRuntime.open({dataDir.path, options.adsConfig, s->services_.get()});
  adsRuntime.setScreen({static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight), 1.f});

  Input& input = engine.system<Input>();
  // Pointer events reach UI elements and colliders from the first frame on.
  engine.system<EventSystem>();
  engine.system<ColliderPointerEvents>();
  input.setTargetResolver(targetScreenPoint);
  input.queue(scripted);
  if (!options.recordFile.empty()) {
    s->recorder_ = std::make_unique<InputRecorder>(input, options.recordFile);
    if (!s->recorder_->ok()) {
      error = "--record: " + s->recorder_->error();
      return nullptr;
    }
  }

  engine.scenes().setBuildList(gameScenes());
  logInfo("spruce ", SPRUCE_VERSION, options.headless ? " headless" : "", ", data in ", dataDir.path.string());
  engine.loadFirstScene(0);
  exitStatus = 0;
  return s;
}

void GameSession::WriterWarnings::report(const std::string& warning) {
  std::lock_guard lock(mutex);
  if (engine)
    engine->post([warning] { logWarning(warning); });
  else
    logWarning(warning);
}

void GameSession::WriterWarnings::stopPosting() {
  std::lock_guard lock(mutex);
  engine = nullptr;
}

GameSession::~GameSession() {
  shutdown();
  // The last saves are written before the engine goes; a failure among them is logged at once.
  writerWarnings_->stopPosting();
  if (preferences_) preferences_->flush();
  recorder_.reset();  // before the engine that owns the input it listens to
  analytics_.reset();  // joins its threads, which post to the engine
  engine_.reset();
  setAppServices(nullptr);
  setPreferences(nullptr);
  Log::removeSink(stderrSink_);
  if (fileSink_) Log::removeSink(fileSink_);
  Trace::close();
}

bool GameSession::reachedLimit() const {
  const Time& t = engine_->time();
  if (options_.frames) return t.frameCount >= *options_.frames;
  if (options_.seconds) return t.unscaledTime + 1e-9 >= *options_.seconds;
  return false;
}

void GameSession::shutdown() {
  if (engine_) engine_->shutdown();
}

}  // namespace spruce
