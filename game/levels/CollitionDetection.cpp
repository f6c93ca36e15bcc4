/*
 * A tagged key that enters the trigger takes the tray path or the keyboard path, as
 * LevelCompletebool says. Both close the zone with Onetime, block the key's drag, advance Counter,
 * reparent the key and tween it to its new parent's origin. The end of the tween either reopens
 * the zone or, on the last key, leaves it closed and moves the level on.
 */
#include "game/levels/CollitionDetection.h"

#include "game/levels/DragSystem.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/LevelEnd.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {
constexpr float kTraySeconds = 0.5f;
constexpr float kKeyboardSeconds = 1.f;

// A blocked DragSystem ignores its release too, so the key is not snapped back to where it was
// picked up.
void block(GameObject& key) {
  if (auto* drag = key.getComponent<DragSystem>()) drag->ClickBlocker = true;
}
}  // namespace

void CollitionDetection::onEnable() {
  // From -1 the first increment gives 0, the index of the first slot; the third key gives 2, which
  // is what lastKey() tests for.
  Counter = -1;
  Onetime = false;
}

void CollitionDetection::onTriggerEnter(Collider& other) {
  GameObject& key = other.gameObject();
  if (!key.compareTag("Item") || Onetime) return;
  if (LevelCompletebool)
    pressIntoKeyboard(key);
  else
    takeIntoTray(key);
}

void CollitionDetection::takeIntoTray(GameObject& key) {
  Onetime = true;
  block(key);
  ++Counter;
  // Counter is already the new key's index: in a tray with two slots the third key has 2 >= 2 and
  // gets no slot.
  if (Counter >= static_cast<int>(transform().childCount())) {
    logWarning(gameObject().name(), ": the tray has no slot ", Counter, " for ", key.name());
    return;
  }
  key.transform().setParent(transform().child(static_cast<std::size_t>(Counter)), true);
  // The tween can outlive the zone, so the callback holds a Ref and tests it before using a
  // member.
  const Ref<CollitionDetection> self(this);
  tweens().moveLocal(key.transform(), Vec3(0.f), kTraySeconds).ease(Ease::OutBounce).onComplete([self] {
    CollitionDetection* zone = self.get();
    if (!zone) return;
    if (!zone->lastKey()) {
      zone->Onetime = false;
      return;
    }
    if (Level6Handler* level = Level6Handler::instance.get(); level && !level->isDestroyed()) level->BurishIn();
  });
}

void CollitionDetection::pressIntoKeyboard(GameObject& key) {
  shell::playEffect(&SoundManager::KeyboardKeysFixingBack);
  Onetime = true;
  block(key);
  ++Counter;
  const Ref<CollitionDetection> self(this);
  bool placed = false;
  for (Transform* place : transform().children()) {
    if (place->gameObject().name() != key.name()) continue;
    placed = true;
    key.transform().setParent(place, true);
    tweens().moveLocal(key.transform(), Vec3(0.f), kKeyboardSeconds).onComplete([self] {
      CollitionDetection* zone = self.get();
      if (!zone) return;
      if (!zone->lastKey()) {
        zone->Onetime = false;
        return;
      }
      Level6Handler* level = Level6Handler::instance.get();
      // Without a running level the call is still made, with an empty camera reference.
      moveCameraThenComplete(level && !level->isDestroyed() ? level->Cam : Ref<GameObject>());
    });
  }
  // The zone stays closed: the scene gave this key no place.
  if (!placed) logWarning(gameObject().name(), ": the keyboard has no place named ", key.name());
}

}  // namespace spruce
