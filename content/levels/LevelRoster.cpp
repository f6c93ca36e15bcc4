/*
 * Builds levels by index in two steps: levelFrame makes a hidden root with the parts the
 * controller needs, and the matching levelRoster entry adds the content. buildLevel does both at
 * once, while buildLevelWhenShown leaves the second step to a component that runs it when the root
 * wakes. Titles and builders are matched by position alone, so adding or moving a level means
 * changing both lists alike.
 */
#include "content/levels/LevelRoster.h"

#include "content/levels/CloggedSink.h"
#include "content/levels/CrumbyKeys.h"
#include "content/levels/DirtyDentures.h"
#include "content/levels/DustyComputer.h"
#include "content/levels/FoggyWindshield.h"
#include "content/levels/GrimyGrout.h"
#include "content/levels/LaundryDay.h"
#include "content/levels/MuddySneaker.h"
#include "content/levels/RobotVacuum.h"
#include "content/levels/RustyChain.h"
#include "content/levels/SlimyKeyboard.h"
#include "content/levels/StickerLaptop.h"
#include "content/levels/TabletRescue.h"
#include "content/levels/ToiletBowl.h"
#include "content/levels/ToyCarWash.h"
#include "content/screens/Skin.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"

namespace spruce {

const std::vector<std::string>& levelTitles() {
  static const std::vector<std::string> titles = {
      "Laundry Day",    "Toy Car Wash",   "Tablet Rescue",  "Robot Vacuum",   "Muddy Sneaker",
      "Slimy Keyboard", "Sticker Laptop", "Dirty Dentures", "Dusty Computer", "Grimy Grout",
      "Rusty Chain",    "Crumby Keys",    "Clogged Sink",   "Toilet Bowl",    "Foggy Windshield",
  };
  return titles;
}

// The root is switched off before anything is attached, so a component added later, such as
// ContentWhenShown, does not wake until the root is shown. Names count from one: index 4 gives
// "Level5".
LevelParts levelFrame(int levelIndex) {
  LevelParts parts;
  GameObject& root = GameObject::create("Level" + std::to_string(levelIndex + 1));
  root.setActive(false);
  parts.root = &root;

  GameObject& camera = GameObject::create("Camera", &root.transform());
  camera.transform().setLocalPosition(Vec3(0.f, 3.f, -7.f));
  camera.transform().setLocalEulerAngles(Vec3(20.f, 0.f, 0.f));
  camera.addComponent<VirtualCamera>();
  parts.camera = &camera;

  GameObject& stars = GameObject::create("Stars", &root.transform());
  stars.transform().setLocalPosition(Vec3(0.f, 1.5f, 0.f));
  stars.addComponent<ParticleEffect>(ParticleStyle::Stars);
  // Hidden separately from the root, so showing the level does not start the stars; they need
  // their own setActive.
  stars.setActive(false);
  parts.stars = &stars;

  GameObject& parking = GameObject::create("ToolParking", &root.transform());
  parking.transform().setLocalPosition(Vec3(12.f, 0.f, 0.f));
  parts.toolParking = &parking;

  parts.picture = skin::badge(skin::levelColor(levelIndex));
  return parts;
}

const std::vector<LevelBuilder>& levelRoster() {
  // A level's content joins its entry as it is built; until then the level is its bare frame.
  static const std::vector<LevelBuilder> roster = [] {
    // Sized from the titles and filled with a builder that does nothing, so a title with no
    // assignment below still has a callable entry. The assignments reach index 14, so the title
    // list must keep at least 15 entries.
    std::vector<LevelBuilder> levels(levelTitles().size(), [](const LevelParts&) {});
    levels[0] = buildLaundryDay;
    levels[1] = buildToyCarWash;
    levels[2] = buildTabletRescue;
    levels[3] = buildRobotVacuum;
    levels[4] = buildMuddySneaker;
    levels[5] = buildSlimyKeyboard;
    levels[6] = buildStickerLaptop;
    levels[7] = buildDirtyDentures;
    levels[8] = buildDustyComputer;
    levels[9] = buildGrimyGrout;
    levels[10] = buildRustyChain;
    levels[11] = buildCrumbyKeys;
    levels[12] = buildCloggedSink;
    levels[13] = buildToiletBowl;
    levels[14] = buildFoggyWindshield;
    return levels;
  }();
  return roster;
}

LevelParts buildLevel(int levelIndex) {
  LevelParts parts = levelFrame(levelIndex);
  // The index is not range-checked here: it must be from 0 to 14.
  levelRoster()[static_cast<std::size_t>(levelIndex)](parts);
  return parts;
}

namespace {

// Sits on a level's root from the start and fills the frame when the root is
// first shown (its wake hook runs then). The build scope makes the new
// objects' hooks run after the whole level is built, as in a scene build.
class ContentWhenShown : public Component {
 public:
  ContentWhenShown(int levelIndex, LevelParts parts) : levelIndex_(levelIndex), parts_(std::move(parts)) {}

 protected:
  void awake() override {
    Engine::BuildScope scope;
    levelRoster()[static_cast<std::size_t>(levelIndex_)](parts_);
  }

 private:
  int levelIndex_;
  LevelParts parts_;
};

}  // namespace

LevelParts buildLevelWhenShown(int levelIndex) {
  LevelParts parts = levelFrame(levelIndex);
  // The component holds a copy of the parts that points at the same objects the caller gets. Until
  // the root wakes, the camera keeps the frame's default pose, since a builder may move it only
  // then.
  parts.root->addComponent<ContentWhenShown>(levelIndex, parts);
  return parts;
}

}  // namespace spruce
