#include "app/TargetPoints.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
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
  if (p.z <= 0.f) {
    error = "it is behind the main camera";
    return std::nullopt;
  }
  return Vec2(p.x, p.y);
}

}  // namespace spruce
