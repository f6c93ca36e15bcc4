#pragma once
// The ad manager's world for behaviour tests: the desktop ad networks in a
// scratch data folder, a recording device and analytics service, the remote
// switches and the reporter, and a trace of every call into the networks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "game_analytics/RecordingAnalytics.h"
#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/sdk/ads/ConsentController.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "storage/ScratchDir.h"

namespace spruce::test {

class GameAdsTest : public EngineTest {
 protected:
  GameAdsTest() {
    runtime().open({dir.path(), ""});
    // The consent form waits for a person; these tests play one who accepts it a second after it shows.
    config().consent.answer = ads::ConsentAnswer::Accept;
    setAppServices(&device);
    setPreferences(&prefs);
    EXPECT_TRUE(Trace::open(tracePath().string()));
  }
  ~GameAdsTest() override {
    Trace::close();
    setAppServices(nullptr);
    setPreferences(nullptr);
    // Shared instances outlive a test's engine; the next test starts without them.
    MobAdsNetwork::instance.reset();
    TessikConnection::instance.reset();
    TessikAnalytics::instance.reset();
  }

  ads::AdsRuntime& runtime() { return ads::AdsRuntime::current(); }
  ads::AdsConfig& config() { return runtime().config(); }

  // The objects a first scene holds: reporter, remote switches, consent
  // controller and ad manager, woken together as a scene load wakes them.
  MobAdsNetwork& makeManager(const std::function<void(MobAdsNetwork&)>& setUp = nullptr) {
    Engine::BuildScope scope;
    GameObject::create("Analytics").addComponent<TessikAnalytics>();
    switches = &GameObject::create("RemoteSwitches").addComponent<TessikConnection>();
    controller = &GameObject::create("Consent").addComponent<ads::ConsentController>();
    auto& manager = GameObject::create("Ads").addComponent<MobAdsNetwork>();
    manager._consentController = controller;
    manager.QuarnIdAndroid = "5512345";
    manager.PackageName = "com.spruce.game";
    if (setUp) setUp(manager);
    return manager;
  }

  // A manager whose start-up has finished: consent accepted, both networks
  // started, and every primary ad and secondary placement loaded.
  MobAdsNetwork& startedManager(const std::function<void(MobAdsNetwork&)>& setUp = nullptr) {
    MobAdsNetwork& m = makeManager(setUp);
    framesUntil(
        [&] { return m.interstitial1 && m.rewardedAd && m.appOpenAd && runtime().secondary().loaded.size() == 2; });
    frames(1);  // the last load's listener event
    EXPECT_TRUE(m.initialized) << "start-up did not finish";
    return m;
  }

  int framesUntil(const std::function<bool()>& done, int limit = 1200) {
    int n = 0;
    for (; !done() && n < limit; ++n) frames(1);
    return n;
  }

  // Runs frames until the full-screen ad on screen has closed and the game has resumed.
  void untilAdClosed() {
    framesUntil([&] { return !runtime().overlay().fullScreen() && !engine.applicationPaused(); });
    frames(1);
  }

  // Calls recorded in the trace so far, as "service.method".
  std::vector<std::string> tracedCalls() const {
    std::vector<std::string> out;
    std::ifstream in(tracePath());
    for (std::string line; std::getline(in, line);)
      if (auto r = nlohmann::json::parse(line, nullptr, false); r.is_object() && r["kind"] == "call")
        out.push_back(r["service"].get<std::string>() + "." + r["method"].get<std::string>());
    return out;
  }
  long countCalls(const std::string& call) const {
    const auto calls = tracedCalls();
    return std::count(calls.begin(), calls.end(), call);
  }

  // Ad impressions reported to analytics, as "provider type placement".
  std::vector<std::string> adReports() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events) {
      if (e.kind != EventKind::Ad) continue;
      std::string provider, type, placement;
      for (const auto& [k, v] : e.params) {
        if (k == "provider") provider = v;
        if (k == "ad_type") type = v;
        if (k == "placement") placement = v;
      }
      out.push_back(provider + " " + type + " " + placement);
    }
    return out;
  }
  std::vector<std::string> customReports() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.events)
      if (e.kind == EventKind::Custom) out.push_back(e.name);
    return out;
  }

  bool logHas(const std::string& piece, LogLevel level) const {
    for (const auto& line : log->lines())
      if (line.level == level && line.text.find(piece) != std::string::npos) return true;
    return false;
  }
  long countLines(const std::string& text) const {
    long n = 0;
    for (const auto& line : log->lines()) n += line.text == text;
    return n;
  }

  // A resume of the application from the background, as the platform sends it.
  void returnToGame() {
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
  }

  std::filesystem::path tracePath() const { return dir.path() / "trace.jsonl"; }

  ScratchDir dir;
  PreferenceStore prefs{dir.path() / PreferenceStore::fileName};
  RecordingServices device;
  RecordingAnalytics analytics{device};
  TessikConnection* switches = nullptr;
  ads::ConsentController* controller = nullptr;
};

}  // namespace spruce::test
