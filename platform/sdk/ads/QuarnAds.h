#pragma once
// The secondary ad network: initialised once with a game id, it loads and
// shows placements (named in its dashboard, configured here in ads.json) and
// reports everything to listeners through the engine's main-thread queue.
// Listeners are held weakly: one that is gone when its event arrives misses it.
#include <memory>
#include <string>

namespace spruce::ads {

enum class QuarnInitializationError { Internal, InvalidArgument, NotSupported };
enum class QuarnLoadError { Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class QuarnShowError { NotInitialized, NotReady, InvalidArgument, NoConnection, AlreadyShowing, VideoPlayerError };
enum class QuarnShowCompletionState { Skipped, Completed };

class QuarnInitializationListener {
 public:
  virtual ~QuarnInitializationListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(QuarnInitializationError error, const std::string& message) = 0;
};

class QuarnLoadListener {
 public:
  virtual ~QuarnLoadListener() = default;
  virtual void onQuarnAdsAdLoaded(const std::string& placementId) = 0;
  virtual void onQuarnAdsFailedToLoad(const std::string& placementId, QuarnLoadError error,
                                      const std::string& message) = 0;
};

class QuarnShowListener {
 public:
  virtual ~QuarnShowListener() = default;
  virtual void onQuarnAdsShowFailure(const std::string& placementId, QuarnShowError error,
                                     const std::string& message) = 0;
  virtual void onQuarnAdsShowStart(const std::string& placementId) = 0;
  virtual void onQuarnAdsShowClick(const std::string& placementId) = 0;
  // Skipped when the player closed it before its countdown ended.
  virtual void onQuarnAdsShowComplete(const std::string& placementId, QuarnShowCompletionState state) = 0;
};

class QuarnAds {
 public:
  static bool isSupported();
  static bool isInitialized();
  // Game ids are digits. Every call is answered after the start-up latency.
  static void initialize(const std::string& gameId, bool testMode, std::weak_ptr<QuarnInitializationListener> listener);
  static void load(const std::string& placementId, std::weak_ptr<QuarnLoadListener> listener);
  // Shows a loaded placement; a placement is loaded again after each show.
  static void show(const std::string& placementId, std::weak_ptr<QuarnShowListener> listener);
};

}  // namespace spruce::ads
