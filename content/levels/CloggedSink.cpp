#include "content/levels/CloggedSink.h"

#include <string>

#include "content/levels/TwoToolKit.h"
#include "content/screens/ScreenKit.h"
#include "game/interaction/SmoothDrag3D.h"
#include "game/interaction/TouchPadCamera.h"
#include "game/levels/LevelCapodeHandler.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

using twotool::part;
using twotool::solid;

// The counter top's height and the basin cut into it (inner size, depth).
constexpr float kCounterTop = 0.95f;
constexpr Vec3 kBasinCentre{0.f, kCounterTop, 0.25f};
constexpr Vec2 kBasinInner{1.2f, 0.8f};
constexpr float kBasinDepth = 0.45f;
constexpr float kBasinBottom = kCounterTop - kBasinDepth;
// The water's parent is stretched so that the handler's small steps of local
// height (from 1.16 down to 1.134, 1.106 and 1.093) drop the water by about
// a third of the basin each, the last one to just over the bottom.
constexpr float kWaterStretch = 5.f;
constexpr float kWaterStart = 1.16f;
constexpr float kWaterLast = 1.093f;
// The view: a pivot over the basin that the background pad turns, and the camera on it.
constexpr Vec3 kPivot{0.f, kCounterTop, 0.25f};
constexpr Vec3 kCameraOffset{0.f, 1.6f, -2.1f};
constexpr float kCameraPitch = 36.f;
constexpr float kFieldOfView = 50.f;

GameObject& node(const std::string& name, Transform& parent, const Vec3& position, const Vec3& euler = Vec3(0.f)) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  return o;
}

// A box from `min` to `max` in the parent's space.
GameObject& slab(const std::string& name, Transform& parent, const Vec3& min, const Vec3& max,
                 const std::shared_ptr<Material>& material) {
  return part(name, parent, meshes::box(max - min), material, (min + max) * 0.5f);
}

void buildRoom(Transform& root) {
  // No colliders: a press anywhere but on a prop reaches the view's pad behind it all.
  part("Floor", root, meshes::plane(Vec2(14.f, 10.f)), solid("KitchenFloor", Vec4(0.78f, 0.7f, 0.6f, 1.f)),
       Vec3(0.f, 0.f, -1.f));
  part("Wall", root, meshes::quad(Vec2(14.f, 6.f)), solid("KitchenWall", Vec4(0.93f, 0.88f, 0.74f, 1.f)),
       Vec3(0.f, 3.f, 1.2f));
  // A splashback of tiles behind the counter.
  auto tileA = solid("TileA", Vec4(0.55f, 0.78f, 0.8f, 1.f));
  auto tileB = solid("TileB", Vec4(0.86f, 0.94f, 0.94f, 1.f));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 12; ++col) {
      const float x = -2.2f + 0.2f + 0.4f * static_cast<float>(col);
      const float y = kCounterTop + 0.16f + 0.3f * static_cast<float>(row);
      part("Tile", root, meshes::box(Vec3(0.38f, 0.28f, 0.02f)), (row + col) % 2 ? tileA : tileB,
           Vec3(x, y, 1.18f));
    }
  // A window over the sink, with the sky in it.
  auto frame = solid("WindowFrame", Vec4(0.97f, 0.97f, 0.95f, 1.f));
  slab("WindowSill", root, {-0.8f, 2.2f, 1.05f}, {0.8f, 2.26f, 1.2f}, frame);
  auto sky = solid("Sky", Vec4(0.62f, 0.84f, 0.97f, 1.f));
  sky->unlit = true;
  part("Glass", root, meshes::quad(Vec2(1.5f, 0.9f)), sky, Vec3(0.f, 2.71f, 1.17f));
  slab("WindowTop", root, {-0.8f, 3.16f, 1.1f}, {0.8f, 3.22f, 1.18f}, frame);
  slab("WindowLeft", root, {-0.8f, 2.26f, 1.1f}, {-0.74f, 3.16f, 1.18f}, frame);
  slab("WindowRight", root, {0.74f, 2.26f, 1.1f}, {0.8f, 3.16f, 1.18f}, frame);
  slab("WindowBar", root, {-0.02f, 2.26f, 1.1f}, {0.02f, 3.16f, 1.18f}, frame);
}

void buildCounter(Transform& root) {
  auto top = solid("Worktop", Vec4(0.36f, 0.36f, 0.4f, 1.f));
  auto wood = solid("Cabinet", Vec4(0.62f, 0.45f, 0.3f, 1.f));
  auto door = solid("CabinetDoor", Vec4(0.7f, 0.52f, 0.36f, 1.f));
  auto knob = solid("Knob", Vec4(0.85f, 0.85f, 0.88f, 1.f));
  const float y0 = kCounterTop - 0.06f, y1 = kCounterTop;
  const float hx = kBasinInner.x * 0.5f + 0.03f, z0 = kBasinCentre.z - kBasinInner.y * 0.5f - 0.03f,
              z1 = kBasinCentre.z + kBasinInner.y * 0.5f + 0.03f;
  // The worktop in four pieces round the basin's opening.
  slab("WorktopFront", root, {-2.2f, y0, -0.5f}, {2.2f, y1, z0}, top);
  slab("WorktopBack", root, {-2.2f, y0, z1}, {2.2f, y1, 1.15f}, top);
  slab("WorktopLeft", root, {-2.2f, y0, z0}, {-hx, y1, z1}, top);
  slab("WorktopRight", root, {hx, y0, z0}, {2.2f, y1, z1}, top);
  // Hollow under the worktop, so the basin has room to hang in it.
  const float under = kBasinBottom - 0.1f;
  slab("Cabinet", root, {-2.15f, 0.f, -0.42f}, {2.15f, under, 1.1f}, wood);
  slab("CabinetFront", root, {-2.15f, under, -0.42f}, {2.15f, y0, -0.38f}, wood);
  slab("CabinetLeft", root, {-2.15f, under, -0.38f}, {-2.11f, y0, 1.1f}, wood);
  slab("CabinetRight", root, {2.11f, under, -0.38f}, {2.15f, y0, 1.1f}, wood);
  for (int i = 0; i < 4; ++i) {
    const float x0 = -2.1f + 1.05f * static_cast<float>(i);
    slab("Door" + std::to_string(i), root, {x0 + 0.03f, 0.08f, -0.45f}, {x0 + 1.02f, y0 - 0.06f, -0.42f}, door);
    const float kx = i % 2 ? x0 + 0.15f : x0 + 0.9f;
    part("Knob", root, meshes::sphere(0.035f), knob, Vec3(kx, y0 - 0.2f, -0.47f));
  }
}

// The steel basin with its drain, and the tap over it.
void buildBasin(Transform& root) {
  auto steel = solid("Steel", Vec4(0.74f, 0.77f, 0.8f, 1.f));
  auto dark = solid("Drain", Vec4(0.2f, 0.2f, 0.22f, 1.f));
  const float hx = kBasinInner.x * 0.5f, hz = kBasinInner.y * 0.5f, t = 0.03f, cz = kBasinCentre.z;
  slab("BasinBottom", root, {-hx - t, kBasinBottom - t, cz - hz - t}, {hx + t, kBasinBottom, cz + hz + t}, steel);
  slab("BasinFront", root, {-hx - t, kBasinBottom, cz - hz - t}, {hx + t, kCounterTop, cz - hz}, steel);
  slab("BasinBack", root, {-hx - t, kBasinBottom, cz + hz}, {hx + t, kCounterTop, cz + hz + t}, steel);
  slab("BasinLeft", root, {-hx - t, kBasinBottom, cz - hz}, {-hx, kCounterTop, cz + hz}, steel);
  slab("BasinRight", root, {hx, kBasinBottom, cz - hz}, {hx + t, kCounterTop, cz + hz}, steel);
  part("DrainRing", root, meshes::torus(0.07f, 0.015f, 24, 8), steel, Vec3(0.f, kBasinBottom + 0.005f, cz));
  part("DrainHole", root, meshes::cylinder(0.065f, 0.01f), dark, Vec3(0.f, kBasinBottom + 0.002f, cz));

  auto chrome = solid("Chrome", Vec4(0.86f, 0.88f, 0.92f, 1.f));
  const float tapZ = cz + hz + 0.16f;
  part("TapBase", root, meshes::cylinder(0.06f, 0.08f), chrome, Vec3(0.f, kCounterTop + 0.04f, tapZ));
  part("TapPillar", root, meshes::cylinder(0.035f, 0.5f), chrome, Vec3(0.f, kCounterTop + 0.3f, tapZ));
  part("TapSpout", root, meshes::cylinder(0.03f, 0.36f), chrome, Vec3(0.f, kCounterTop + 0.55f, tapZ - 0.16f),
       Vec3(90.f, 0.f, 0.f));
  part("TapLever", root, meshes::box(Vec3(0.04f, 0.03f, 0.2f)), chrome, Vec3(0.f, kCounterTop + 0.6f, tapZ + 0.08f),
       Vec3(-15.f, 0.f, 0.f));
}

// The murky water, on a stretched parent, with scraps floating on it.
GameObject& buildWater(Transform& root) {
  GameObject& level = node("WaterLevel", root, Vec3(0.f, kBasinBottom + 0.02f - kWaterStretch * kWaterLast, 0.f));
  level.transform().setLocalScale(Vec3(1.f, kWaterStretch, 1.f));
  GameObject& water = node("Water", level.transform(), Vec3(0.f, kWaterStart, kBasinCentre.z));
  auto murky = solid("MurkyWater", Vec4(0.45f, 0.42f, 0.26f, 0.86f));
  murky->transparent = true;
  part("Surface", water.transform(), meshes::plane(kBasinInner, 4), murky);
  // The scraps are squashed by as much as the parent stretches them.
  const Vec3 flat(1.f, 1.f / kWaterStretch, 1.f);
  const struct {
    Vec3 at;
    Vec3 size;
    Vec4 color;
  } scraps[] = {{{-0.35f, 0.f, -0.15f}, {0.12f, 0.02f, 0.08f}, {0.55f, 0.75f, 0.3f, 1.f}},
                {{0.3f, 0.f, 0.2f}, {0.09f, 0.02f, 0.09f}, {0.9f, 0.55f, 0.25f, 1.f}},
                {{0.1f, 0.f, -0.25f}, {0.06f, 0.02f, 0.14f}, {0.95f, 0.9f, 0.7f, 1.f}},
                {{-0.15f, 0.f, 0.28f}, {0.1f, 0.02f, 0.06f}, {0.6f, 0.4f, 0.25f, 1.f}}};
  for (std::size_t i = 0; i < std::size(scraps); ++i) {
    GameObject& scrap = part("Scrap" + std::to_string(i), water.transform(), meshes::box(scraps[i].size),
                             solid("Scrap", scraps[i].color), scraps[i].at, Vec3(0.f, 35.f * static_cast<float>(i), 0.f));
    scrap.transform().setLocalScale(flat);
  }
  auto foam = solid("Suds", Vec4(0.95f, 0.96f, 0.93f, 1.f));
  for (int i = 0; i < 6; ++i) {
    const float a = 1.1f * static_cast<float>(i);
    GameObject& bubble = part("Sud" + std::to_string(i), water.transform(), meshes::sphere(0.035f + 0.01f * (i % 3)),
                              foam, Vec3(0.42f * std::cos(a), 0.f, 0.28f * std::sin(a)));
    bubble.transform().setLocalScale(flat);
  }
  return water;
}

// The plunger standing on the drain; its animator pumps it while a press plays.
GameObject& buildPlunger(Transform& root) {
  const Vec3 rest(0.f, kBasinBottom, kBasinCentre.z);
  GameObject& plunger = node("Plunger", root, rest, Vec3(-8.f, 0.f, 6.f));
  Transform& p = plunger.transform();
  auto rubber = solid("Rubber", Vec4(0.86f, 0.18f, 0.16f, 1.f));
  rubber->doubleSided = true;
  GameObject& cup = node("Cup", p, Vec3(0.f));
  part("Bell", cup.transform(), twotool::lathe("PlungerCup", {{0.16f, 0.f}, {0.17f, 0.05f}, {0.14f, 0.12f},
                                                              {0.06f, 0.17f}, {0.035f, 0.19f}}),
       rubber);
  auto wood = solid("Handle", Vec4(0.85f, 0.68f, 0.42f, 1.f));
  part("Handle", p, meshes::cylinder(0.025f, 0.85f), wood, Vec3(0.f, 0.6f, 0.f));
  part("Grip", p, meshes::sphere(0.045f), wood, Vec3(0.f, 1.03f, 0.f));

  // Two quick pumps that end where they started, so the plunger rests upright between presses.
  auto pump = std::make_shared<AnimationClip>("Plunge");
  const float down = 0.1f;
  pump->track("", AnimatedProperty::LocalPosition, Interpolation::Smooth)
      .key(0.f, rest)
      .key(0.22f, rest - Vec3(0.f, down, 0.f))
      .key(0.45f, rest)
      .key(0.67f, rest - Vec3(0.f, down, 0.f))
      .key(0.9f, rest);
  pump->track("Cup", AnimatedProperty::LocalScale, Interpolation::Smooth)
      .key(0.f, Vec3(1.f))
      .key(0.22f, Vec3(1.25f, 0.45f, 1.25f))
      .key(0.45f, Vec3(1.f))
      .key(0.67f, Vec3(1.25f, 0.45f, 1.25f))
      .key(0.9f, Vec3(1.f));
  Animator& animator = plunger.addComponent<Animator>();
  animator.addState("Plunge", pump);
  animator.setEnabled(false);
  return plunger;
}

// Washing-up things on the counter that can be lifted and spring back.
void buildProps(Transform& root) {
  Transform& props = node("Props", root, Vec3(0.f)).transform();
  struct Prop {
    const char* name;
    Vec3 at;
    Vec3 box;
  };
  GameObject& soap = node("DishSoap", props, Vec3(-1.05f, kCounterTop, 0.75f), Vec3(0.f, 15.f, 0.f));
  part("Bottle", soap.transform(), meshes::cylinder(0.09f, 0.34f), solid("Soap", Vec4(0.3f, 0.8f, 0.35f, 1.f)),
       Vec3(0.f, 0.17f, 0.f));
  part("Cap", soap.transform(), meshes::cylinder(0.04f, 0.07f), solid("SoapCap", Vec4(0.95f, 0.95f, 0.95f, 1.f)),
       Vec3(0.f, 0.37f, 0.f));
  GameObject& mug = node("Mug", props, Vec3(1.0f, kCounterTop, 0.05f), Vec3(0.f, -30.f, 0.f));
  part("Cup", mug.transform(), meshes::cylinder(0.09f, 0.2f), solid("MugBlue", Vec4(0.3f, 0.5f, 0.9f, 1.f)),
       Vec3(0.f, 0.1f, 0.f));
  part("Handle", mug.transform(), meshes::torus(0.055f, 0.015f, 16, 6), solid("MugBlue", Vec4(0.3f, 0.5f, 0.9f, 1.f)),
       Vec3(0.1f, 0.1f, 0.f), Vec3(90.f, 0.f, 0.f));
  GameObject& sponge = node("Sponge", props, Vec3(0.95f, kCounterTop, 0.6f), Vec3(0.f, 20.f, 0.f));
  part("Foam", sponge.transform(), meshes::box(Vec3(0.22f, 0.06f, 0.13f)), solid("Sponge", Vec4(1.f, 0.85f, 0.3f, 1.f)),
       Vec3(0.f, 0.03f, 0.f));
  part("Scourer", sponge.transform(), meshes::box(Vec3(0.22f, 0.025f, 0.13f)),
       solid("Scourer", Vec4(0.2f, 0.6f, 0.3f, 1.f)), Vec3(0.f, 0.0725f, 0.f));
  const Prop bodies[] = {{"DishSoap", Vec3(0.f, 0.2f, 0.f), Vec3(0.2f, 0.42f, 0.2f)},
                         {"Mug", Vec3(0.f, 0.1f, 0.f), Vec3(0.26f, 0.22f, 0.2f)},
                         {"Sponge", Vec3(0.f, 0.045f, 0.f), Vec3(0.24f, 0.1f, 0.15f)}};
  GameObject* objects[] = {&soap, &mug, &sponge};
  for (std::size_t i = 0; i < std::size(bodies); ++i) {
    objects[i]->addComponent<BoxCollider>(bodies[i].box, bodies[i].at);
    Rigidbody& body = objects[i]->addComponent<Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);
  }
  GameObject& lifter = node("PropLifter", root, Vec3(0.f, kCounterTop + 0.3f, 0.4f));
  ParticleSettings sparkle = ParticleSettings::preset(ParticleStyle::Sparkle);
  sparkle.looping = true;
  sparkle.playOnAwake = false;
  sparkle.emitterRadius = 0.8f;
  SmoothDrag3D& lift = lifter.addComponent<SmoothDrag3D>();
  lift.particle = &lifter.addComponent<ParticleEffect>(sparkle);
  lift.liftOffset = 0.3f;
  lift.draggableLayer = Layers::mask(Layers::defaultLayer);
}

// The view turns round the basin when the player drags the background: the
// pad is a wide invisible board behind the sink, carried by the pivot so it
// stays behind whatever way the view turns.
void buildView(Transform& root, GameObject& camera) {
  GameObject& pivot = node("CameraPivot", root, kPivot);
  pivot.addComponent<BoxCollider>(Vec3(40.f, 30.f, 0.2f), Vec3(0.f, 0.f, 4.f));
  TouchPadCamera& pad = pivot.addComponent<TouchPadCamera>();
  pad.rotationSpeed = 0.12f;
  pad.pitchMin = -10.f;
  pad.pitchMax = 22.f;
  pad.yawMin = -35.f;
  pad.yawMax = 35.f;
  camera.transform().setParent(&pivot.transform(), false);
  camera.transform().setLocalPosition(kCameraOffset);
  camera.transform().setLocalEulerAngles(Vec3(kCameraPitch, 0.f, 0.f));
  camera.getComponent<VirtualCamera>()->setFieldOfView(kFieldOfView);
}

// The level's own screen layer: the plunge button and, until the first
// press, the hint over it. Drawn under the gameplay screen, so the
// completion panel covers it.
void buildButton(Transform& root, LevelCapodeHandler& level, GameObject& glug) {
  Canvas& canvas = createCanvas("SinkCanvas", -1);
  canvas.transform().setParent(&root, false);
  Transform& ui = canvas.transform();
  Button& button = createLabelledButton("PlungeButton", ui, "Plunge!", {0.5f, 0.12f}, {440.f, 150.f},
                                        Vec4(0.9f, 0.3f, 0.25f, 1.f));
  Image& hint = createPanel("PlungeHint", ui, {0.5f, 0.27f}, {460.f, 84.f}, skin::kBarBack);
  hint.cornerRadius = 42.f;
  hint.setRaycastTarget(false);
  Text& say = createLabel("Say", hint.transform(), "Tap to unclog!", {0.5f, 0.5f}, {440.f, 80.f}, 44.f);
  say.color = skin::kAccent;
  // Before the handler's own listener, so it sees whether this press is taken.
  const Ref<LevelCapodeHandler> handler(&level);
  const Ref<GameObject> hintObject(&hint.gameObject());
  const Ref<GameObject> bubbles(&glug);
  onClick(button, [handler, hintObject, bubbles] {
    if (!handler || handler->Press) return;
    if (hintObject) hintObject->setActive(false);
    if (bubbles) {
      bubbles->setActive(false);
      bubbles->setActive(true);
    }
  });
  shell::bindClick(Ref<Button>(&button), level, &LevelCapodeHandler::Pressbutton, "plunge");
  button.gameObject().setActive(false);
  level.Button = &button.gameObject();
}

}  // namespace

void buildCloggedSink(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.stars->transform().setLocalPosition(kBasinCentre + Vec3(0.f, 0.6f, -0.3f));

  buildRoom(root);
  buildCounter(root);
  buildBasin(root);
  GameObject& water = buildWater(root);
  GameObject& plunger = buildPlunger(root);
  buildProps(root);
  buildView(root, *parts.camera);

  // Each taken press sends a gulp of bubbles up from the drain.
  GameObject& glug = node("Glug", root, Vec3(0.f, kBasinBottom + 0.1f, kBasinCentre.z));
  ParticleSettings bubbles = ParticleSettings::preset(ParticleStyle::Bubbles);
  bubbles.looping = false;
  bubbles.burstCount = 24;
  bubbles.emitterRadius = 0.3f;
  glug.addComponent<ParticleEffect>(bubbles);
  glug.setActive(false);

  LevelCapodeHandler& level = parts.root->addComponent<LevelCapodeHandler>();
  level.Plane = &water;
  level.Holder = &plunger;
  buildButton(root, level, glug);
}

}  // namespace spruce
