#pragma once
// On a portrait screen a perspective view keeps the width of the landscape
// framing (see Camera::viewSlope), so a level's object, framed to fill the
// height of a landscape screen, shrinks to a strip across the middle of a tall
// one. These pieces frame a level for portrait as its landscape framing does
// for landscape: the object fills the screen's narrower side, and what sat
// beside it (a tool waiting to be picked up, its hint) rests where the
// narrower view still shows it. On a landscape screen they change nothing.
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class GameObject;

// On the level's shot (an object with a VirtualCamera): in portrait its lens
// narrows, frame by frame, until the meshes of `subject` fill `fill` of the
// screen's width (or height, whichever is reached first), seen from where the
// shot is now. It never widens past the lens the shot has in landscape. A
// subject framed only in some stages of a level is framed while `framing`
// says so; the lens eases between the framings.
class PortraitLens : public Behaviour {
 public:
  Ref<GameObject> subject;
  float fill = 0.9f;
  // Unset: the subject is framed all along.
  std::function<bool()> framing;
  // Seconds for the lens to close about two thirds of the way to a new framing.
  float easeSeconds = 0.3f;

  // Before the camera rig reads the shot's lens.
  void lateUpdate() override;

  // The lens (the main camera's kind: degrees of vertical field of view on a landscape screen) that
  // fits `subject` so from the shot's pose; nothing when part of the subject is behind the shot.
  std::optional<float> fittingLens() const;

 private:
  // The shot's own lens, or the main camera's, before the first portrait frame narrowed it.
  std::optional<float> landscapeLens_;
  bool eased_ = false;  // past the first portrait frame, which frames at once
};

// An object that waits at one local position on a landscape screen and at
// another on a portrait one. When the screen turns it changes place only while
// it is still where the last orientation put it: once moved (picked up,
// flown in by the level), it stays where it is.
class PortraitSpot : public Behaviour {
 public:
  Vec3 landscape{0.f};
  Vec3 portrait{0.f};

  void start() override;
  void update() override;

 private:
  bool portrait_ = false;
};

// Puts a PortraitSpot on `object`, which waits at its local position now in landscape and at `portrait` in portrait.
PortraitSpot& restsInPortraitAt(GameObject& object, const Vec3& portrait);

}  // namespace spruce
