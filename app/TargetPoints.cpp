/*
 * Turns a target's name into a screen point, or into nothing with the reason left in `error`. Ad
 * names are matched against the consent form and full-screen ad that are up at that moment; other
 * names go through a resolver built around objectScreenPoint.
 */
#include "app/TargetPoints.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/TargetResolver.h"
#include "platform/render/Camera.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/ui/RectTransform.h"

namespace spruce {

std::optional<Vec2> objectScreenPoint(GameObject& object, std::string& error) {
  if (object.getComponentInParent<RectTransform>()) return uiScreenPoint(object, error);
  const Camera* camera = Camera::main();
  if (!camera) {
    error = "no main camera sees it";
    return std::nullopt;
  }
  const Vec3 p = camera->worldToScreenPoint(object.transform().position());
  // Checked before x and y are used: a point behind a perspective camera still projects to
  // coordinates, but they are mirrored and a press there would miss. Depth 0 is refused too.
  if (p.z <= 0.f) {
    error = "it is behind the main camera";
    return std::nullopt;
  }
  return Vec2(p.x, p.y);
}

}  // namespace spruce

namespace spruce {

namespace {

std::optional<Vec2> overlayPoint(const std::string& at, std::string& error) {
  const auto* runtime = Engine::current().findSystem<ads::AdsRuntime>();
  const ads::AdOverlay* overlay = runtime ? &runtime->overlay() : nullptr;
  const auto& form = overlay ? overlay->consentForm() : std::nullopt;
  const auto& ad = overlay ? overlay->fullScreen() : std::nullopt;
  if (at == "Ads/ConsentAccept" && form) return form->accept.center();
  if (at == "Ads/ConsentDecline" && form) return form->decline.center();
  if (at == "Ads/Close" && ad) return ad->closeButton.center();
  error = "nothing called \"" + at + "\" is on screen";
  return std::nullopt;
}

}  // namespace

std::optional<Vec2> targetScreenPoint(const std::string& at, std::string& error) {
  // Searching back from position 0 can match only at the start: "Canvas/Ads/Close" goes to the
  // scene.
  if (at.rfind("Ads/", 0) == 0) return overlayPoint(at, error);
  static const TargetResolver inScene = objectTargetResolver(objectScreenPoint);
  return inScene(at, error);
}

}  // namespace spruce
