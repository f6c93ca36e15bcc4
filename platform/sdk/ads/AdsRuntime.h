#pragma once
// The engine side of the desktop ad networks: their configuration, their clock,
// the overlay they draw on, and the state both networks and the consent service
// share. One per engine (engine.system<AdsRuntime>()).
//
// Timing: requests answer after their configured latency of engine real time
// (time().unscaledTime, simulated in headless runs), checked at the end of
// every frame; answers reach the game at the start of the next frame through
// Engine::post. A full-screen ad pauses the application while it covers the
// game and resumes it after its closed event.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/AdsConfig.h"
#include "platform/sdk/ads/ConsentStore.h"

namespace spruce {
class AppServices;
}

namespace spruce::ads {

struct AdsSettings {
  // Holds consent.json, and ads.json unless configFile names another file;
  // empty keeps the decision for the run only.
  std::filesystem::path dataDirectory;
  std::filesystem::path configFile;
  // Whose network state the networks see; none: the process-wide appServices(), once installed.
  AppServices* services = nullptr;
};

class AdsRuntime : public EngineSystem {
 public:
  // Makes sure the input system exists first, so its state is sampled when this reads it.
  AdsRuntime();
  ~AdsRuntime() override;
  static AdsRuntime& current();
  // The runtime of `engine` if that engine still runs and has one; ad objects
  // that outlive their engine check here before touching it.
  static AdsRuntime* of(const Engine* engine);

  // Reads the configuration and the stored consent decision.
  void open(const AdsSettings& settings);
  // Replaces the configuration and starts the fill sequences again.
  void configure(const AdsConfig& config);
  const AdsConfig& config() const { return config_; }
  // Changes apply from the next request on.
  AdsConfig& config() { return config_; }
  void setScreen(const ScreenMetrics& screen);

  AdOverlay& overlay() { return overlay_; }
  const AdOverlay& overlay() const { return overlay_; }
  ConsentStore& consentStore() { return consentStore_; }

  // A tap (press and release) at a screen point; true when the overlay took it.
  bool press(Vec2 point);

  void onPhase(FramePhase phase, Engine& engine) override;

  // --- for the networks and the consent service ---

  double now() const;
  // Runs `task` at the end of the first frame at least `delay` real seconds
  // from now; a negative delay never runs it.
  void schedule(double delay, std::function<void()> task);
  // Hands a callback to the game: through Engine::post, or at once when the
  // primary network's main-thread option is off.
  void deliver(std::function<void()> callback);
  void post(std::function<void()> callback);
  void setEventsOnMainThread(bool on) { eventsOnMainThread_ = on; }
  bool eventsOnMainThread() const { return eventsOnMainThread_; }
  // The device's network state; reachable while no device services are known.
  bool reachable() const;
  // Whether the next request of this sequence ("interstitial", a placement, ...) fills.
  bool fills(const std::string& sequence, const FormatBehaviour& behaviour);

  // Numbers responses and creatives, per run, so traces repeat.
  uint64_t nextSerial() { return ++serial_; }

  struct Presentation {
    FullScreenCreative creative;
    std::function<void()> onCountdownOver;
    std::function<void(bool countdownOver)> onClosed;  // the closed event goes out from here
    std::function<void()> onClicked;
    double autoClose = -1.0;
  };
  // Banners made by the network register what a tap on them does.
  void setBannerClickHandler(uint64_t bannerId, std::function<void()> handler);
  void removeBanner(uint64_t bannerId);

  bool fullScreenShowing() const { return presentation_ != nullptr; }
  // Puts the ad over the game and pauses the application.
  void present(Presentation presentation);

  // Shows the consent form until the player (or the configured answer) picks a button.
  void presentConsentForm(std::function<void(bool accepted)> onAnswer);

  struct PrimaryState {
    bool initialized = false;
  };
  struct SecondaryState {
    bool initialized = false;
    bool initializing = false;
    std::string gameId;
    bool testMode = false;
    std::set<std::string> loaded;  // placements ready to show
  };
  struct ConsentState {
    bool updated = false;  // an information update succeeded this run
    bool formAvailable = false;
  };
  PrimaryState& primary() { return primary_; }
  SecondaryState& secondary() { return secondary_; }
  ConsentState& consent() { return consent_; }

 private:
  struct Task {
    double due;
    uint64_t order;
    std::function<void()> run;
  };
  struct FillSequence {
    uint64_t requests = 0;
    std::mt19937_64 random;
  };
  struct ActivePresentation {
    Presentation p;
    bool countdownNotified = false;
  };
  struct ActiveConsentForm {
    double shownAt;
    std::function<void(bool)> onAnswer;
  };

  void act(const PressHit& hit);
  void runDueTasks();
  void tickFullScreen();
  void tickConsentForm();
  void closeFullScreen();
  void answerConsentForm(bool accepted);

  AdsConfig config_;
  AppServices* services_ = nullptr;
  AdOverlay overlay_;
  ConsentStore consentStore_;
  std::vector<Task> tasks_;
  uint64_t nextOrder_ = 0;
  std::map<std::string, FillSequence> fill_;
  std::map<uint64_t, std::function<void()>> bannerClicks_;
  bool eventsOnMainThread_ = false;
  std::unique_ptr<ActivePresentation> presentation_;
  std::unique_ptr<ActiveConsentForm> consentForm_;
  bool pausedByAd_ = false;
  uint64_t serial_ = 0;
  PressHit pressed_;
  PrimaryState primary_;
  SecondaryState secondary_;
  ConsentState consent_;
};

}  // namespace spruce::ads
