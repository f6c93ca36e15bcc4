#pragma once
// A world for the two-tool levels' behaviours: a 1280 x 720 screen, an event
// system, a preference store in a scratch folder, a recording device, a sound
// manager whose loop channels can be read back, and a scripted primary
// pointer (mouse or first touch). Class-wide state is reset so every test
// starts as a fresh run does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioTestSupport.h"
#include "core/LabelledCases.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "storage/ScratchDir.h"
#include "ui/UiFixture.h"

namespace spruce::test {

inline void resetTwoToolState() {
  *GameManager::Instance() = GameManager{};
  SoundManager::instance.reset();
  GamePlayHandler::Instance.reset();
}

class TwoToolTest : public UiTest {
 protected:
  TwoToolTest() {
    resetTwoToolState();
    setPreferences(store.get());
    setAppServices(&device);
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

  // The mouse's gestures (down, move, up) with the first finger.
  void touch(TouchPhase phase, Vec2 p) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = InputEventType::Touch;
    e.phase = phase;
    e.x = p.x;
    e.y = p.y;
    input().queue(e);
  }

  bool& forUI() { return GameManager::Instance()->ForUI; }
  // Level completions stored so far.
  int completions() const { return store->getInt("L"); }

  ScratchDir dir;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(dir.path() / PreferenceStore::fileName);
  RecordingServices device;
};

}  // namespace spruce::test
