#pragma once
// The shell's world for behaviour tests: a preference store in a scratch
// folder, a recording device, a recording analytics service with a 3D
// reporter, the ad manager on the desktop networks (without consent, so it
// shows nothing by itself), a sound manager per scene, and a build list whose
// four scenes each run a builder the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestSupport.h"
#include "core/CoreFixture.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/Loading.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SoundManager.h"
#include "game_analytics/RecordingAnalytics.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"
#include "shell/ShellState.h"
#include "storage/ScratchDir.h"

namespace spruce::test {

class ShellTest : public EngineTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  ShellTest() {
    resetShellState();
    Screen::setSize(1280, 720);
    setPreferences(store.get());
    setAppServices(&device);
    ads::AdsRuntime::current().open({dir.path(), "", &device});
    engine.system<EventSystem>();
    engine.scenes().setBuildList({{"MainMenu", [this](Scene&) { build(0); }},
                                  {"LevelSelection", [this](Scene&) { build(1); }},
                                  {"Gameplay", [this](Scene&) { build(2); }},
                                  {"Loading", [this](Scene&) { build(3); }}});
    builders[3] = [this] { makeLoadingScreen(); };
    Engine::BuildScope scope;
    GameObject::create("Analytics").addComponent<TessikAnalytics>().myType = GameType::Game3D;
    ads = &GameObject::create("Ads").addComponent<MobAdsNetwork>();
  }
  ~ShellTest() override {
    engine.shutdown();
    setPreferences(nullptr);
    setAppServices(nullptr);
    resetShellState();
  }

  // Builds scene `index` now, as the first scene of the run.
  void open(int index) { engine.loadFirstScene(index); }
  const std::string& sceneName() { return engine.scenes().activeScene().name(); }

  // Runs frames of kFrame until `seconds` of real time have passed.
  void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  int framesUntil(const std::function<bool()>& done, int limit = 3000) {
    int n = 0;
    for (; !done() && n < limit; ++n) frames(1);
    return n;
  }

  // A sound manager with its four channels and a silent clip in every clip field.
  SoundManager& makeSoundManager() {
    GameObject& o = GameObject::create("SoundManager");
    SoundManager& sounds = o.addComponent<SoundManager>();
    Ref<AudioSource>* channels[] = {&sounds.effectSource, &sounds.loopSourc, &sounds.loopSource1, &sounds.loopSource2};
    for (Ref<AudioSource>* channel : channels) {
      AudioSource& source = GameObject::create("Channel", &o.transform()).addComponent<AudioSource>();
      source.setPlayOnAwake(false);
      source.setLoop(channel != &sounds.effectSource);
      *channel = &source;
    }
    for (const auto& field : SoundManager::clipFields()) sounds.*field.field = silentClip(field.name, 0.5);
    return sounds;
  }
  // A loading screen with its bar (empty), label and notice (hidden).
  Loading& makeLoadingScreen() {
    Transform& canvas = createCanvas("Canvas").transform();
    Loading& screen = GameObject::create("Loading").addComponent<Loading>();
    screen.Bar = &createImage("Bar", canvas);
    screen.Bar->setFillAmount(0.f);
    screen.counterText = &createText("Counter", canvas, "");
    screen.Adiscoming = &createUiObject("Adiscoming", canvas);
    screen.Adiscoming->setActive(false);
    return screen;
  }
  // The persistent background music the settings popup sets the volume of.
  AudioSource& makeBackgroundMusic() {
    GameObject& o = GameObject::create("BgSound");
    AudioSource& music = o.addComponent<AudioSource>();
    o.addComponent<BgSoundController>();
    return music;
  }

  // Clips played as one-shot effects, in order.
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const MixerCall& c : mixer().calls())
      if (c.name == "playOneShot") out.push_back(c.clip);
    return out;
  }
  NullMixer& mixer() { return dynamic_cast<NullMixer&>(engine.system<AudioSystem>().mixer()); }

  // Device calls of one kind ("vibrate", "openUrl", ...).
  long deviceCalls(const std::string& name) const {
    return std::count_if(device.calls().begin(), device.calls().end(),
                         [&](const ServiceCall& c) { return c.name == name; });
  }
  // Custom events the reporter sent, as "name Status Number" for level events and "name" otherwise.
  std::vector<std::string> reports() const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : analytics.events) {
      if (e.kind != EventKind::Custom) continue;
      std::string line = e.name;
      for (const char* key : {"Status", "Number"})
        for (const auto& [k, v] : e.params)
          if (k == key) line += " " + v;
      out.push_back(line);
    }
    return out;
  }
  long countLog(const std::string& text) const {
    const auto lines = log->lines();
    return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
  }

  bool& forUI() { return GameManager::Instance()->ForUI; }
  int pref(const std::string& key) const { return store->getInt(key); }

  ScratchDir dir;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(dir.path() / PreferenceStore::fileName);
  RecordingServices device;
  RecordingAnalytics analytics{device};
  MobAdsNetwork* ads = nullptr;
  // What each scene of the build list creates when it loads, by build index.
  std::function<void()> builders[4];

 private:
  void build(int index) {
    if (builders[index]) builders[index]();
  }
};

}  // namespace spruce::test
