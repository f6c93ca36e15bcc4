/*
 * Ends the level after the brush stage. LevelComplete means that the bar is being watched, not
 * that the level is over: update tests the bar only while it is set, and finish clears it first so
 * that the ending runs once. finish then slides the brush out and leaves the rest to
 * moveCameraThenComplete.
 */
#include "game/levels/Level7Handler.h"

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/LevelEnd.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

constexpr Vec3 kBrushOut{-45.27f, 1.713f, 0.2189121f};
constexpr float kMoveSeconds = 1.f;
constexpr float kCleanFill = 0.1f;

}  // namespace

void Level7Handler::awake() {
  Instance = std::static_pointer_cast<Level7Handler>(sharedFromThis());
  if (GameObject* bar = FillingBarPar.get()) bar->setActive(false);
}

void Level7Handler::start() { Instance = std::static_pointer_cast<Level7Handler>(sharedFromThis()); }

void Level7Handler::update() {
  if (LevelComplete && FillingBar && FillingBar->fillAmount() <= kCleanFill) finish();
}

void Level7Handler::finish() {
  LevelComplete = false;
  if (GameObject* layer = MainLayer.get()) layer->setActive(false);
  GameObject* brush = Burish.get();
  if (brush) {
    if (auto* box = brush->getComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* drag = brush->getComponent<SmoothDrag3DObject>()) {
      drag->ClickBlock = true;
      GameObject::destroy(*drag);
    }
  }
  if (SoundManager* s = shell::soundManager()) s->StopLoop();
  // With no brush to wait for, the camera moves at once.
  if (!brush) {
    moveCameraThenComplete(Cam);
    return;
  }
  tweens()
      .moveLocal(brush->transform(), kBrushOut, kMoveSeconds)
      .ease(Ease::Linear)
      .onComplete([cam = Cam] { moveCameraThenComplete(cam); });
}

}  // namespace spruce
