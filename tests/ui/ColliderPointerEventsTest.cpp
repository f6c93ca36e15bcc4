/*
 * Checks the press, hold and release hooks that scene colliders receive from the pointer. A
 * logging behaviour writes each hook into the fixture's journal with the object's name, so one
 * vector shows who was called, in what order and how often. Holds come once per frame, which makes
 * the number of frames run in each test part of the expected result.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColliderPointerEvents.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// Notes the collider pointer hooks it receives as "object:hook".
class ColliderLog : public Behaviour {
 public:
  // Keeps a reference to the caller's journal, which must outlive this behaviour; several objects
  // can share one journal.
  explicit ColliderLog(std::vector<std::string>& journal) : journal_(journal) {}
  void onPointerPress() override { journal_.push_back(gameObject().name() + ":press"); }
  void onPointerDrag() override { journal_.push_back(gameObject().name() + ":hold"); }
  void onPointerRelease() override { journal_.push_back(gameObject().name() + ":release"); }

 private:
  std::vector<std::string>& journal_;
};

class ColliderPointerEventsTest : public SceneTest {
 protected:
  ColliderPointerEventsTest() {
    // The return value is dropped: the call matters only for its effect on the engine before the
    // first frame.
    engine.system<ColliderPointerEvents>();
    box.addComponent<ColliderLog>(journal);
  }
};

// The frame that handles the down gives only the press. The next three give one hold each, whether
// the pointer rests, moves or has left the box. The release goes to the box although the up is
// over empty space, and the extra last frame adds nothing.
TEST_F(ColliderPointerEventsTest, PressThenEveryHeldFrameThenRelease) {
  down(onBox);
  frames(1);
  frames(1);  // held still
  move(onBox + Vec2(40.f));
  frames(1);
  move(empty);  // off the box: still dragging
  frames(1);
  up(empty);
  frames(2);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:hold", "Box:hold", "Box:hold", "Box:release"}));
}

TEST_F(ColliderPointerEventsTest, PressAndReleaseInOneFrame) {
  down(onBox);
  up(onBox);
  frames(2);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:release"}));
}

TEST_F(ColliderPointerEventsTest, ReleaseAndNewPressInOneFrame) {
  GameObject& other = GameObject::create("Other");
  other.transform().setPosition(Vec3(-4.f, 0.f, 10.f));
  other.addComponent<BoxCollider>(Vec3(2.f));
  other.addComponent<ColliderLog>(journal);
  // Projects the object's centre through the camera, so the point stays on it if the object or
  // camera is moved.
  const Vec2 onOther(camera->worldToScreenPoint(other.transform().position()));
  down(onBox);
  frames(1);
  // Both events fall into the same frame: the box must get its release before the other object
  // gets its press. The second frame then adds the single hold.
  up(onBox);
  down(onOther);
  frames(2);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:release", "Other:press", "Other:hold"}));
}

TEST_F(ColliderPointerEventsTest, PressOnEmptySpaceStartsNothing) {
  down(empty);
  frames(1);
  // Moving onto the box with the pointer already down must not start a press, since the owner is
  // settled at the down.
  move(onBox);
  frames(2);
  up(onBox);
  frames(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ColliderPointerEventsTest, ObjectDestroyedMidDragGetsNothingMore) {
  down(onBox);
  frames(2);
  // Two frames gave a press and a hold. After the destroy neither holds nor a release may follow,
  // and the system must forget the object instead of keeping a stale pointer.
  GameObject::destroy(box);
  frames(2);
  up(onBox);
  frames(1);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:hold", "Box:hold"}));
  EXPECT_EQ(engine.system<ColliderPointerEvents>().pressedObject(), nullptr);
}

TEST_F(ColliderPointerEventsTest, TriggersCountAndIgnoreRaycastDoesNot) {
  box.getComponent<BoxCollider>()->setTrigger(true);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:release"}));
  journal.clear();
  box.setLayer(Layers::ignoreRaycast);
  tap(onBox);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ColliderPointerEventsTest, NearestColliderTakesThePress) {
  // Front lies on the same line of sight but nearer to the camera, and the box behind it gets
  // nothing.
  GameObject& front = GameObject::create("Front");
  front.transform().setPosition(Vec3(0.f, 0.f, 5.f));
  front.addComponent<BoxCollider>(Vec3(1.f));
  front.addComponent<ColliderLog>(journal);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Front:press", "Front:release"}));
}

TEST_F(ColliderPointerEventsTest, UiAboveTheColliderDoesNotStopThem) {
  // The panel covers the tapped point, but these hooks ignore the UI, unlike pointer events routed
  // through the event system.
  createImage("Panel", createCanvas("Canvas").transform());
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Box:press", "Box:release"}));
}

}  // namespace
}  // namespace spruce::test
