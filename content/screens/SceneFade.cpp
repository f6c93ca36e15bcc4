#include "content/screens/SceneFade.h"

#include <algorithm>

#include "content/screens/Skin.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {
// Above the screens' own canvases.
constexpr int kFadeSortOrder = 1000;
}  // namespace

void SceneFade::update() {
  if (!cover) return;
  elapsed_ += static_cast<float>(Engine::current().time().unscaledDeltaTime);
  const float t = std::clamp(elapsed_ / kSeconds, 0.f, 1.f);
  // Ease out: most of the change early, so the screen reads at once.
  cover->color.w = (1.f - t) * (1.f - t);
  if (t >= 1.f) gameObject().setActive(false);
}

void createSceneFade() {
  Canvas& canvas = createCanvas("Fade", kFadeSortOrder);
  Image& cover = createImage("Cover", canvas.transform(), skin::kBackdrop);
  cover.gameObject().getComponent<RectTransform>()->stretchToParent();
  cover.setRaycastTarget(false);
  canvas.gameObject().addComponent<SceneFade>().cover = &cover;
}

}  // namespace spruce
