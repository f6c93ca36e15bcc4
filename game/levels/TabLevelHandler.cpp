/*
 * Plays the tablet level as a chain of tweens, with one polled condition in the middle.
 * DealyForSome brings in the table and then the brush; from there update watches the bar until
 * endBrushStage sends the brush off. bringInThePin then moves the table and the camera and, once
 * the camera has arrived, the pin. Each callback holds a Ref to this script and ends the chain
 * when the script or the tool it needs is gone.
 */
#include "game/levels/TabLevelHandler.h"

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

// Poses in the level's layout (each object's parent space).
constexpr Vec3 kTableIn{-170.92f, 1.013f, 161.67f};
constexpr Vec3 kBrushIn{-42.926f, 1.835149f, 0.321f};
constexpr Vec3 kBrushOut{-45.27f, 1.713f, 0.2189121f};
constexpr Vec3 kTableAtPort{-124.1201f, 59.7153f, -89.1081f};
constexpr Vec3 kTableAtPortAngles{-10.27f, 2.495f, -43.469f};
constexpr float kTableAtPortScale = 1.666185f;
constexpr Vec3 kCameraAtPort{-42.6099f, 2.3764f, 1.7109f};
constexpr Vec3 kCameraAtPortAngles{28.934f, -163.75f, 0.008f};
constexpr Vec3 kPinIn{-42.742f, 2.0567f, 1.3884f};
constexpr Vec3 kPinInAngles{42.08f, 292.649f, 117.547f};

// The brush stage ends at this fill or less.
constexpr float kCleanFill = 0.1f;

}  // namespace

// Null both for an empty reference and for a tool without the component, so callers test the
// result before use.
SmoothDrag3DObject* TabLevelHandler::dragOf(const Ref<GameObject>& tool) {
  return tool ? tool->getComponent<SmoothDrag3DObject>() : nullptr;
}

void TabLevelHandler::onEnable() { startRoutine(DealyForSome()); }

Routine TabLevelHandler::DealyForSome() {
  co_await waitSeconds(1.2);
  GameObject* table = Table.get();
  if (!table) {
    logError(gameObject().name(), ": TabLevelHandler has no table to bring in");
    co_return;
  }
  const Ref<TabLevelHandler> self(this);
  tweens().moveLocal(table->transform(), kTableIn, 1.f).ease(Ease::Linear).onComplete([self] {
    TabLevelHandler* level = self.get();
    GameObject* brush = level ? level->Burish.get() : nullptr;
    if (!brush) return;
    tweens().moveLocal(brush->transform(), kBrushIn, 1.f).ease(Ease::Linear).onComplete([self] {
      TabLevelHandler* level = self.get();
      GameObject* brush = level ? level->Burish.get() : nullptr;
      if (!brush) return;
      // Child 1 needs at least two children. The hint and the release of the drag wait for the
      // landing, so the player cannot pull the brush against its own tween.
      if (brush->transform().childCount() > 1) brush->transform().child(1)->gameObject().setActive(true);
      if (SmoothDrag3DObject* drag = dragOf(level->Burish)) drag->ClickBlock = false;
    });
    // Armed as the brush sets off, not when it lands. Without a brush the callback has already
    // returned, and the bar is not watched.
    level->BarfillingCheck = true;
  });
}

void TabLevelHandler::update() {
  // The flag is tested first, so a bar that is already low before the brush comes in does not end
  // the stage. While armed, a fill of 0.12 keeps it going and 0.1 ends it.
  if (BarfillingCheck && FillingBar && FillingBar->fillAmount() <= kCleanFill) endBrushStage();
}

void TabLevelHandler::endBrushStage() {
  // Cleared before anything else: the bar stays low, and update would otherwise end the stage
  // again on every frame and restart the brush's flight out.
  BarfillingCheck = false;
  if (MainLayer) MainLayer->setActive(false);
  GameObject* brush = Burish.get();
  if (brush)
    if (BoxCollider* contact = brush->getComponent<BoxCollider>()) {
      contact->setEnabled(false);
      GameObject::destroy(*contact);
    }
  if (SoundManager* s = SoundManager::instance.get(); s && !s->isDestroyed()) s->StopLoop();
  if (SmoothDrag3DObject* drag = dragOf(Burish)) {
    drag->ClickBlock = true;
    // A drag held into the block freezes; its effects and the floor effect go off with it.
    drag->Particalon = false;
  }
  // The pin normally waits for the brush to leave; with no brush there is no flight to wait for,
  // so the next stage starts directly.
  if (!brush) {
    bringInThePin();
    return;
  }
  const Ref<TabLevelHandler> self(this);
  tweens().moveLocal(brush->transform(), kBrushOut, 1.f).ease(Ease::Linear).onComplete([self] {
    if (TabLevelHandler* level = self.get()) level->bringInThePin();
  });
}

void TabLevelHandler::bringInThePin() {
  if (GameObject* table = Table.get()) {
    Transform& t = table->transform();
    // The table takes its new pose in about a tenth of a second while the camera needs a full one,
    // so it is in place well before the pin starts moving.
    tweens().moveLocal(t, kTableAtPort, 0.11f);
    tweens().rotateLocalTo(t, kTableAtPortAngles, 0.11f);
    tweens().scaleTo(t, Vec3(kTableAtPortScale), 0.111f);
  }
  GameObject* camera = Camera.get();
  // The pin's entry hangs on the end of the camera's move, so without a camera the chain stops
  // here with only the table moved.
  if (!camera) {
    logError(gameObject().name(), ": TabLevelHandler has no camera to move to the charging port");
    return;
  }
  tweens().rotateLocalTo(camera->transform(), kCameraAtPortAngles, 1.f);
  const Ref<TabLevelHandler> self(this);
  tweens().moveLocal(camera->transform(), kCameraAtPort, 1.f).onComplete([self] {
    TabLevelHandler* level = self.get();
    GameObject* pin = level ? level->CleaningPin.get() : nullptr;
    if (!pin) return;
    tweens().moveLocal(pin->transform(), kPinIn, 1.f).ease(Ease::Linear);
    // Move and turn both last 1 s, so a single callback can stand for the pin's arrival. If the
    // two durations are made to differ, it belongs on the longer one, or the pin is released while
    // still in flight.
    tweens().rotateLocalTo(pin->transform(), kPinInAngles, 1.f).ease(Ease::Linear).onComplete([self] {
      if (TabLevelHandler* level = self.get())
        if (SmoothDrag3DObject* drag = dragOf(level->CleaningPin)) drag->ClickBlock = false;
    });
  });
}

}  // namespace spruce
