#pragma once
// Screens are laid out twice: for a landscape screen (a 1920 x 1080 canvas)
// and for a portrait one (1080 x 1920). An `OrientationLayout` on the screen's
// canvas applies the matching arrangement when the screen is built and again
// whenever the screen turns (a window resized past square).
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace spruce {

class GameObject;

// Where an element sits: `size` reference pixels centred on `anchor` (0..1 of its parent), moved by `offset`.
struct Spot {
  Vec2 anchor{0.5f};
  Vec2 size{100.f};
  Vec2 offset{0.f};
};

bool screenIsPortrait();

class OrientationLayout : public Behaviour {
 public:
  // Runs `arrange` now with the current orientation, and again each time it changes.
  void add(std::function<void(bool portrait)> arrange);
  void update() override;

 private:
  std::vector<std::function<void(bool portrait)>> arrangements_;
  bool portrait_ = false;
};

// The layout of the canvas `element` is under, made when first asked for.
OrientationLayout& orientationLayout(GameObject& element);
// Centres `element` on one spot in landscape and another in portrait.
GameObject& placeBoth(GameObject& element, const Spot& landscape, const Spot& portrait);
// Centres `element` on a spot (both orientations).
GameObject& placeAt(GameObject& element, const Spot& spot);

}  // namespace spruce
