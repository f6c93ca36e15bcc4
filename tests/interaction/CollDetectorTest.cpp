/*
 * Checks what happens once a tool tagged as an item touches the port's trigger: the tool loses its
 * drag, collider and body, and a timed finish begins. Each test places a pin away from the port,
 * lets a frame pass, moves the pin onto the port and runs frames so that physics can report the
 * contact. From then on times are counted from the contact: the cleaning loop, three pairs of lint
 * let go, and the completion of the level. Two further tests cover a second item arriving together
 * with the first and an object with another tag.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "InteractionFixture.h"
#include "game/interaction/CollDetector.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace spruce::test {
namespace {

// The charging port of a tablet level: a trigger with six kinematic loose
// bits of lint hanging in the air, a table and the level's camera. Pins are
// kinematic tools with a box collider and the tool drag.
class ContactDetectorTest : public InteractionTest {
 protected:
  ContactDetectorTest() {
    port.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    port.addComponent<BoxCollider>(Vec3(1.f)).setTrigger(true);
    // The lint hangs in a row from x = -5 to 5 at a height of 20, well clear of the port at the
    // origin's height. Its order in Objects matters, since the pieces are let go in pairs by
    // index.
    for (int i = 0; i < 6; ++i) {
      GameObject& lint = GameObject::create("Lint" + std::to_string(i));
      lint.transform().setPosition(Vec3(-5.f + 2.f * static_cast<float>(i), 20.f, 10.f));
      lint.addComponent<SphereCollider>(0.2f);
      // Kinematic bodies stay where they are put, so a piece starts to fall only when something
      // turns the flag off.
      lint.addComponent<Rigidbody>().setKinematic(true);
      detector.Objects.push_back(&lint);
    }
    detector.Table = &table;
    detector.Camera = &levelCamera;
    frames(1);
  }

  // The pin starts 4 units to the side of the port, outside the trigger, so that contact begins
  // when a test asks for it. The level object stays at the origin, which makes local and world
  // positions agree.
  GameObject& makePin(const std::string& name, const std::string& tag = "Item") {
    GameObject& pin = GameObject::create(name, &level.transform());
    pin.setTag(tag);
    pin.transform().setPosition(Vec3(4.f, 0.f, 10.f));
    pin.addComponent<BoxCollider>(Vec3(0.2f));
    pin.addComponent<Rigidbody>().setKinematic(true);
    pin.addComponent<SmoothDrag3DObject>();
    return pin;
  }
  // Only moves the pin; the contact is found by the physics of the frames that follow, so tests
  // run some before they look at Detect.
  void bringToPort(GameObject& pin) { pin.transform().setPosition(port.transform().position()); }

  Rigidbody& lintBody(int i) { return *detector.Objects[i]->getComponent<Rigidbody>(); }

  // Members are built in the order they are declared, so port has to stay above detector, whose
  // initialiser adds a component to it.
  GameObject& level = GameObject::create("TabletLevel");
  GameObject& port = GameObject::create("Port");
  GameObject& table = GameObject::create("Table");
  GameObject& levelCamera = GameObject::create("LevelCamera");
  CollDetector& detector = port.addComponent<CollDetector>();
};

TEST_F(ContactDetectorTest, TakesTheToolAwayFromThePlayer) {
  GameObject& pin = makePin("Pin");
  frames(1);
  bringToPort(pin);
  frames(2);
  // The checks below depend on the contact, so the test ends here without one.
  ASSERT_TRUE(detector.Detect);
  EXPECT_EQ(detector.Obje.get(), &pin);
  EXPECT_EQ(pin.getComponent<SmoothDrag3DObject>(), nullptr);
  EXPECT_EQ(pin.getComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(pin.getComponent<Rigidbody>(), nullptr);

  // Presses and drags no longer move it off its scripted path.
  down(screenOf(pin));
  frames(1);
  move(Vec2(100.f, 100.f));
  run(1.0);
  // A drag still at work would pull the pin towards the pointer; instead its x is where the script
  // has it about a second after contact.
  EXPECT_NEAR(pin.transform().localPosition().x, -42.7519f, 0.05f);
}

TEST_F(ContactDetectorTest, RunsTheFinishOnItsTimeline) {
  GameObject& pin = makePin("Pin");
  frames(1);
  bringToPort(pin);
  double contact = -1.0;
  std::array<double, 6> dropped;
  dropped.fill(-1.0);
  std::array<float, 6> heightAtDrop{};
  double completed = -1.0;
  int completions = 0;
  // Twelve seconds of frames go well past the completion at nine, which leaves time for a second
  // completion to show up in the counter.
  for (int n = 0; n < 12 * 60; ++n) {
    frames(1);
    const double now = engine.time().time;
    if (detector.Detect && contact < 0.0) contact = now;
    for (int i = 0; i < 6; ++i)
      if (dropped[i] < 0.0 && !lintBody(i).isKinematic()) {
        // The negative start value marks a piece not yet dropped, so the first frame in which its
        // body is free is the one recorded.
        dropped[i] = now;
        heightAtDrop[i] = detector.Objects[i]->transform().position().y;
      }
    if (forUI() && completed < 0.0) completed = now;
    completions = pref("L");
  }
  ASSERT_GE(contact, 0.0);
  const double frame = 1.0 / 60.0;
  const double expectedDrops[] = {2.0, 2.0, 4.0, 4.0, 6.0, 6.0};
  for (int i = 0; i < 6; ++i) {
    // The allowance is 2.5 frames, about 0.04 s, because both contact and drop are seen only at
    // the end of a frame.
    EXPECT_NEAR(dropped[i] - contact, expectedDrops[i], 2.5 * frame) << "pair of lint " << i;
    // Turning the flag off is not enough; the piece must also have come down by more than a unit
    // by the end of the run.
    EXPECT_LT(detector.Objects[i]->transform().position().y, heightAtDrop[i] - 1.f) << "lint " << i << " fell";
  }
  EXPECT_NEAR(completed - contact, 9.0, 2.5 * frame);
  EXPECT_EQ(completions, 1) << "the level completes exactly once";

  EXPECT_NEAR(std::abs(glm::dot(table.transform().localRotation(), quatFromEuler(Vec3(0.247f, 89.026f, 0.386f)))), 1.f,
              1e-5f);
  // These end values are compared exactly, so the moves have to finish on their targets.
  EXPECT_EQ(table.transform().localScale(), Vec3(2.558872f));
  EXPECT_EQ(table.transform().localPosition(), Vec3(-170.92f, 1.013f, 161.67f));
  EXPECT_EQ(levelCamera.transform().localPosition(), Vec3(-42.70482f, 4.351f, 0.9860001f));
  EXPECT_EQ(pin.transform().localPosition(), Vec3(-42.157f, 2.406f, 1.404f));
}

TEST_F(ContactDetectorTest, PlaysTheCleaningLoopWhilePoking) {
  GameObject& pin = makePin("Pin");
  frames(1);
  bringToPort(pin);
  frames(2);
  // The waits bracket both ends of the loop: silent at about 0.9 s after contact, playing at 1.1 s
  // and at 6.9 s, and silent again at 7.1 s.
  run(0.9);
  EXPECT_EQ(loop(1), "");
  run(0.2);
  EXPECT_EQ(loop(1), "TabletCarbonCleaningSFX");
  run(5.8);
  EXPECT_EQ(loop(1), "TabletCarbonCleaningSFX");
  run(0.2);
  EXPECT_EQ(loop(1), "");
}

TEST_F(ContactDetectorTest, OnlyTheFirstItemCounts) {
  GameObject& first = makePin("PinA");
  GameObject& second = makePin("PinB");
  frames(1);
  bringToPort(first);
  bringToPort(second);
  frames(2);
  ASSERT_TRUE(detector.Detect);
  // Both pins enter the trigger in the same frame, and the test does not assume which one is
  // reported first.
  GameObject* taken = detector.Obje.get();
  ASSERT_TRUE(taken == &first || taken == &second);
  GameObject& other = taken == &first ? second : first;
  EXPECT_EQ(taken->getComponent<SmoothDrag3DObject>(), nullptr);
  EXPECT_NE(other.getComponent<SmoothDrag3DObject>(), nullptr) << "the second tool keeps its drag";
  EXPECT_NE(other.getComponent<Rigidbody>(), nullptr);
}

TEST_F(ContactDetectorTest, OtherTagsPassThrough) {
  GameObject& brush = makePin("Brush", "Untagged");
  frames(1);
  bringToPort(brush);
  // Long enough to pass the two-second mark at which a real contact would have freed the first
  // pair.
  run(3.0);
  EXPECT_FALSE(detector.Detect);
  EXPECT_NE(brush.getComponent<SmoothDrag3DObject>(), nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(lintBody(i).isKinematic());
}

}  // namespace
}  // namespace spruce::test
