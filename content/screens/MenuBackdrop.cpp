/*
 * Builds the menu's 3D scene from simple meshes and ties it to the canvas layout. The hero's parts
 * are children of one object, so the tilt and the stand move them together, and the eyes are two
 * sprites in the same place that BlinkEffect works on. Two empty objects mark the viewpoints for
 * CameraSwap. A single arrangement on the canvas poses the stand, both viewpoints and the camera,
 * so these always change together. It runs once as it is added, which is why everything it uses is
 * made and assigned before it.
 */
#include "content/screens/MenuBackdrop.h"

#include "content/Surfaces.h"
#include "content/screens/Orientation.h"
#include "content/screens/Skin.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/CameraSwap.h"
#include "game/interaction/ClampTransformRotation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace spruce {

namespace {

// Full width, height and depth. The other parts are placed from these constants, though some
// positions, such as the knob's 0.6 to the side, are fixed numbers that a narrower body would not
// follow.
constexpr Vec3 kBody{1.5f, 1.7f, 1.3f};
// The front faces negative z, towards the camera, at -0.65. Subtracting from kFront therefore
// brings a part out of the body and adding sinks it in.
constexpr float kFront = -kBody.z * 0.5f;
constexpr float kPortRadius = 0.46f;
constexpr float kPortY = 0.72f;

// Position and angles are local to the parent. The name serves both the object and its material.
GameObject& solid(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh, const Vec4& color,
                  const Vec3& position, const Vec3& angles = Vec3(0.f)) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(angles);
  o.addComponent<MeshRenderer>(std::move(mesh), Material::make(name, color));
  return o;
}

// The eyes look out of the control strip; the closed pair starts hidden.
void addEyes(GameObject& hero, float stripY) {
  const float width = 0.72f;
  auto eyeSprite = [&](const char* name, std::shared_ptr<Sprite> sprite, float alpha) -> SpriteRenderer& {
    GameObject& o = GameObject::create(name, &hero.transform());
    // The strip's face lies at kFront - 0.04, so the sprites float 0.04 in front of it and are not
    // hidden by it. Both pairs share this point, so a change of alpha alone turns one into the
    // other.
    o.transform().setLocalPosition(Vec3(0.f, stripY, kFront - 0.08f));
    SpriteRenderer& r = o.addComponent<SpriteRenderer>(std::move(sprite));
    r.setAlpha(alpha);
    return r;
  };
  SpriteRenderer& open = eyeSprite("EyesOpen", skin::eyesOpen(width), 1.f);
  SpriteRenderer& closed = eyeSprite("EyesClosed", skin::eyesClosed(width), 0.f);
  BlinkEffect& blink = hero.addComponent<BlinkEffect>();
  // The two lists are not interchangeable: the closed pair goes in eyes and the open pair in
  // Backeyes, matching the starting alphas of 0 and 1.
  blink.eyes.emplace_back(&closed);
  blink.Backeyes.emplace_back(&open);
}

GameObject& buildHero(Transform& stand) {
  GameObject& hero = GameObject::create("Hero", &stand);
  Transform& h = hero.transform();
  const Vec4 enamel(0.96f, 0.97f, 0.99f, 1.f), chrome(0.72f, 0.76f, 0.8f, 1.f), dark(0.16f, 0.18f, 0.22f, 1.f);
  // The hero's origin is at floor level, so tilting turns it about its base. The plinth fills
  // heights 0 to 0.06 and the body 0.06 to 1.76: its centre is 1.7 / 2 + 0.06 = 0.91.
  solid("Body", h, meshes::box(kBody), enamel, Vec3(0.f, kBody.y * 0.5f + 0.06f, 0.f));
  solid("Plinth", h, meshes::box(Vec3(kBody.x - 0.06f, 0.06f, kBody.z - 0.06f)), dark, Vec3(0.f, 0.03f, 0.f));
  // At 1.5 the 0.4 high strip starts at 1.3, above the porthole, whose 0.46 radius around 0.72
  // reaches 1.18.
  const float stripY = kBody.y - 0.2f;
  solid("Strip", h, meshes::box(Vec3(kBody.x, 0.4f, 0.04f)), Vec4(0.84f, 0.89f, 0.95f, 1.f),
        Vec3(0.f, stripY, kFront - 0.02f));
  solid("Knob", h, meshes::cylinder(0.09f, 0.06f), chrome, Vec3(-0.6f, stripY, kFront - 0.06f), Vec3(90.f, 0.f, 0.f));
  solid("Light", h, meshes::cylinder(0.045f, 0.04f), Vec4(0.3f, 0.85f, 0.45f, 1.f),
        Vec3(0.6f, stripY, kFront - 0.06f), Vec3(90.f, 0.f, 0.f));
  // The porthole: a chrome ring, the dark drum and suds behind blue glass.
  solid("Porthole", h, meshes::torus(kPortRadius, 0.07f, 48, 12), chrome, Vec3(0.f, kPortY, kFront - 0.04f),
        Vec3(90.f, 0.f, 0.f));
  // The centre is a mere 0.005 out from the body, but half the 0.02 thickness brings the drum's
  // face 0.015 in front of it, so the two surfaces do not coincide and flicker.
  solid("Drum", h, meshes::cylinder(kPortRadius - 0.02f, 0.02f, 40), Vec4(0.25f, 0.3f, 0.38f, 1.f),
        Vec3(0.f, kPortY, kFront - 0.005f), Vec3(90.f, 0.f, 0.f));
  // Three balls at x -0.18, 0 and 0.18 with radii 0.11, 0.14 and 0.11. Their centres lie 0.06
  // behind the body's front, so just a cap of each shows.
  for (int i = 0; i < 3; ++i) {
    const float x = -0.18f + 0.18f * static_cast<float>(i);
    solid("Suds" + std::to_string(i), h, meshes::sphere(0.11f + 0.03f * static_cast<float>(i % 2)),
          Vec4(0.9f, 0.96f, 1.f, 1.f), Vec3(x, kPortY - 0.24f, kFront + 0.06f));
  }
  Material& glass = *solid("Glass", h, meshes::cylinder(kPortRadius - 0.04f, 0.02f, 40),
                            Vec4(0.55f, 0.78f, 0.95f, 0.35f), Vec3(0.f, kPortY, kFront - 0.05f), Vec3(90.f, 0.f, 0.f))
                          .getComponent<MeshRenderer>()
                          ->material();
  // solid() sets no more than a name and a colour, so the blending that the glass's 0.35 alpha
  // calls for is switched on here.
  glass.transparent = true;
  addEyes(hero, stripY);
  return hero;
}

}  // namespace

void buildMenuBackdrop(GameObject& camera, Transform& canvas) {
  GameObject& floor = GameObject::create("Floor");
  auto tiles = Material::make("Tiles", Vec4(1.f));
  tiles->texture = surfaces::tileTexture(Vec3(0.78f, 0.8f, 0.83f), Vec3(0.6f, 0.62f, 0.66f), 3);
  // The texture repeats 20 / 3.2 = 6.25 times along each side, so one repeat covers 3.2 units.
  // Change both 20s together or the tiles change size.
  floor.addComponent<MeshRenderer>(surfaces::repeated(meshes::plane(Vec2(20.f)), Vec2(20.f / 3.2f)), tiles);

  // The stand places and turns the machine; the machine itself tilts about its rest pose.
  GameObject& stand = GameObject::create("HeroStand");
  GameObject& hero = buildHero(stand.transform());
  ClampTransformRotation& tilt = hero.addComponent<ClampTransformRotation>();
  tilt.minX = -12.f;
  tilt.maxX = 12.f;
  tilt.minY = -35.f;
  tilt.maxY = 35.f;

  // Two viewpoints a little to either side; the camera starts on the left one.
  GameObject& left = GameObject::create("CameraLeft");
  GameObject& right = GameObject::create("CameraRight");
  CameraSwap& swap = GameObject::create("CameraSwap").addComponent<CameraSwap>();
  // Must be set before the arrangement below is added, because its first run skips the camera when
  // there is no target.
  swap.targetCamera = camera.getComponent<Camera>();
  swap.leftPosition = &left;
  swap.rightPosition = &right;
  // The canvas may outlive the backdrop's objects, so the arrangement holds Refs and does nothing
  // once one of them is gone.
  orientationLayout(canvas.gameObject())
      .add([stand = Ref<GameObject>(&stand), left = Ref<GameObject>(&left), right = Ref<GameObject>(&right),
            s = Ref<CameraSwap>(&swap)](bool portrait) {
        if (!stand || !left || !right || !s) return;
        // Landscape: the machine right of the buttons. Portrait: centred, seen
        // looked down on so it sits between the title and Play.
        stand->transform().setPosition(portrait ? Vec3(0.f, 0.f, 0.f) : Vec3(2.3f, 0.f, 0.f));
        stand->transform().setEulerAngles(Vec3(0.f, portrait ? -18.f : -28.f, 0.f));
        const Vec3 eye = portrait ? Vec3(0.f, 1.6f, -5.9f) : Vec3(0.f, 2.2f, -5.6f);
        const float pitch = portrait ? 12.f : 10.f;
        // Both viewpoints come from the same eye point. In landscape the left is (-0.7, 2.2, -5.6)
        // and the right (0.7, 2.05, -5.4), slightly lower and nearer, with opposite yaws of 5 and
        // -5 degrees.
        left->transform().setPositionAndRotation(eye + Vec3(-0.7f, 0.f, 0.f), quatFromEuler(Vec3(pitch, 5.f, 0.f)));
        right->transform().setPositionAndRotation(eye + Vec3(0.7f, -0.15f, 0.2f),
                                                  quatFromEuler(Vec3(pitch, -5.f, 0.f)));
        // During a glide CameraSwap is moving the camera, so it is left alone. At rest it jumps to
        // the new pose of the side it is on, since otherwise it would keep the pose of the old
        // orientation.
        if (!s->isMoving && s->targetCamera) {
          const Transform& at = (s->isLeft ? left : right)->transform();
          s->targetCamera->transform().setPositionAndRotation(at.position(), at.rotation());
        }
      });
}

}  // namespace spruce
