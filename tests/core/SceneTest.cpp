/*
 * These tests check how scenes are loaded, which objects survive a load and how objects are found
 * by name. The fixture registers two scenes whose builder functions create their objects, with
 * recorders that write to the shared journal. A load is only requested by loadScene and takes
 * effect at the end of the next frame, which is why the tests run a frame before looking. Keeper
 * stands for a shared instance that moves itself to the persistent scene.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"

namespace spruce::test {
namespace {

class Loader : public Behaviour {
 public:
  // Negative means no request, because 0 is a valid build index.
  int target = -1;
  std::string targetName;
  void update() override {
    // This asks again on each update, which does no harm in the test: the loader belongs to the
    // scene being replaced and goes with it after one frame.
    if (target >= 0) Engine::current().scenes().loadScene(target);
    if (!targetName.empty()) Engine::current().scenes().loadScene(targetName);
  }
};

// A class-wide shared instance that keeps the first copy that wakes.
class Keeper : public Behaviour {
 public:
  static std::shared_ptr<Component> instance;
  void awake() override {
    // The pointer keeps a destroyed component's memory alive, so being set is not enough: a
    // destroyed holder must give way to the next copy.
    if (instance && !instance->isDestroyed()) {
      GameObject::destroy(gameObject());
      return;
    }
    instance = sharedFromThis();
    // The first copy leaves its scene here, so the next load does not destroy it.
    Engine::current().markPersistent(gameObject());
  }
};
std::shared_ptr<Component> Keeper::instance;

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    // The instance is static and would otherwise carry over from one test to the next, so it is
    // cleared both before and after each test.
    Keeper::instance.reset();
    engine.scenes().setBuildList({
        {"Menu",
         [this](Scene&) {
           GameObject::create("menu").addComponent<Recorder>(journal);
           GameObject::create("keeper").addComponent<Keeper>();
         }},
        {"Level",
         [this](Scene&) {
           auto& root = GameObject::create("level");
           GameObject::create("door", &root.transform()).addComponent<Recorder>(journal);
         }},
    });
  }
  ~SceneTest() override { Keeper::instance.reset(); }
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.scenes().loadScene("Menu"));
  // The request alone changes nothing: the starting scene stays active until the frame ends.
  EXPECT_EQ(engine.scenes().activeScene().name(), "Empty");
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Menu");
  EXPECT_EQ(engine.scenes().activeScene().buildIndex(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"menu:awake", "menu:enable"}));

  auto& loader = GameObject::create("loader").addComponent<Loader>();
  loader.target = 1;
  journal.clear();
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Level");
  // The menu gets its whole frame, late included, although the load is requested during an update.
  // It is torn down before the new scene's door wakes.
  EXPECT_EQ(journal, (std::vector<std::string>{"menu:start", "menu:update", "menu:late", "menu:disable",
                                               "menu:destroy", "door:awake", "door:enable"}));
  EXPECT_NE(GameObject::find("door"), nullptr);
  EXPECT_EQ(GameObject::find("menu"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
  EXPECT_FALSE(engine.scenes().loadScene(7));
  EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
  // A refused request must not leave a load waiting for the next frame.
  EXPECT_FALSE(engine.scenes().loadPending());
}

TEST_F(SceneTest, PersistentObjectsSurviveAndLaterCopiesAreDestroyed) {
  engine.scenes().loadScene(0);
  frames(1);
  GameObject* keeper = GameObject::find("keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->scene(), &engine.scenes().persistentScene());
  engine.scenes().loadScene(1);
  frames(1);
  engine.scenes().loadScene(0);
  frames(1);
  EXPECT_EQ(GameObject::find("keeper"), keeper) << "the first copy stays, the second is gone";
  // Reloading the menu built a second keeper, which destroyed itself as it woke, so one root
  // remains.
  EXPECT_EQ(engine.scenes().persistentScene().roots().size(), 1u);
}

TEST_F(SceneTest, ReloadRebuildsTheActiveScene) {
  engine.scenes().loadScene(1);
  frames(1);
  GameObject* first = GameObject::find("door");
  // The rebuilt scene has a door as well, so the name alone proves nothing. The weak reference
  // shows that the old object is gone.
  Ref<GameObject> firstRef(first);
  engine.scenes().reloadActiveScene();
  frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_NE(GameObject::find("door"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Level");
}

TEST_F(SceneTest, SharedInstanceOutlivesItsScene) {
  engine.scenes().loadScene(1);
  frames(1);
  auto& holder = GameObject::find("door")->addComponent<Recorder>(journal);
  // The strong pointer keeps the memory but not the component's life: after the load it reads as
  // destroyed, while the weak reference is empty.
  std::shared_ptr<Component> strong = holder.sharedFromThis();
  Ref<Recorder> weak(&holder);
  engine.scenes().loadScene(0);
  frames(1);
  EXPECT_FALSE(weak);
  EXPECT_TRUE(strong->isDestroyed());
  EXPECT_EQ(strong->gameObject().name(), "door") << "its memory and fields stay readable";
}

TEST_F(SceneTest, FindSearchesActiveObjectsOfLoadedScenesByExactName) {
  engine.scenes().loadScene(1);
  frames(1);
  EXPECT_EQ(GameObject::find("Door"), nullptr);
  GameObject* door = GameObject::find("door");
  ASSERT_NE(door, nullptr);
  door->setActive(false);
  EXPECT_EQ(GameObject::find("door"), nullptr);
  // The global search skips inactive objects, but looking through a transform's children still
  // finds the door.
  EXPECT_EQ(GameObject::find("level")->transform().find("door"), &door->transform());
}

// Searches by name use an index the scene keeps; it must follow every way an object's name or place changes.
TEST_F(SceneTest, FindFollowsRenamesDestroysAndMovesBetweenScenes) {
  engine.scenes().loadScene(1);
  frames(1);
  GameObject* door = GameObject::find("door");
  ASSERT_NE(door, nullptr);
  door->setName("hatch");
  EXPECT_EQ(GameObject::find("door"), nullptr);
  EXPECT_EQ(GameObject::find("hatch"), door);

  // Creation order decides between objects of one name, whatever order the names were given in.
  GameObject& later = GameObject::create("flap");
  // The newer object held this name first, but the door was created earlier and must win.
  door->setName("flap");
  EXPECT_EQ(GameObject::find("flap"), door);
  GameObject::destroy(*door);
  frames(1);
  EXPECT_EQ(GameObject::find("flap"), &later);
  // The old name must have no entries left in the index, not merely fail to turn up in a search.
  EXPECT_TRUE(engine.scenes().activeScene().named("door").empty());

  // The move to the persistent scene has to take the index entry along, or the search after the
  // load would miss the object.
  engine.markPersistent(later);
  engine.scenes().loadScene(1);
  frames(1);
  EXPECT_EQ(GameObject::find("flap"), &later) << "found in the persistent scene after a load";
  EXPECT_NE(GameObject::find("door"), nullptr) << "the reloaded scene's copy is indexed";
}

}  // namespace
}  // namespace spruce::test
