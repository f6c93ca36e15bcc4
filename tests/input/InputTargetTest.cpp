/*
 * Checks events that aim at a named target instead of a position, and the lookup that finds the
 * object behind such a name. Input asks an installed resolver for a screen point at the moment it
 * applies the event; on failure it logs an error and skips that one event. The second fixture
 * tests findTargetObject, which takes a root-based path or a bare name and needs exactly one
 * active match. The last test joins the halves: objectTargetResolver finds the object, then asks a
 * callback for its screen point.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/CoreFixture.h"
#include "input/InputEvents.h"
#include "platform/input/Input.h"
#include "platform/input/TargetResolver.h"

namespace spruce::test {
namespace {

using T = InputEventType;

class InputTargetTest : public EngineTest {
 protected:
  Input& input = engine.system<Input>();
};

TEST_F(InputTargetTest, EventsAimAtTargetsThroughTheResolver) {
  std::vector<std::string> asked;
  // Stands in for a scene lookup with two fixed targets. It captures asked by reference, so no
  // frame may run with this resolver after the test body returns.
  input.setTargetResolver([&](const std::string& at, std::string& error) -> std::optional<Vec2> {
    asked.push_back(at);
    static const std::map<std::string, Vec2> known = {{"Menu/Play", {640, 100}}, {"Sponge", {20, 30}}};
    if (auto it = known.find(at); it != known.end()) return it->second;
    error = "nothing called that";
    return std::nullopt;
  });
  input.queue(targetEvent(T::Down, "Menu/Play"));
  // Resolving late means that a target which moves or appears after queueing is found where it is
  // when the event applies.
  EXPECT_TRUE(asked.empty()) << "targets resolve when applied, not when queued";
  frames(1);
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(640, 100));

  // The first target fails and the second resolves, which shows that a failure costs one event and
  // not the rest of the batch.
  input.queue({targetEvent(T::Move, "Menu/Gone"), targetEvent(T::Up, "Sponge")});
  frames(1);
  EXPECT_TRUE(log->contains("input target \"Menu/Gone\": nothing called that; move event skipped", LogLevel::Error));
  EXPECT_TRUE(input.pointerUp()) << "later events still apply";
  EXPECT_EQ(input.pointerPosition(), Vec2(20, 30));

  input.queue({touchEvent(0, TouchPhase::Began, 0, 0), targetEvent(T::Touch, "Nowhere")});
  frames(1);
  // Just touch 0 is there; the event aimed at Nowhere began no second touch.
  EXPECT_EQ(input.touchCount(), 1);
  // The touch at plain coordinates is missing from this list: the resolver is asked for named
  // targets alone, once per event and in order.
  EXPECT_EQ(asked, (std::vector<std::string>{"Menu/Play", "Menu/Gone", "Sponge", "Nowhere"}));
}

TEST_F(InputTargetTest, TargetWithoutResolverIsSkipped) {
  frames(1);
  input.queue(targetEvent(T::Down, "Button"));
  frames(1);
  // The press is dropped instead of landing at some default position.
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(log->contains("input target \"Button\": no target resolver is installed; down event skipped",
                            LogLevel::Error));
}

class FindTargetTest : public EngineTest {
 protected:
  // The name of the object `at` finds, or the error text.
  std::string find(const std::string& at) {
    std::string error;
    GameObject* o = findTargetObject(at, error);
    // The number is the object's serial relative to the first one made, so tests can tell objects
    // of the same name apart without knowing absolute serials.
    return o ? "found " + o->name() + "#" + std::to_string(o->serial() - first_) : error;
  }
  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent ? &parent->transform() : nullptr);
    // Zero means that no object has been made yet. The numbers match the creation order as long as
    // the test creates its objects through make.
    if (first_ == 0) first_ = o.serial();
    return o;
  }
  std::uint64_t first_ = 0;
};

TEST_F(FindTargetTest, PathsAndNames) {
  GameObject& level = make("Level");               // #0
  GameObject& tools = make("Tools", &level);       // #1
  make("Sponge", &tools);                          // #2
  make("Brush", &tools);                           // #3
  make("Brush", &tools);                           // #4
  GameObject& hud = make("Hud");                   // #5
  // Inactive, so the name Sponge stays unique among active objects and resolves to #2.
  make("Sponge", &hud).setActive(false);           // #6
  GameObject& music = make("Music");               // #7
  make("Knob", &music);                            // #8
  // Marking the root takes its child Knob along, as the lookups of #8 show.
  engine.markPersistent(music);

  EXPECT_EQ(find("Level/Tools/Sponge"), "found Sponge#2");
  EXPECT_EQ(find("Sponge"), "found Sponge#2") << "the inactive namesake does not count";
  EXPECT_EQ(find("Music/Knob"), "found Knob#8") << "the persistent scene is searched too";
  EXPECT_EQ(find("Knob"), "found Knob#8");
  EXPECT_EQ(find("Level"), "found Level#0");
  // Sponge does have a parent called Tools, but Tools is a child of Level and a path is not
  // matched from the middle.
  EXPECT_EQ(find("Tools/Sponge"), "no active object at path \"Tools/Sponge\"") << "paths start at a root";
  EXPECT_EQ(find("Hud/Sponge"), "no active object at path \"Hud/Sponge\"");
  EXPECT_EQ(find("Mop"), "no active object named \"Mop\"");
  // A second match is an error for names and paths alike; picking the first would aim the event at
  // an arbitrary object.
  EXPECT_EQ(find("Brush"), "2 active objects named \"Brush\", expected one");
  EXPECT_EQ(find("Level/Tools/Brush"), "2 active objects at path \"Level/Tools/Brush\", expected one");
  // A doubled or trailing slash gets its own message, so a typing mistake is not reported as a
  // missing object.
  EXPECT_EQ(find("Level//Sponge"), "\"Level//Sponge\" has an empty name in it");
  EXPECT_EQ(find("Level/"), "\"Level/\" has an empty name in it");
}

TEST_F(FindTargetTest, ObjectResolverAsksForTheScreenPointOfTheFoundObject) {
  make("Panel");
  GameObject& offscreen = make("Behind");
  TargetResolver resolve = objectTargetResolver([&](GameObject& o, std::string& error) -> std::optional<Vec2> {
    if (&o == &offscreen) {
      error = "behind the camera";
      return std::nullopt;
    }
    // Makes the point depend on the object passed in: Panel has five letters, giving (5, 1).
    return Vec2(static_cast<float>(o.name().size()), 1.f);
  });
  std::string error;
  EXPECT_EQ(resolve("Panel", error), Vec2(5, 1));
  EXPECT_EQ(resolve("Behind", error), std::nullopt);
  EXPECT_EQ(error, "behind the camera");
  EXPECT_EQ(resolve("Missing", error), std::nullopt);
  // When the lookup fails, its own text comes through in error.
  EXPECT_EQ(error, "no active object named \"Missing\"");
}

}  // namespace
}  // namespace spruce::test
