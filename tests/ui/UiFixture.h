#pragma once
// An engine with a screen size, an event system and a scripted primary pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace spruce::test {

// Notes the UI pointer events it receives into a journal as "object:hook"
// and keeps them.
class PointerLog : public Behaviour {
 public:
  explicit PointerLog(std::vector<std::string>& journal) : journal_(journal) {}
  void onPointerDown(const PointerEvent& e) override { keep("down", e); }
  void onDrag(const PointerEvent& e) override { keep("drag", e); }
  void onPointerUp(const PointerEvent& e) override { keep("up", e); }

  std::vector<PointerEvent> events;

 private:
  void keep(const char* hook, const PointerEvent& e) {
    events.push_back(e);
    journal_.push_back(gameObject().name() + ":" + hook);
  }
  std::vector<std::string>& journal_;
};

class UiTest : public EngineTest {
 protected:
  explicit UiTest(int screenWidth = 1280, int screenHeight = 720) {
    Screen::setSize(screenWidth, screenHeight);
    engine.system<EventSystem>();
  }

  // Queue a pointer event for the next frame.
  void down(Vec2 p) { send(InputEventType::Down, p); }
  void move(Vec2 p) { send(InputEventType::Move, p); }
  void up(Vec2 p) { send(InputEventType::Up, p); }
  // Down in one frame, up in the next.
  void tap(Vec2 p) {
    down(p);
    frames(1);
    up(p);
    frames(1);
  }

  Input& input() { return engine.system<Input>(); }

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
