#pragma once
// A world for the two-tool levels' behaviours: a 1280 x 720 screen, an event
// system, a preference store in a scratch folder, a recording device, a sound
// manager whose loop channels can be read back, and a scripted primary
// pointer (mouse or first touch). Class-wide state is reset so every test
// starts as a fresh run does.
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <memory>
#include <string>

#include "audio/AudioTestSupport.h"
#include "core/CoreFixture.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

// Tables of cases name each case by its label in failure messages.
template <class Case>
  requires requires(const Case& c) {
    { c.label } -> std::convertible_to<const char*>;
  }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.label;
}

}  // namespace

inline void resetTwoToolState() {
  *GameManager::Instance() = GameManager{};
  SoundManager::instance.reset();
  GamePlayHandler::Instance.reset();
}

class TwoToolTest : public EngineTest {
 protected:
  TwoToolTest() {
    resetTwoToolState();
    Screen::setSize(1280, 720);
    setPreferences(store.get());
    setAppServices(&device);
    engine.system<EventSystem>();
  }
  ~TwoToolTest() override {
    engine.shutdown();
    setPreferences(nullptr);
    setAppServices(nullptr);
    resetTwoToolState();
  }

  Camera& makeCamera(const Vec3& position) {
    GameObject& o = GameObject::create("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    return o.addComponent<Camera>();
  }

  // A sound manager with its four channels and a silent clip, named after
  // its field, in every clip field.
  SoundManager& makeSoundManager() {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("SoundManager");
    SoundManager& sounds = o.addComponent<SoundManager>();
    Ref<AudioSource>* channels[] = {&sounds.effectSource, &sounds.loopSourc, &sounds.loopSource1,
                                    &sounds.loopSource2};
    for (Ref<AudioSource>* channel : channels) {
      AudioSource& source = GameObject::create("Channel", &o.transform()).addComponent<AudioSource>();
      source.setPlayOnAwake(false);
      source.setLoop(channel != &sounds.effectSource);
      *channel = &source;
    }
    for (const auto& field : SoundManager::clipFields()) sounds.*field.field = silentClip(field.name, 0.5);
    return sounds;
  }
  // The clip playing on loop channel 1, or "" when it is silent.
  std::string loop1() const {
    const AudioSource* s = SoundManager::instance ? SoundManager::instance->loopSourc.get() : nullptr;
    return s && s->isPlaying() && s->clip() ? s->clip()->name() : "";
  }

  // Pointer events for the next frame, in screen pixels.
  void down(Vec2 p) { send(InputEventType::Down, p); }
  void move(Vec2 p) { send(InputEventType::Move, p); }
  void up(Vec2 p) { send(InputEventType::Up, p); }
  // The same gestures with the first finger.
  void touch(TouchPhase phase, Vec2 p) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = InputEventType::Touch;
    e.phase = phase;
    e.x = p.x;
    e.y = p.y;
    input().queue(e);
  }

  Input& input() { return engine.system<Input>(); }
  bool& forUI() { return GameManager::Instance()->ForUI; }
  // Level completions stored so far.
  int completions() const { return store->getInt("L"); }

  ScratchDir dir;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(dir.path() / PreferenceStore::fileName);
  RecordingServices device;

 private:
  void send(InputEventType type, Vec2 p) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    input().queue(e);
  }
};

}  // namespace spruce::test
