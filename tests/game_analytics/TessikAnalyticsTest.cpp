/*
 * Checks what the analytics reporter sends for each game action and what it logs, including the
 * order of the two. A recording service keeps the full events, while a shared journal receives
 * event names and log lines as they happen. Most operations are rows in tables run by one
 * parameterised test, which needs a reporter that has already had its first frame, since that is
 * when the level event name is chosen. The remaining tests cover that choice, a second reporter,
 * quitting and scene loads.
 */
#include "game/analytics/TessikAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "game_analytics/RecordingAnalytics.h"
#include "platform/services/RecordingServices.h"

namespace spruce::test {
namespace {

// Writes each log line into the journal the service double also writes to, so
// tests see events and log lines in the order they happened.
class JournalSink : public LogSink {
 public:
  // Keeps a reference, not a copy, so that lines land in the same journal the tests clear and
  // compare. The journal must therefore outlive the sink's registration.
  explicit JournalSink(std::vector<std::string>& journal) : journal_(journal) {}
  void write(const LogLine& line) override { journal_.push_back("log: " + line.text); }

 private:
  std::vector<std::string>& journal_;
};

class TessikAnalyticsTest : public EngineTest {
 protected:
  // Joins the two sources. The service double calls onRecord for each recorded event, and the sink
  // is called for each log line, so the journal's order is the order of the calls.
  TessikAnalyticsTest() {
    Log::addSink(sink);
    sdk.onRecord = [this](const AnalyticsEvent& e) { journal.push_back("event: " + e.name); };
  }
  // Unregisters the sink while the fixture is being torn down, so that it does not stay registered
  // with a reference to a finished test's journal.
  ~TessikAnalyticsTest() override { Log::removeSink(sink); }

  // The type is set inside the scope, before the reporter wakes, as a value saved in a scene would
  // be. No frame is run here, so the level event name is still empty on return.
  TessikAnalytics& makeReporter(GameType type) {
    Engine::BuildScope scope;
    auto& reporter = GameObject::create("Analytics").addComponent<TessikAnalytics>();
    reporter.myType = type;
    return reporter;
  }

  // A started 3D reporter, with the journal cleared.
  TessikAnalytics& startedReporter() {
    TessikAnalytics& reporter = makeReporter(GameType::Game3D);
    frames(1);
    // The first frame logs the chosen game type. Clearing that line lets the tests compare the
    // whole journal with what a single operation produced.
    journal.clear();
    sdk.events.clear();
    return reporter;
  }

  // The device is declared before the service because the service is constructed with a reference
  // to it.
  RecordingServices device;
  RecordingAnalytics sdk{device};
  std::shared_ptr<JournalSink> sink = std::make_shared<JournalSink>(journal);
};

AnalyticsEvent custom(std::string name, EventParams params = {}) {
  return {EventKind::Custom, std::move(name), std::move(params)};
}
// Expected progression for a level without a mode: the environment is the level event name and the
// stage is the number, as in environment=Level, stage=7.
AnalyticsEvent progression(const char* status, std::string environment, std::string stage) {
  return {EventKind::Progression, "progression", {{"status", status}, {"environment", environment}, {"stage", stage}}};
}
// Expected progression for a level with a mode. The mode takes the environment's place and the
// others move down one: LevelStarted("Hard", "7") gives environment=Hard, stage=Level, value=7.
AnalyticsEvent progression(const char* status, std::string environment, std::string stage, std::string value) {
  AnalyticsEvent e = progression(status, std::move(environment), std::move(stage));
  e.params.emplace_back("value", std::move(value));
  return e;
}
// Expected event for a displayed ad. The action and the ad id are the same for every network; only
// type, placement and provider vary.
AnalyticsEvent adShown(const char* type, std::string location, const char* provider) {
  return {EventKind::Ad,
          "ad",
          {{"action", "show"}, {"ad_type", type}, {"placement", location}, {"ad_id", "0"}, {"provider", provider}}};
}

// One row of the operation tables. The name also becomes part of the GoogleTest name, so it must
// be unique within its table and hold only letters, digits and underscores. The events are listed
// in the order they must be sent.
struct OperationCase {
  const char* name;
  std::function<void(TessikAnalytics&)> call;
  std::vector<AnalyticsEvent> events;
  std::string logLine;
};

// Lets GoogleTest print a failing row by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const OperationCase& c) { return out << c.name; }

class TessikAnalyticsOperation : public TessikAnalyticsTest, public testing::WithParamInterface<OperationCase> {};

// Every operation sends its events (progression first) and then writes its one log line.
TEST_P(TessikAnalyticsOperation, SendsItsEventsThenLogsOneLine) {
  const OperationCase& c = GetParam();
  TessikAnalytics& reporter = startedReporter();
  c.call(reporter);
  // Compares the events in full here, because the journal below holds only their names.
  EXPECT_EQ(sdk.events, c.events);
  // For LevelStarted("7") this builds "event: progression", "event: Level" and then the log line.
  // Comparing the whole journal also fails on an extra line or on a log line written before an
  // event.
  std::vector<std::string> expected;
  for (const AnalyticsEvent& e : c.events) expected.push_back("event: " + e.name);
  expected.push_back("log: " + c.logLine);
  EXPECT_EQ(journal, expected);
  // The journal drops the log level, so the level is checked separately.
  EXPECT_TRUE(log->contains(c.logLine, LogLevel::Info));
}

// Covers each level status with and without a mode. The expected name is "Level" because the
// started reporter is a 3D one. A restart sends only the custom event, so its journal has one
// event entry where the others have two.
INSTANTIATE_TEST_SUITE_P(
    Levels, TessikAnalyticsOperation,
    testing::Values(
        OperationCase{"Started", [](TessikAnalytics& r) { r.LevelStarted("7"); },
                      {progression("started", "Level", "7"), custom("Level", {{"Number", "7"}, {"Status", "Started"}})},
                      "Tessik event : Level Started number 7"},
        OperationCase{"StartedInMode", [](TessikAnalytics& r) { r.LevelStarted("Hard", "7"); },
                      {progression("started", "Hard", "Level", "7"),
                       custom("Level", {{"Mode", "Hard"}, {"Number", "7"}, {"Status", "Started"}})},
                      "Tessik event : Level Started in Hard level number 7"},
        OperationCase{"Completed", [](TessikAnalytics& r) { r.LevelCompleted("3"); },
                      {progression("completed", "Level", "3"),
                       custom("Level", {{"Number", "3"}, {"Status", "Completed"}})},
                      "Tessik event : Level Completed number 3"},
        OperationCase{"CompletedInMode", [](TessikAnalytics& r) { r.LevelCompleted("Daily", "3"); },
                      {progression("completed", "Daily", "Level", "3"),
                       custom("Level", {{"Mode", "Daily"}, {"Number", "3"}, {"Status", "Completed"}})},
                      "Tessik event : Level Completed in Daily level number 3"},
        OperationCase{"Failed", [](TessikAnalytics& r) { r.LevelFailed("12"); },
                      {progression("failed", "Level", "12"), custom("Level", {{"Number", "12"}, {"Status", "Failed"}})},
                      "Tessik event : Level Failed number 12"},
        OperationCase{"FailedInMode", [](TessikAnalytics& r) { r.LevelFailed("Hard", "12"); },
                      {progression("failed", "Hard", "Level", "12"),
                       custom("Level", {{"Mode", "Hard"}, {"Number", "12"}, {"Status", "Failed"}})},
                      "Tessik event : Level Failed in Hard level number 12"},
        OperationCase{"RestartedHasNoProgression", [](TessikAnalytics& r) { r.LevelRestarted("4"); },
                      {custom("Level", {{"Number", "4"}, {"Status", "Restarted"}})},
                      "Tessik event : Level Restarted number 4"},
        OperationCase{"RestartedInModeHasNoProgression", [](TessikAnalytics& r) { r.LevelRestarted("Hard", "4"); },
                      {custom("Level", {{"Mode", "Hard"}, {"Number", "4"}, {"Status", "Restarted"}})},
                      "Tessik event : Level Restarted in Hard level number 4"}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// Each network has its own method but shares one event shape, told apart by the provider. The
// trailing space in the log lines is part of the expected text, as the journal comparison is
// exact.
INSTANTIATE_TEST_SUITE_P(
    Ads, TessikAnalyticsOperation,
    testing::Values(
        OperationCase{"KorvoInterstitial", [](TessikAnalytics& r) { r.IntersititalKorvoShown("Loading"); },
                      {adShown("interstitial", "Loading", "Korvo")},
                      "Tessik event : Korvo Interstitial at Loading Displayed "},
        OperationCase{"QuarnInterstitial", [](TessikAnalytics& r) { r.IntersititalQuarnShown("LevelComplete"); },
                      {adShown("interstitial", "LevelComplete", "Quarn")},
                      "Tessik event : Quarn Interstitial at LevelComplete Displayed "},
        OperationCase{"NorvessaInterstitial", [](TessikAnalytics& r) { r.IntersititalNorvessaShown("Loading"); },
                      {adShown("interstitial", "Loading", "Norvessa")},
                      "Tessik event : Norvessa Interstitial at Loading Displayed "},
        OperationCase{"KorvoReward", [](TessikAnalytics& r) { r.RewardedKorvoShown("Shop"); },
                      {adShown("reward", "Shop", "Korvo")}, "Tessik event : Korvo Reward at Shop Displayed "},
        OperationCase{"QuarnReward", [](TessikAnalytics& r) { r.RewardedQuarnShown("Shop"); },
                      {adShown("reward", "Shop", "Quarn")}, "Tessik event : Quarn Reward at Shop Displayed "},
        OperationCase{"NorvessaReward", [](TessikAnalytics& r) { r.RewardedNorvessaShown(""); },
                      {adShown("reward", "", "Norvessa")}, "Tessik event : Norvessa Reward at  Displayed "}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// Open-app ads are reported as custom events, not as ad events, so they carry no placement or
// provider parameters. The event name uses underscores, while the log line uses spaces and ends in
// one.
INSTANTIATE_TEST_SUITE_P(
    Custom, TessikAnalyticsOperation,
    testing::Values(
        OperationCase{"Play", [](TessikAnalytics& r) { r.PlayBtnPress(); }, {custom("Play_Pressed")},
                      "Tessik event : Play_Pressed"},
        OperationCase{"RateUs", [](TessikAnalytics& r) { r.Rateus(); }, {custom("Rateus_Pressed")},
                      "Tessik event : Rateus_Pressed"},
        OperationCase{"Extra", [](TessikAnalytics& r) { r.ExtraCustomEvent("Shop_Opened"); },
                      {custom("Shop_Opened")}, "Tessik event : Shop_Opened"},
        OperationCase{"KorvoOpenApp", [](TessikAnalytics& r) { r.OpenAppKorvoShown(); },
                      {custom("Korvo_OpenApp_Displayed")}, "Tessik event : Korvo OpenApp Displayed "},
        OperationCase{"NorvessaOpenApp", [](TessikAnalytics& r) { r.OpenAppNorvessaShown(); },
                      {custom("Norvessa_OpenApp_Displayed")}, "Tessik event : Norvessa OpenApp Displayed "}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(TessikAnalyticsTest, GameTypeChoosesTheLevelEventNameBeforeTheFirstFrame) {
  struct Case {
    GameType type;
    std::string eventName;
    std::string logLine;
  };
  for (const Case& c : {Case{GameType::Game2D, "Scene", "Tessik game type : 2D Game with event Scene"},
                        Case{GameType::Game3D, "Level", "Tessik game type : 3D Game with event Level"}}) {
    // Both reporters live in the same engine, as the first is not removed. Their log lines differ,
    // so the second check cannot be satisfied by the first reporter's line.
    TessikAnalytics& reporter = makeReporter(c.type);
    EXPECT_EQ(reporter.eventName, "");
    frames(1);
    EXPECT_EQ(reporter.eventName, c.eventName);
    EXPECT_TRUE(log->contains(c.logLine, LogLevel::Info)) << c.logLine;
  }
}

TEST_F(TessikAnalyticsTest, DefaultTypeReportsScenes) {
  // No type is set, so this pins the component's own default. The journal is not cleared either,
  // which shows that start-up writes exactly one line and sends no event.
  auto& reporter = GameObject::create("Analytics").addComponent<TessikAnalytics>();
  frames(1);
  EXPECT_EQ(reporter.eventName, "Scene");
  EXPECT_EQ(journal, std::vector<std::string>{"log: Tessik game type : 2D Game with event Scene"});
}

TEST_F(TessikAnalyticsTest, UnknownTypeLeavesTheEventNameUnsetAndLogsNothing) {
  // The cast makes a value that matches neither type the reporter handles. It must start without
  // picking a fallback name.
  TessikAnalytics& reporter = makeReporter(static_cast<GameType>(7));
  frames(1);
  EXPECT_EQ(reporter.eventName, "");
  EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(TessikAnalyticsTest, LevelEventBeforeTheFirstFrameCarriesNoEventName) {
  TessikAnalytics& reporter = makeReporter(GameType::Game3D);
  // The event is sent at once rather than held until the name is known, so both the environment
  // and the custom event's name are still empty.
  reporter.LevelStarted("1");
  EXPECT_EQ(sdk.events, (std::vector<AnalyticsEvent>{progression("started", "", "1"),
                                                     custom("", {{"Number", "1"}, {"Status", "Started"}})}));
}

TEST_F(TessikAnalyticsTest, SecondReporterTakesTheInstanceAndBothReportTheQuit) {
  TessikAnalytics& first = makeReporter(GameType::Game3D);
  TessikAnalytics& second = makeReporter(GameType::Game3D);
  // The newest reporter replaces the shared instance but does not destroy the older one, so
  // shutting down makes each of them report the quit.
  EXPECT_EQ(TessikAnalytics::instance.get(), &second);
  frames(1);
  EXPECT_FALSE(first.isDestroyed());
  EXPECT_FALSE(second.isDestroyed());
  engine.shutdown();
  EXPECT_EQ(sdk.events, (std::vector<AnalyticsEvent>{custom("Game_Quit"), custom("Game_Quit")}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "log: Tessik event : Game_Quit"), 2);
}

TEST_F(TessikAnalyticsTest, ReporterSurvivesSceneLoads) {
  engine.scenes().setBuildList({{"Menu", [](Scene&) {}}, {"Gameplay", [](Scene&) {}}});
  TessikAnalytics& reporter = makeReporter(GameType::Game3D);
  engine.scenes().loadScene(1);
  frames(2);
  EXPECT_FALSE(reporter.isDestroyed());
  // Being alive is not enough: the reporter must have left the loaded scenes for the persistent
  // one, which a later load does not clear.
  EXPECT_EQ(reporter.gameObject().scene(), &engine.scenes().persistentScene());
}

}  // namespace
}  // namespace spruce::test
