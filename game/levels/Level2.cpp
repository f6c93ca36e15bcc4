/*
 * Each frame update() reads the fill of Bar and moves a two-stage level along. Once the fill
 * passes 0.85, startTransition() picks a routine by CarLevel that sends the first tool away and
 * brings the second in; once it has fallen to 0.2, endStage2() moves the second tool off, and
 * declareComplete() reports the level when that move ends. Firstpart, Secondpart and Started keep
 * each step from running twice. The second tool's contact box is off while it travels in, and the
 * tween callbacks hold a Ref because they can outlive the level.
 */
#include "game/levels/Level2.h"

#include <utility>

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/TargetGroup.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

// Where the tools go, in their parents' space unless the name says world.
constexpr Vec3 kFirstToolAway{-3.501f, 0.195f, 0.132f};          // variants 1, 2
constexpr Vec3 kSecondToolInCar{-0.962f, 0.38f, 0.f};            // variant 1
constexpr Vec3 kSecondToolInShoe{-0.178f, 0.371f, 0.f};          // variant 2
constexpr Vec3 kSecondToolInDentures{-1.068f, 0.33f, -0.4159999f};  // variant 3
constexpr Vec3 kSecondToolInTiles{-0.366f, 0.3749782f, -0.624f};    // variant 4
constexpr Vec3 kFirstToolAside{0.443f, 0.094f, -0.218f};         // variant 5
constexpr Vec3 kSecondToolInChain{-0.1448f, 1.1615f, 0.7936f};   // variant 5

// The bar passes this to end stage 1, and falls to this to end stage 2.
constexpr float kStage1Fill = 0.85f;
constexpr float kStage2Fill = 0.2f;

// Callers use -1 as the level number when there is no gameplay controller; it is out of range for
// every list.
template <class T>
bool hasIndex(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

GamePlayHandler* gameplay() {
  GamePlayHandler* g = GamePlayHandler::Instance.get();
  return g && !g->isDestroyed() ? g : nullptr;
}

SoundManager* sounds() {
  SoundManager* s = SoundManager::instance.get();
  return s && !s->isDestroyed() ? s : nullptr;
}

// Switching an object off and on again restarts its effects.
void restart(GameObject& object) {
  object.setActive(false);
  object.setActive(true);
}

}  // namespace

void Level2::start() {
  GameManager::Instance()->ForUI = false;
  if (!Bar) logError(gameObject().name(), ": Level2 has no progress bar to read, so the level cannot move on");
  startRoutine(Dealfor());
}

Routine Level2::Dealfor() {
  // Until this second has passed, a bar that already reads above 0.85 cannot start the transition.
  co_await waitSeconds(1.0);
  Started = true;
}

void Level2::update() {
  const float fill = Bar ? Bar->fillAmount() : 0.f;
  if (fill > kStage1Fill && !Firstpart && Started) startTransition();
  // Both tests use the fill read above, so the frame that starts the transition, with a fill over
  // 0.85, cannot also end stage 2.
  if (Firstpart && fill <= kStage2Fill && !Secondpart && !Started) endStage2();
}

// The flags change before the routine starts, so the following frames do not start a second
// transition while the routine waits.
void Level2::startTransition() {
  Started = false;
  Firstpart = true;
  if (SoundManager* s = sounds()) s->StopLoop();
  switch (CarLevel) {
    case 1: startRoutine(DealyForpart1_L3()); break;
    case 2: startRoutine(DealyForpart1_L1()); break;
    case 3: startRoutine(DealyForpart1()); break;
    case 4: startRoutine(DealyForpart4()); break;
    case 5: startRoutine(DealyForpart5()); break;
    default: logWarning("Value is unknown"); break;
  }
}

// Comes first in every variant's routine after its short wait. The contact goes off here so that
// the second tool touches nothing on its way in; each variant's arrival callback turns it on
// again.
void Level2::openingStep() {
  Firstpart = true;
  Secondpart = false;
  if (Demolayer) Demolayer->setActive(false);
  setContact(false);
}

Routine Level2::DealyForpart1_L3() { co_await swapToolsAndFollow(kSecondToolInCar); }

Routine Level2::DealyForpart1_L1() { co_await swapToolsAndFollow(kSecondToolInShoe); }

// Shared by variants 1 and 2, which differ only in where the second tool lands. The camera stops
// following before the tools move and takes up the second tool only on arrival, so it tracks
// neither tween.
Routine Level2::swapToolsAndFollow(Vec3 arrival) {
  co_await waitSeconds(0.00005);
  openingStep();
  if (VirtualCamera* camera = levelCamera()) camera->clearFollow();
  block(0, true);
  block(1, true);
  quiet(0);
  if (GameObject* away = tool(0)) tweens().moveLocal(away->transform(), kFirstToolAway, 1.f).ease(Ease::Linear);
  GameObject* second = tool(1);
  if (!second) co_return;
  second->setActive(true);
  const Ref<Level2> self(this);
  tweens().moveLocal(second->transform(), arrival, 1.f).ease(Ease::Linear).onComplete([self] {
    Level2* level = self.get();
    if (!level) return;
    level->block(1, false);
    level->setContact(true);
    // Camera and tool are looked up again, not captured, because either may have gone during the
    // tween.
    VirtualCamera* camera = level->levelCamera();
    GameObject* second = level->tool(1);
    if (camera && second) camera->setFollowTarget(second);
  });
}

Routine Level2::DealyForpart1() {
  co_await waitSeconds(0.00005);
  openingStep();
  if (VirtualCamera* camera = levelCamera()) camera->clearFollow();
  parkFirstTool();

  const Ref<Level2> self(this);
  GamePlayHandler* g = gameplay();
  const int level = g ? g->CurrentLevel : -1;
  GameObject* cameraObject = hasIndex(VRCamers, 0) ? VRCamers[0].get() : nullptr;
  if (cameraObject && g && hasIndex(g->LevelComp_Cam_pos, level)) {
    tweens()
        .moveLocal(cameraObject->transform(), g->LevelComp_Cam_pos[level], 1.f)
        .ease(Ease::Linear)
        .onComplete([self] {
          Level2* script = self.get();
          if (!script) return;
          script->bringInSecondTool(kSecondToolInDentures, 0.5f, [](Level2& s) {
            s.block(1, false);
            s.setContact(true);
          });
        });
  } else {
    logWarning(gameObject().name(), ": no camera or camera end position; the second tool does not come in");
  }

  co_await waitSeconds(1.3);
  VirtualCamera* camera = levelCamera();
  GameObject* second = tool(1);
  TargetGroup* group = CameraScript.get();
  if (!camera || !second || !group) {
    logWarning(gameObject().name(), ": no camera group to follow the second tool with");
    co_return;
  }
  // An empty group has no entry 0 for setTarget() and setWeight() to work on, so one is added
  // first.
  if (group->targetCount() == 0) {
    logWarning(gameObject().name(), ": the camera group has no target entry; adding one for the second tool");
    group->addTarget(second);
  }
  // The group is pointed at the tool before the camera takes its offset from
  // the group's centre, so the camera does not jump when the target changes.
  group->setTarget(0, second);
  group->setWeight(0, 1.f);
  camera->setFollowGroup(group);
}

// Variants 4 and 5 leave the camera's follow target as it is until endStage2() clears it.
Routine Level2::DealyForpart4() {
  co_await waitSeconds(0.00005);
  openingStep();
  parkFirstTool();
  bringInSecondTool(kSecondToolInTiles, 1.f, [](Level2& level) {
    GameObject* tool = level.tool(1);
    if (!tool) return;
    // Index 1 needs at least two children, hence the count test before child(1) is taken.
    if (tool->transform().childCount() > 1) tool->transform().child(1)->gameObject().setActive(true);
    level.block(1, false);
    level.setContact(true);
  });
}

Routine Level2::DealyForpart5() {
  co_await waitSeconds(0.00005);
  openingStep();
  // With Notuseeee set, both tools keep their drag state and effect flag as the swap begins, and
  // endStage2() likewise leaves the second tool's contact and drag alone.
  if (!Notuseeee) {
    block(0, true);
    block(1, true);
    quiet(0);
  }
  const Ref<Level2> self(this);
  if (GameObject* away = tool(0))
    tweens().moveLocal(away->transform(), kFirstToolAside, 1.f).ease(Ease::Linear).onComplete([self] {
      Level2* level = self.get();
      GameObject* tool = level ? level->tool(0) : nullptr;
      if (!tool) return;
      tool->setActive(false);
      level->block(0, true);
    });
  bringInSecondTool(kSecondToolInChain, 1.f, [](Level2& level) {
    level.setContact(true);
    // Released here too: a blocked second tool could never be used, and the level never end.
    level.block(1, false);
  });
}

// Blocks both tools, then sends the first to the parking object listed for the current level. The
// spot is read as a world position and reached with moveTo(), unlike the moveLocal() used for the
// other tool moves, so the parking object need not share the tool's parent.
void Level2::parkFirstTool() {
  block(0, true);
  block(1, true);
  GamePlayHandler* g = gameplay();
  const int level = g ? g->CurrentLevel : -1;
  GameObject* away = tool(0);
  if (away && g && hasIndex(g->ScreenOutToolPosition, level) && g->ScreenOutToolPosition[level])
    tweens().moveTo(away->transform(), g->ScreenOutToolPosition[level]->transform().position(), 1.f);
  else
    logWarning(gameObject().name(), ": no parking spot for the first tool; it stays where it is");
  quiet(0);
}

// The arrived callback runs 0.1 s plus the given seconds after this call, and only if the level
// still exists. Nothing here unblocks the tool or turns its contact on, so the caller must do both
// in that callback.
void Level2::bringInSecondTool(Vec3 arrival, float seconds, std::function<void(Level2&)> arrived) {
  GameObject* second = tool(1);
  if (!second) return;
  // restart() ends with the tool active, so this also shows a tool that was hidden until now.
  restart(*second);
  const Ref<Level2> self(this);
  tweens()
      .moveLocal(second->transform(), arrival, seconds)
      .ease(Ease::Linear)
      .delay(0.1f)
      .onComplete([self, arrived = std::move(arrived)] {
        if (Level2* level = self.get()) arrived(*level);
      });
}

void Level2::endStage2() {
  // Set first, so that later frames with the bar still at or below 0.2 do not end the stage again.
  Secondpart = true;
  if (MainLayer) MainLayer->setActive(false);
  if (VirtualCamera* camera = levelCamera()) camera->clearFollow();
  if (!Notuseeee) {
    setContact(false);
    quiet(1);
    // A drag held on into the end freezes, as under any block: otherwise it
    // would fight the end tween and switch the tool's effect back on, and it
    // would stay on through the completion, which ignores the release.
    block(1, true);
  }
  // Each flag selects an end point for the second tool. At least one must be set for the level to
  // complete, since declareComplete() is called only from these tweens. With two set, two tweens
  // run on the same tool and both report; completed_ lets just the first through.
  const std::pair<bool, Vec3> ends[] = {{first, {-2.06f, 0.64f, 3.71f}},
                                        {Second, {-3.174f, 0.236f, 0.202f}},
                                        {Third, {-3.501f, 0.195f, 0.132f}},
                                        {Foure, {-0.796f, 0.268f, -1.936f}},
                                        {Five, {-0.668f, 2.016f, 1.918f}}};
  GameObject* second = tool(1);
  if (!second) return;
  const Ref<Level2> self(this);
  for (const auto& [set, target] : ends) {
    if (!set) continue;
    tweens().moveLocal(second->transform(), target, 1.f).ease(Ease::Linear).onComplete([self] {
      if (Level2* level = self.get()) level->declareComplete();
    });
  }
}

void Level2::declareComplete() {
  // Completing twice would count the level twice and skip the next one.
  if (completed_) return;
  completed_ = true;
  if (GamePlayHandler* g = gameplay())
    g->ShowLevelComplete();
  else
    logWarning(gameObject().name(), ": no gameplay controller to tell that the level is complete");
}

// Gives null and logs an error both for an index out of range and for an empty entry. The helpers
// below pass that null on, so block(), quiet() and setContact() do nothing for an absent tool.
GameObject* Level2::tool(int index) const {
  GameObject* t = hasIndex(Tools, index) ? Tools[index].get() : nullptr;
  if (!t) logError(gameObject().name(), ": Level2 has no tool ", index);
  return t;
}

SmoothDrag3DObject* Level2::drag(int index) const {
  GameObject* t = tool(index);
  SmoothDrag3DObject* d = t ? t->getComponent<SmoothDrag3DObject>() : nullptr;
  if (t && !d) logError(gameObject().name(), ": tool ", t->name(), " has no SmoothDrag3DObject");
  return d;
}

// Only the second tool's box is switched by this script; the first tool is held back through its
// drag block.
BoxCollider* Level2::contact() const {
  GameObject* t = tool(1);
  return t ? t->getComponent<BoxCollider>() : nullptr;
}

// Null both when entry 0 is absent and when its object has no VirtualCamera; callers then skip
// their camera step.
VirtualCamera* Level2::levelCamera() const {
  GameObject* o = hasIndex(VRCamers, 0) ? VRCamers[0].get() : nullptr;
  return o ? o->getComponent<VirtualCamera>() : nullptr;
}

void Level2::block(int index, bool blocked) const {
  if (SmoothDrag3DObject* d = drag(index)) d->ClickBlock = blocked;
}

void Level2::quiet(int index) const {
  if (SmoothDrag3DObject* d = drag(index)) d->Particalon = false;
}

void Level2::setContact(bool on) const {
  if (BoxCollider* c = contact()) c->setEnabled(on);
}

}  // namespace spruce
