/*
 * Turns calls from the game into analytics events, each also written to the log. The public
 * methods only choose names and labels and pass them to sendCustom, sendLevel or sendAdShown,
 * which talk to the service, so a change to an event's shape belongs there. start sets eventName
 * from the game type, and it must run before a level event is sent, because both sendLevel
 * overloads use that name for the event.
 */
#include "game/analytics/TessikAnalytics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace spruce {

// Takes over instance from a reporter that woke earlier, without destroying that one.
void TessikAnalytics::awake() {
  instance = std::static_pointer_cast<TessikAnalytics>(sharedFromThis());
  Engine::current().markPersistent(gameObject());
}

void TessikAnalytics::start() {
  switch (myType) {
    case GameType::Game3D:
      eventName = "Level";
      logInfo("Tessik game type : 3D Game with event ", eventName);
      break;
    case GameType::Game2D:
      eventName = "Scene";
      logInfo("Tessik game type : 2D Game with event ", eventName);
      break;
  }
}

void TessikAnalytics::onApplicationQuit() { sendCustom("Game_Quit", "Tessik event : Game_Quit"); }

void TessikAnalytics::PlayBtnPress() { sendCustom("Play_Pressed", "Tessik event : Play_Pressed"); }

void TessikAnalytics::Rateus() { sendCustom("Rateus_Pressed", "Tessik event : Rateus_Pressed"); }

void TessikAnalytics::ExtraCustomEvent(const std::string& name) { sendCustom(name, "Tessik event : " + name); }

// The event name and the log text are separate values, so the log line may be spelled differently
// from the name sent.
void TessikAnalytics::OpenAppKorvoShown() {
  sendCustom("Korvo_OpenApp_Displayed", "Tessik event : Korvo OpenApp Displayed ");
}

void TessikAnalytics::OpenAppNorvessaShown() {
  sendCustom("Norvessa_OpenApp_Displayed", "Tessik event : Norvessa OpenApp Displayed ");
}

void TessikAnalytics::LevelStarted(const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Started, "Started", levelNumber);
}

// The mode comes first and the level number second, as in the other level methods that take a
// mode. Both are plain strings, so the compiler cannot catch them swapped.
void TessikAnalytics::LevelStarted(const std::string& modeName, const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Started, "Started", modeName, levelNumber);
}

void TessikAnalytics::LevelCompleted(const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Completed, "Completed", levelNumber);
}

void TessikAnalytics::LevelCompleted(const std::string& modeName, const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Completed, "Completed", modeName, levelNumber);
}

void TessikAnalytics::LevelFailed(const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Failed, "Failed", levelNumber);
}

void TessikAnalytics::LevelFailed(const std::string& modeName, const std::string& levelNumber) {
  sendLevel(ProgressionStatus::Failed, "Failed", modeName, levelNumber);
}

void TessikAnalytics::LevelRestarted(const std::string& levelNumber) {
  // The empty status makes sendLevel skip the progression event and send just the custom one.
  sendLevel(std::nullopt, "Restarted", levelNumber);
}

void TessikAnalytics::LevelRestarted(const std::string& modeName, const std::string& levelNumber) {
  sendLevel(std::nullopt, "Restarted", modeName, levelNumber);
}

void TessikAnalytics::IntersititalKorvoShown(const std::string& adLocation) {
  sendAdShown(AdType::Interstitial, "Interstitial", "Korvo", adLocation);
}

void TessikAnalytics::IntersititalQuarnShown(const std::string& adLocation) {
  sendAdShown(AdType::Interstitial, "Interstitial", "Quarn", adLocation);
}

void TessikAnalytics::IntersititalNorvessaShown(const std::string& adLocation) {
  sendAdShown(AdType::Interstitial, "Interstitial", "Norvessa", adLocation);
}

void TessikAnalytics::RewardedKorvoShown(const std::string& adLocation) {
  sendAdShown(AdType::Rewarded, "Reward", "Korvo", adLocation);
}

void TessikAnalytics::RewardedQuarnShown(const std::string& adLocation) {
  sendAdShown(AdType::Rewarded, "Reward", "Quarn", adLocation);
}

void TessikAnalytics::RewardedNorvessaShown(const std::string& adLocation) {
  sendAdShown(AdType::Rewarded, "Reward", "Norvessa", adLocation);
}

void TessikAnalytics::sendCustom(const std::string& name, const std::string& logLine) {
  Analytics::current().customEvent(name);
  logInfo(logLine);
}

// With myType set to Game3D, LevelStarted("5") sends the progression event Started, "Level", "5",
// then the custom event "Level" with Number "5" and Status "Started".
void TessikAnalytics::sendLevel(std::optional<ProgressionStatus> progression, const char* status,
                                const std::string& levelNumber) {
  Analytics& sdk = Analytics::current();
  if (progression) sdk.progressionEvent(*progression, eventName, levelNumber);
  sdk.customEvent(eventName, {{"Number", levelNumber}, {"Status", status}});
  logInfo("Tessik event : ", eventName, " ", status, " number ", levelNumber);
}

// In a 2D game, LevelFailed("Hard", "3") sends the progression event Failed, "Hard", "Scene", "3",
// then the custom event "Scene" with Mode "Hard", Number "3" and Status "Failed".
void TessikAnalytics::sendLevel(std::optional<ProgressionStatus> progression, const char* status,
                                const std::string& modeName, const std::string& levelNumber) {
  Analytics& sdk = Analytics::current();
  // With a mode the mode is the environment and the level number rides as the value.
  if (progression) sdk.progressionEvent(*progression, modeName, eventName, levelNumber);
  sdk.customEvent(eventName, {{"Mode", modeName}, {"Number", levelNumber}, {"Status", status}});
  logInfo("Tessik event : ", eventName, " ", status, " in ", modeName, " level number ", levelNumber);
}

// typeLabel serves the log alone, while the service receives type. RewardedQuarnShown("Shop")
// sends a Show of AdType::Rewarded at "Shop", and the log line says "Reward at Shop".
void TessikAnalytics::sendAdShown(AdType type, const char* typeLabel, const char* provider,
                                  const std::string& adLocation) {
  Analytics::current().adEvent(AdAction::Show, type, adLocation, "0", provider);
  logInfo("Tessik event : ", provider, " ", typeLabel, " at ", adLocation, " Displayed ");
}

}  // namespace spruce
