/*
 * Works by polling: update reads the blend shapes of Before and the fill of FillingBar, both
 * changed by other scripts, and ends a stage when its limit is reached. endStage1 swaps the slime
 * models and colliders. BurishIn, called from outside once the keys are out, arms the bar test
 * through BarfillingCheck, and endBrushStage disarms it, retires the brush and frees the keys for
 * their way back.
 */
#include "game/levels/Level6Handler.h"

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/DragSystem.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

// The brush's places, in its parent's space.
constexpr Vec3 kBrushIn{-43.28422f, 1.634035f, 0.08188438f};
constexpr Vec3 kBrushOut{-45.27f, 1.713f, 0.2189121f};
constexpr float kBrushSeconds = 1.f;
// The brush stage ends when the bar is down to this.
constexpr float kCleanFill = 0.1f;
constexpr int kSlimeShapes = 4;

void show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

// Switching an object off and on again restarts its effects.
void restart(const Ref<GameObject>& object) {
  show(object, false);
  show(object, true);
}

}  // namespace

void Level6Handler::awake() { instance = std::static_pointer_cast<Level6Handler>(sharedFromThis()); }
void Level6Handler::onEnable() { instance = std::static_pointer_cast<Level6Handler>(sharedFromThis()); }

void Level6Handler::start() { GameManager::Instance()->ForUI = true; }

// Needs all four weights at 100 or more: 100, 100, 100 and 99 is not yet spread. A missing Before
// counts as not spread.
bool Level6Handler::slimeSpread() const {
  const SkinnedMeshRenderer* before = Before.get();
  if (!before) return false;
  for (int shape = 0; shape < kSlimeShapes; ++shape)
    if (before->blendShapeWeight(shape) < 100.f) return false;
  return true;
}

void Level6Handler::update() {
  const bool spread = slimeSpread();
  // The weights can stay at 100 for many updates, so a flag for each branch keeps it from running
  // again.
  if (spread && !Part1Complete) endStage1();
  if (spread && !Part2Complete) {
    Part2Complete = true;
    restart(DemoKeyBoard);
    logInfo("Slip Part2 Complete");
  }
  // The flag keeps a bar that is already low before BurishIn from ending the stage.
  if (BarfillingCheck && FillingBar && FillingBar->fillAmount() <= kCleanFill) endBrushStage();
}

void Level6Handler::endStage1() {
  Part1Complete = true;
  if (SkinnedMeshRenderer* before = Before.get()) before->gameObject().setActive(false);
  if (SkinnedMeshRenderer* after = After.get()) after->gameObject().setActive(true);
  show(Part1Collider, false);
  show(Part2Collider, true);
  restart(DemoKeyBoard);
  logInfo("Slip Complete");
}

// The drag stays blocked until the brush has arrived, so the player can't pull it against the
// tween. The hint, child 1, appears at the same moment.
void Level6Handler::BurishIn() {
  if (GameObject* brush = Burish.get()) {
    const Ref<GameObject> brushRef(brush);
    tweens().moveLocal(brush->transform(), kBrushIn, kBrushSeconds).ease(Ease::Linear).onComplete([brushRef] {
      GameObject* b = brushRef.get();
      if (!b) return;
      if (b->transform().childCount() > 1) b->transform().child(1)->gameObject().setActive(true);
      if (auto* drag = b->getComponent<SmoothDrag3DObject>()) drag->ClickBlock = false;
    });
  } else {
    logWarning(gameObject().name(), ": Level6Handler has no brush to bring in");
  }
  // Armed at the call, not on arrival, and also when there is no brush.
  BarfillingCheck = true;
}

void Level6Handler::endBrushStage() {
  // Cleared first, so that the next update doesn't run this again on the same low bar.
  BarfillingCheck = false;
  show(MainLayer, false);
  if (GameObject* brush = Burish.get()) {
    if (auto* box = brush->getComponent<BoxCollider>()) box->setEnabled(false);
    if (BoxCollider* detection = MainDetectionColider.get()) GameObject::destroy(*detection);
    // Without its drag script the brush can't be dragged while it slides out.
    if (auto* drag = brush->getComponent<SmoothDrag3DObject>()) GameObject::destroy(*drag);
    const Ref<Level6Handler> self(this);
    tweens().moveLocal(brush->transform(), kBrushOut, kBrushSeconds).ease(Ease::Linear).onComplete([self] {
      if (Level6Handler* level = self.get()) show(level->Finaltetorial, true);
    });
  } else if (BoxCollider* detection = MainDetectionColider.get()) {
    GameObject::destroy(*detection);
  }
  for (const Ref<DragSystem>& key : IntractableObjects)
    if (DragSystem* drag = key.get()) drag->ClampEnabled = false;
  if (SoundManager* s = shell::soundManager()) s->StopLoop();
  for (const Ref<DragSystem>& key : IntractableObjects) {
    DragSystem* drag = key.get();
    if (!drag) continue;
    drag->ClickBlocker = false;
    // Each key leaves its parent, so that it no longer moves with it; its body is then free to
    // shift but not to turn.
    drag->transform().setParent(nullptr, true);
    if (auto* body = drag->gameObject().getComponent<Rigidbody>()) body->setConstraints(Freeze::rotation);
    // Shown once at least one key is left; repeating it for the others changes nothing.
    show(FinalBoxCollider, true);
  }
}

}  // namespace spruce
