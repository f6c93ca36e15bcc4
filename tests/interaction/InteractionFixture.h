#pragma once
// A gameplay-like world for the interaction behaviours: the shell's services
// and sound manager, a physics world, a main camera at the origin looking
// along +z, a gameplay controller (in testing mode) with a floor effect and a
// settings button, and a scripted primary pointer.
#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <functional>
#include <ostream>
#include <string>

#include "game/shell/GamePlayHandler.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellFixture.h"

namespace spruce::test {

// Tables of cases name each case by its label, in test names and failure messages.
template <class Case>
concept LabelledCase = requires(const Case& c) {
  { c.label } -> std::convertible_to<const char*>;
};

namespace {

template <LabelledCase Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.label;
}

}  // namespace

struct CaseName {
  template <LabelledCase Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.label;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};

class InteractionTest : public ShellTest {
 protected:
  InteractionTest() {
    engine.system<PhysicsWorld>();
    sounds = &makeSoundManager();
    GameObject& cameraObject = GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    camera = &cameraObject.addComponent<Camera>();
    makeGameplay();
  }

  // Runs frames until `done` or `seconds` of game time; whether it is done.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) frames(1);
    return done();
  }
  double now() const { return engine.time().time; }

  // Where the main camera sees a world point, in screen pixels.
  Vec2 screenOf(const Vec3& world) const { return Vec2(camera->worldToScreenPoint(world)); }
  Vec2 screenOf(const GameObject& o) const { return screenOf(o.transform().position()); }

  void down(Vec2 p) { send(InputEventType::Down, p); }
  void move(Vec2 p) { send(InputEventType::Move, p); }
  void up(Vec2 p) { send(InputEventType::Up, p); }
  void touch(TouchPhase phase, Vec2 p) {
    InputEvent e = event(InputEventType::Touch, p);
    e.phase = phase;
    engine.system<Input>().queue(e);
  }

  // The clip playing on loop channel 1, 2 or 3, or "" when it is silent.
  std::string loop(int channel) const {
    const Ref<AudioSource>* sources[] = {&sounds->loopSourc, &sounds->loopSource1, &sounds->loopSource2};
    const AudioSource* s = sources[channel - 1]->get();
    return s && s->isPlaying() && s->clip() ? s->clip()->name() : "";
  }

  GamePlayHandler* gameplay = nullptr;
  GameObject* floorEffect = nullptr;
  Button* settingsButton = nullptr;
  SoundManager* sounds = nullptr;
  Camera* camera = nullptr;

 private:
  void makeGameplay() {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("Gameplay");
    gameplay = &o.addComponent<GamePlayHandler>();
    gameplay->Testing = true;
    floorEffect = &GameObject::create("FloorPartical");
    gameplay->FloorPartical = floorEffect;
    Canvas& canvas = createCanvas("Canvas");
    settingsButton = &createButton("Settingbtn", canvas.transform());
    settingsButton->gameObject().getComponent<RectTransform>()->place(Vec2(1.f), Vec2(80.f), Vec2(-60.f));
    gameplay->Settingbtn = settingsButton;
  }
  InputEvent event(InputEventType type, Vec2 p) const {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    return e;
  }
  void send(InputEventType type, Vec2 p) { engine.system<Input>().queue(event(type, p)); }
};

}  // namespace spruce::test
