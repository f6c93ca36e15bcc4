/*
 * These tests check the order in which the engine calls a behaviour's hooks, by comparing a shared
 * journal with an exact expected list. Recorder components write their object's name and the hook
 * into the journal, and calls to frames() move the engine on between the steps. Two helper
 * behaviours create or destroy objects from inside a hook, where deferred destruction matters
 * most. Since whole lists are compared, an extra, missing or swapped hook fails the test.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace spruce::test {
namespace {

using Journal = std::vector<std::string>;

using HookOrderTest = EngineTest;

TEST_F(HookOrderTest, LifecycleOfOneBehaviour) {
  auto& o = GameObject::create("a");
  o.addComponent<Recorder>(journal);
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable"}));
  frames(2);
  GameObject::destroy(o);
  // Two frames give awake, enable, start and two update and late pairs, which is 7. The object
  // still gets a full third frame before disable and destroy, making 11.
  EXPECT_EQ(journal.size(), 7u) << "destroy waits for the end of the frame";
  frames(1);
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late",
                              "a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(HookOrderTest, BuildScopeWakesObjectsInCreationOrderAfterFieldsAreSet) {
  {
    Engine::BuildScope scope;
    auto& first = GameObject::create("first");
    auto& second = GameObject::create("second", &first.transform());
    // The components are added child first on purpose: the journal must follow the order in which
    // the objects were created, not the order of these two calls.
    second.addComponent<Recorder>(journal);
    first.addComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"first:awake", "first:enable", "second:awake", "second:enable"}));
}

TEST_F(HookOrderTest, InactiveObjectWakesOnFirstActivation) {
  auto& o = GameObject::create("a");
  // Deactivation has to come before the component is added, as adding one to an active object
  // wakes it at once.
  o.setActive(false);
  o.addComponent<Recorder>(journal);
  frames(1);
  EXPECT_TRUE(journal.empty());
  o.setActive(true);
  frames(1);
  o.setActive(false);
  EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:disable"}));
}

TEST_F(HookOrderTest, DeactivatingParentDisablesChildren) {
  auto& parent = GameObject::create("p");
  auto& child = GameObject::create("c", &parent.transform());
  child.addComponent<Recorder>(journal);
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  // No start appears because no frame runs here, and awake is not repeated when the parent comes
  // back.
  EXPECT_EQ(journal, (Journal{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

// Spawns a new recorder and destroys another object from inside its update.
class Spawner : public Behaviour {
 public:
  Spawner(Journal& j, GameObject* victim) : journal(j), victim(victim) {}
  void update() override {
    if (done) return;
    // The flag is set before anything else, so a second frame neither spawns again nor touches the
    // raw victim pointer after its object is gone.
    done = true;
    GameObject::create("spawned").addComponent<Recorder>(journal);
    if (victim) GameObject::destroy(*victim);
  }
  Journal& journal;
  GameObject* victim;
  bool done = false;
};

TEST_F(HookOrderTest, ObjectsCreatedAndDestroyedDuringAFrame) {
  auto& victim = GameObject::create("victim");
  // The spawner's component is added before the victim's recorder, and the expected list has the
  // spawn ahead of victim:update although the victim object is older.
  GameObject::create("spawner").addComponent<Spawner>(journal, &victim);
  victim.addComponent<Recorder>(journal);
  journal.clear();
  Ref<GameObject> victimRef(&victim);
  frames(1);
  // The victim still ran this frame; the spawned object woke at once but runs
  // its first frame on the next one.
  EXPECT_EQ(journal, (Journal{"victim:start", "spawned:awake", "spawned:enable", "victim:update", "victim:late",
                              "victim:disable", "victim:destroy"}));
  EXPECT_FALSE(victimRef);
  journal.clear();
  frames(1);
  EXPECT_EQ(journal, (Journal{"spawned:start", "spawned:update", "spawned:late"}));
}

// Destroys its own object as it wakes, as a duplicate of a shared instance does.
class SelfDestructor : public Recorder {
 public:
  using Recorder::Recorder;
  void awake() override {
    Recorder::awake();
    // The destroy only takes effect at the end of the frame, so dup:enable still follows
    // dup:awake, but start is never reached.
    GameObject::destroy(gameObject());
  }
};

TEST_F(HookOrderTest, ObjectDestroyedAsItWakesNeverStarts) {
  auto& parent = GameObject::create("dup");
  GameObject::create("child", &parent.transform()).addComponent<Recorder>(journal);
  parent.addComponent<SelfDestructor>(journal);
  frames(1);
  // Children go first, each disabled and destroyed before its parent.
  EXPECT_EQ(journal, (Journal{"child:awake", "child:enable", "dup:awake", "dup:enable", "child:disable",
                              "child:destroy", "dup:disable", "dup:destroy"}));
}

TEST_F(HookOrderTest, PauseResumeAndQuitReachLiveBehaviours) {
  GameObject::create("a").addComponent<Recorder>(journal);
  auto& off = GameObject::create("off");
  // Disabled right after it woke, this one must get neither pause nor quit, and at shutdown only
  // destroy, since its disable has already happened.
  off.addComponent<Recorder>(journal).setEnabled(false);
  journal.clear();
  engine.setApplicationPaused(true);
  // Pausing twice must journal a:pause once: only a change of state reaches the behaviours.
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  engine.shutdown();
  EXPECT_EQ(journal, (Journal{"a:pause", "a:resume", "a:quit", "a:disable", "a:destroy", "off:destroy"}));
}

TEST_F(HookOrderTest, RemovingAComponentAtRuntime) {
  auto& o = GameObject::create("a");
  auto& r = o.addComponent<Recorder>(journal);
  Ref<Recorder> ref(&r);
  frames(1);
  // This destroys the component alone. Its object lives on and can still be asked for components
  // below.
  GameObject::destroy(r);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "a:destroy");
}

}  // namespace
}  // namespace spruce::test
