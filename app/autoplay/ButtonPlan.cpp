#include "app/autoplay/ButtonPlan.h"

#include <utility>

#include "platform/core/Log.h"

namespace spruce {

ButtonPlan::ButtonPlan(int level, std::string button, double settle)
    : LevelPlan(level), button_(std::move(button)), settle_(settle) {}

void ButtonPlan::play(const Eyes& eyes, Hand& hand) {
  if (!hand.idle() || resting(eyes) || eyes.inputBlocked()) return;
  const std::optional<Vec2> at = eyes.tapPoint(button_);
  if (!at) return;
  logInfo("autoplay: tap ", button_);
  hand.tap(*at);
  // Counted from when the tap is queued: the glide and the tap itself come first.
  rest(eyes, settle_ + 0.5);
}

}  // namespace spruce
