// What the bot sees of the levels with a character or things to set off:
// part of Eyes, kept apart from the cleaning and laundry queries.
#include <functional>

#include "app/autoplay/Eyes.h"
#include "game/interaction/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace spruce {

namespace {

// Walks depth first, each parent before its children. An inactive object ends its whole branch,
// and `visit` has no way to stop the walk early.
void forEachShownUnder(GameObject& root, const std::function<void(GameObject&)>& visit) {
  if (!root.activeInHierarchy()) return;
  visit(root);
  for (Transform* child : root.transform().children()) forEachShownUnder(child->gameObject(), visit);
}

// An object already queued for destruction fails here although it may still be in the hierarchy,
// so it is not offered as a target again.
bool boxOn(const GameObject& o) {
  const BoxCollider* box = o.getComponent<BoxCollider>();
  return box && box->enabled() && !box->isDestroyed() && !o.destroyQueued();
}

}  // namespace

// Searches the whole active scene rather than one level's root; the first usable stick wins.
std::optional<StickSight> Eyes::joystick() const {
  for (const auto& o : Engine::current().scenes().activeScene().objects()) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) continue;
    const Joystick* stick = o->getComponent<Joystick>();
    const RectTransform* rect = o->getComponent<RectTransform>();
    if (!stick || !stick->isActiveAndEnabled() || !rect) continue;
    const Rect area = rect->screenRect();
    // Half the shorter side keeps the circle inside the rectangle: 200 by 160 pixels gives a
    // radius of 80.
    return StickSight{area.center(), 0.5f * std::min(area.size.x, area.size.y)};
  }
  return std::nullopt;
}

std::optional<ThingSight> Eyes::character(int level) const {
  GameObject* root = levelRoot(level);
  std::optional<ThingSight> found;
  if (!root) return found;
  forEachShownUnder(*root, [&](GameObject& o) {
    const PlayerController* steering = o.getComponent<PlayerController>();
    // The walk goes on after a match, so `found` keeps the first one. A character with no screen
    // point leaves it empty and a later one can still be taken.
    if (found || !steering || !steering->isActiveAndEnabled()) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) found = ThingSight{o.serial(), o.name(), *point, std::nullopt};
  });
  return found;
}

// Results come in hierarchy order, not by distance, and the list is empty when the level has no
// root.
std::vector<ThingSight> Eyes::pickUps(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShownUnder(*root, [&](GameObject& o) {
    if (!o.compareTag("Item") || !boxOn(o)) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::vector<ThingSight> Eyes::untouched(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShownUnder(*root, [&](GameObject& o) {
    const Animator* animator = o.getComponent<Animator>();
    // A disabled animator marks a thing not yet set off; once it is enabled, the thing drops out
    // of the list.
    if (!animator || animator->enabled() || !boxOn(o)) return;
    const BoxCollider& box = *o.getComponent<BoxCollider>();
    // The box's centre is in the object's own space, so it is moved to world space before
    // projecting. With no rotation or scale, centre (0, 1, 0) on an object at (3, 0, 0) gives (3,
    // 1, 0).
    if (const std::optional<Vec2> point = screenOf(o.transform().transformPoint(box.center())))
      out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

}  // namespace spruce
