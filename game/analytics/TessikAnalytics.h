#pragma once
// The game's one point of contact for analytics events: menu presses, level
// progression and ads that were shown. Each operation sends its events to the
// analytics service and writes one line to the log. Lives for the whole run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/sdk/analytics/Analytics.h"

namespace spruce {

enum class GameType : int32_t { Game2D = 0, Game3D = 1 };

class TessikAnalytics : public Behaviour {
 public:
  // The last reporter that woke.
  inline static std::shared_ptr<TessikAnalytics> instance;

  GameType myType = GameType::Game2D;
  // The name of level events: "Level" for 3D games, "Scene" for 2D ones.
  std::string eventName;

  void PlayBtnPress();
  void Rateus();
  void ExtraCustomEvent(const std::string& name);
  void OpenAppKorvoShown();
  void OpenAppNorvessaShown();

  void LevelStarted(const std::string& levelNumber);
  void LevelStarted(const std::string& modeName, const std::string& levelNumber);
  void LevelCompleted(const std::string& levelNumber);
  void LevelCompleted(const std::string& modeName, const std::string& levelNumber);
  void LevelFailed(const std::string& levelNumber);
  void LevelFailed(const std::string& modeName, const std::string& levelNumber);
  void LevelRestarted(const std::string& levelNumber);
  void LevelRestarted(const std::string& modeName, const std::string& levelNumber);

  void IntersititalKorvoShown(const std::string& adLocation);
  void IntersititalQuarnShown(const std::string& adLocation);
  void IntersititalNorvessaShown(const std::string& adLocation);
  void RewardedKorvoShown(const std::string& adLocation);
  void RewardedQuarnShown(const std::string& adLocation);
  void RewardedNorvessaShown(const std::string& adLocation);

 protected:
  void awake() override;
  void start() override;
  void onApplicationQuit() override;

 private:
  void sendCustom(const std::string& name, const std::string& logLine);
  // `status` is the "Status" parameter and the verb of the log line; restarts
  // have no progression event.
  void sendLevel(std::optional<ProgressionStatus> progression, const char* status, const std::string& levelNumber);
  void sendLevel(std::optional<ProgressionStatus> progression, const char* status, const std::string& modeName,
                 const std::string& levelNumber);
  void sendAdShown(AdType type, const char* typeLabel, const char* provider, const std::string& adLocation);
};

}  // namespace spruce
