#include "content/levels/PortraitFraming.h"

#include <algorithm>
#include <cmath>

#include "content/screens/Orientation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"

namespace spruce {

namespace {

// Closer to the shot than this, a point of the subject has no useful slope.
constexpr float kNearestDepth = 0.01f;

template <class Visit>
void forEachShownMesh(GameObject& root, const Visit& visit) {
  if (!root.activeInHierarchy()) return;
  if (const MeshRenderer* r = root.getComponent<MeshRenderer>(); r && r->mesh()) visit(root, r->mesh()->bounds());
  for (Transform* child : root.transform().children()) forEachShownMesh(child->gameObject(), visit);
}

}  // namespace

std::optional<float> PortraitLens::fittingLens() const {
  const Camera* camera = Camera::main();
  GameObject* framed = subject.get();
  if (!camera || camera->orthographic() || !framed) return std::nullopt;
  const Vec3 from = transform().position();
  const Quat back = glm::inverse(transform().rotation());
  // The widest slope of the subject's corners across and up the view, at unit depth.
  Vec2 slope{0.f};
  bool behind = false, any = false;
  forEachShownMesh(*framed, [&](GameObject& o, const Bounds& b) {
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                       (corner & 4) ? b.max.z : b.min.z);
      const Vec3 p = back * (o.transform().transformPoint(local) - from);
      if (p.z < kNearestDepth) {
        behind = true;
        return;
      }
      slope = glm::max(slope, Vec2(std::abs(p.x), std::abs(p.y)) / p.z);
      any = true;
    }
  });
  if (behind || !any) return std::nullopt;
  // The camera's view at its lens now, half its width and height at unit depth; both scale with tan(fov / 2).
  const Mat4 projection = camera->projectionMatrix();
  const Vec2 view{1.f / projection[0][0], 1.f / projection[1][1]};
  const float scale = std::max(slope.x / view.x, slope.y / view.y) / fill;
  const float halfTan = std::tan(glm::radians(camera->fieldOfView()) * 0.5f) * scale;
  return glm::degrees(2.f * std::atan(halfTan));
}

void PortraitLens::lateUpdate() {
  VirtualCamera* shot = gameObject().getComponent<VirtualCamera>();
  const Camera* camera = Camera::main();
  if (!shot || !camera) return;
  if (!screenIsPortrait()) {
    // Back to the landscape lens, if portrait ever narrowed it.
    if (landscapeLens_) shot->setFieldOfView(*landscapeLens_);
    eased_ = false;
    return;
  }
  if (!landscapeLens_) landscapeLens_ = shot->fieldOfView().value_or(camera->fieldOfView());
  const std::optional<float> fit = !framing || framing() ? fittingLens() : std::nullopt;
  const float wanted = fit ? std::min(*landscapeLens_, *fit) : *landscapeLens_;
  const float now = shot->fieldOfView().value_or(wanted);
  const float dt = static_cast<float>(Engine::current().time().deltaTime);
  // Damped without overshoot, the same at any frame rate.
  const float step = eased_ && easeSeconds > 0.f ? 1.f - std::exp(-dt / easeSeconds) : 1.f;
  shot->setFieldOfView(glm::mix(now, wanted, step));
  eased_ = true;
}

void PortraitSpot::start() {
  portrait_ = screenIsPortrait();
  if (portrait_ && transform().localPosition() == landscape) transform().setLocalPosition(portrait);
}

void PortraitSpot::update() {
  if (screenIsPortrait() == portrait_) return;
  const Vec3& left = portrait_ ? portrait : landscape;
  portrait_ = !portrait_;
  if (transform().localPosition() == left) transform().setLocalPosition(portrait_ ? portrait : landscape);
}

PortraitSpot& restsInPortraitAt(GameObject& object, const Vec3& portrait) {
  PortraitSpot& spot = object.addComponent<PortraitSpot>();
  spot.landscape = object.transform().localPosition();
  spot.portrait = portrait;
  return spot;
}

}  // namespace spruce
