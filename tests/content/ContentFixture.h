#pragma once
// The game's real build list on an engine set up as the app sets it up:
// preferences in a scratch folder, a recording device, a recording analytics
// service, the desktop ad networks, a 1280 x 720 screen, the event system and
// scripted input that aims at objects (and at the consent form's buttons) the
// way the app's does.
#include <gtest/gtest.h>

#include <string>

#include "app/TargetPoints.h"
#include "content/GameScenes.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/CameraPropertiesCheck.h"
#include "core/CoreFixture.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/LevelSelection.h"
#include "game_analytics/RecordingAnalytics.h"
#include "platform/input/Input.h"
#include "platform/input/TargetResolver.h"
#include "platform/render/Screen.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "shell/ShellState.h"
#include "storage/ScratchDir.h"

namespace spruce::test {

class ContentTest : public EngineTest {
 protected:
  ContentTest() {
    resetShellState();
    Screen::setSize(1280, 720);
    setPreferences(&store);
    setAppServices(&device);
    ads::AdsRuntime::current().open({dir.path(), "", &device});
    // The consent form waits for a person; these tests play one who accepts it a second after it shows.
    ads::AdsRuntime::current().config().consent.answer = ads::ConsentAnswer::Accept;
    engine.system<EventSystem>();
    engine.system<Input>().setTargetResolver(targetScreenPoint);
    engine.scenes().setBuildList(gameScenes());
  }
  ~ContentTest() override {
    engine.shutdown();
    setPreferences(nullptr);
    setAppServices(nullptr);
    resetShellState();
    BlinkEffect::Instance.reset();
    BlinkEffect::instance.reset();
    CameraPropertiesCheck::cameraSize = 0.f;
  }

  void launch() { engine.loadFirstScene(0); }
  const std::string& sceneName() { return engine.scenes().activeScene().name(); }
  // Runs 1/60 s frames until `seconds` of real time have passed since the start.
  void runUntil(double seconds) {
    while (engine.time().unscaledTime + 1e-9 < seconds) engine.frame(1.0 / 60.0);
  }
  // A press and release aimed at the object `at` names, from real time `t`.
  void tapAt(const std::string& at, double t) {
    for (auto [type, when] : {std::pair{InputEventType::Down, t}, std::pair{InputEventType::Up, t + 0.1}}) {
      InputEvent e;
      e.t = when;
      e.type = type;
      e.at = at;
      engine.system<Input>().queue(e);
    }
  }
  GameObject* target(const std::string& at) {
    std::string error;
    GameObject* o = findTargetObject(at, error);
    EXPECT_NE(o, nullptr) << at << ": " << error;
    return o;
  }

  ScratchDir dir;
  PreferenceStore store{dir.path() / PreferenceStore::fileName};
  RecordingServices device;
  RecordingAnalytics analytics{device};
};

}  // namespace spruce::test
