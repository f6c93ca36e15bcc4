/*
 * Assembles a kitchen level in which a robot steered by a joystick gathers crumbs, then docks at a
 * sink that is drained by a button and scrubbed with a brush. The builders create and configure
 * scene objects, several of them hidden, and buildRobotVacuum hands these to Level4Handler and the
 * other components that run the play. Controls are built before the robot, which takes the stick.
 * RobotFrame must be placed before the robot and the soap, because both are given world positions
 * that are converted through it. Walls, water, grime and brush share the sink's height constants.
 */
#include "content/levels/RobotVacuum.h"

#include <cmath>

#include "content/Surfaces.h"
#include "content/levels/ClickBar.h"
#include "content/levels/PortraitFraming.h"
#include "content/levels/TwoToolKit.h"
#include "content/screens/ScreenKit.h"
#include "content/sounds/GameSounds.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/CameraFollow.h"
#include "game/interaction/ClampPosition.h"
#include "game/interaction/DragAndClamp3D.h"
#include "game/interaction/OnObject.h"
#include "game/interaction/PlayerController.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/BarFillOnClick.h"
#include "game/levels/Level4Handler.h"
#include "game/levels/PickItems.h"
#include "game/shell/ShellCalls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

using namespace twotool;

constexpr const char* kLevel = "Robot Vacuum";

// The kitchen floor is the world's y = 0 plane; the camera looks down
// towards -z, so pushing the stick right (world -x) and up (world -z) moves
// the robot right and up the screen.
constexpr Vec3 kRobotStart{0.f, 0.1f, 1.2f};
// From this offset the robot lies atan(2.6 / 2.2), about 49.8 degrees, below the camera, so the 50
// degree pitch below puts it near the middle of the view. Change the two together.
constexpr Vec3 kCameraOffset{0.f, 2.6f, 2.2f};
constexpr Vec3 kCameraAngles{50.f, 180.f, 0.f};
// Where the robot may drive (ClampPosition keeps world x; walls keep z).
constexpr float kFloorHalfWidth = 2.9f;
constexpr float kBackWallZ = -2.75f;
constexpr float kFrontEdgeZ = 2.3f;

// The robot's frame: its walk to the sink ends at local (-24.271, 0.934,
// 17.027), which this frame (turned to face the sink, at a quarter scale)
// puts on the charging pad in front of the sink at (2.4, 0.16, -1.6); the
// hop on the way peaks 0.3 above the floor, and the robot faces the sink.
constexpr Vec3 kRobotFramePosition{-3.66775f, -0.0735f, 2.65675f};
// Scaled by a quarter, the walk's end becomes (-6.068, 0.234, 4.257); the half turn flips x and z,
// and adding the frame's position gives (2.4, 0.16, -1.6). Scale, turn and position depend on each
// other, and the pad's x and z below have to match the result.
constexpr float kRobotFrameScale = 0.25f;
constexpr Vec3 kPad{2.4f, 0.f, -1.6f};
// The mop sink: a low basin on the floor against the back wall.
constexpr Vec3 kSink{2.4f, 0.f, -2.3f};
// Heights in the sink's space, whose origin is on the kitchen floor, so they are world heights
// too.
constexpr float kBasinFloorY = 0.18f;
constexpr float kRimY = 0.5f;
// Water heights after each press, in the sink's space; the last one is under the basin floor.
const std::vector<float> kWaterSteps{0.36f, 0.27f, 0.1f};
// Just below the rim at 0.5 and above the first step at 0.36, so the first press already lowers
// the water.
constexpr float kWaterStart = 0.45f;
// The drain lever lands on the sink's rim at local (163.419, 18.922,
// 104.8537) of this frame and ends, at (162.61, 18.833, 105.006), hung on
// its stand beside the sink.
constexpr Vec3 kLeverRim{1.95f, kRimY, -2.3f};
// Just the difference between this point and the parked one matters in the room: (-0.809, -0.089,
// 0.152), since the lever's frame is neither scaled nor turned.
constexpr Vec3 kLeverArrival{163.419f, 18.922f, 104.8537f};
constexpr Vec3 kLeverParked{162.61f, 18.833f, 105.006f};
// Crumbs the robot collects; each is a step of the click bar.
const std::vector<Vec3> kCrumbs{{-1.9f, 0.f, -1.5f}, {-0.9f, 0.f, 0.3f}, {1.3f, 0.f, 0.9f}, {-2.3f, 0.f, 1.4f},
                                {0.5f, 0.f, -1.0f},  {-0.3f, 0.f, -2.1f}, {2.3f, 0.f, 0.1f}, {1.1f, 0.f, -0.6f}};

constexpr Vec4 kRobotShell{0.93f, 0.94f, 0.96f, 1.f};
constexpr Vec4 kRobotDark{0.18f, 0.2f, 0.24f, 1.f};
constexpr Vec4 kPorcelain{0.95f, 0.96f, 0.97f, 1.f};
constexpr Vec4 kChrome{0.72f, 0.75f, 0.8f, 1.f};

// Two eyes on a clear ground: open (white with dark pupils) or shut (dark lids).
std::shared_ptr<Sprite> eyesSprite(bool open) {
  // Both looks use the same canvas and eye centres, so the two sprites line up when laid over each
  // other. Pixels that no branch sets stay clear.
  constexpr int w = 128, h = 64;
  auto texture = std::make_shared<Texture>(open ? "eyes open" : "eyes shut", w, h, Rgba8{0, 0, 0, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      for (const float cx : {34.f, 94.f}) {
        const Vec2 d(static_cast<float>(x) - cx, static_cast<float>(y) - 32.f);
        const float r = glm::length(d);
        if (open) {
          // The pupil is tested first, because its pixels are also within the radius of the white.
          if (r < 12.f) texture->setPixel(x, y, Rgba8{25, 35, 60, 255});
          else if (r < 24.f) texture->setPixel(x, y, Rgba8{255, 255, 255, 255});
        } else if (std::abs(d.y + 0.018f * d.x * d.x - 6.f) < 4.f && std::abs(d.x) < 22.f) {
          // Inked pixels lie within 4 of the curve y = 6 - 0.018 * x * x around the eye's centre.
          // It runs from 6 in the middle to about -2.7 at x = 22, which bends the lid into an arc
          // about 8 pixels thick.
          texture->setPixel(x, y, Rgba8{25, 35, 60, 255});
        }
      }
    }
  return Sprite::fromTexture(std::move(texture), {}, Vec2(0.5f), 400.f);
}

// One turn in 0.4 seconds for each path, which must name a child of the animated object. Steps of
// 179 degrees stay under a half turn, so the direction is clear even if the rotation is blended
// the shortest way. A repeat from 358 to 0 jumps just two degrees.
std::shared_ptr<AnimationClip> spinClip(const char* name, std::initializer_list<const char*> paths) {
  auto clip = std::make_shared<AnimationClip>(name, true);
  for (const char* path : paths)
    clip->track(path, AnimatedProperty::LocalEulerAngles).key(0.f, Vec3(0.f)).key(0.2f, Vec3(0.f, 179.f, 0.f)).key(
        0.4f, Vec3(0.f, 358.f, 0.f));
  return clip;
}

// The bin bulges, more in height than in width, and is back at scale 1 after 0.2 seconds, so a
// gulp leaves no lasting change. The track finds its target by the name "Bin" given in buildRobot.
std::shared_ptr<AnimationClip> gulpClip() {
  auto clip = std::make_shared<AnimationClip>("Pick");
  clip->track("Bin", AnimatedProperty::LocalScale, Interpolation::Smooth)
      .key(0.f, Vec3(1.f))
      .key(0.08f, Vec3(1.25f, 1.4f, 1.25f))
      .key(0.2f, Vec3(1.f));
  return clip;
}

// The source sits on its own child object, so it travels with `parent` and several sounds can hang
// on one robot. It stays silent until some component plays it.
AudioSource& soundSource(const std::string& name, Transform& parent, const char* clip, float volume) {
  AudioSource& source = GameObject::create(name, &parent).addComponent<AudioSource>();
  source.setPlayOnAwake(false);
  source.setClip(synthesizeClip(clip));
  source.setVolume(volume);
  return source;
}

GameObject& buildRobot(Transform& frame, Joystick* stick) {
  GameObject& robot = GameObject::create("Robot", &frame);
  // Cancels the frame's quarter scale (4 * 0.25 = 1), so the sizes of the parts and colliders
  // below are world units.
  robot.transform().setLocalScale(Vec3(1.f / kRobotFrameScale));
  // A world position, turned into a local one through the frame; moving the frame afterwards would
  // carry the robot off its start.
  robot.transform().setPosition(kRobotStart);
  // The robot's front is its local +z, where the bumper is, so a half turn makes it face the back
  // wall, up the screen.
  robot.transform().setRotation(quatFromEuler(Vec3(0.f, 180.f, 0.f)));
  Transform& r = robot.transform();
  part("Shell", r, meshes::cylinder(0.3f, 0.11f, 40), solid("robot shell", kRobotShell));
  part("Top", r, meshes::cylinder(0.25f, 0.02f, 40), solid("robot top", kRobotDark), {0.f, 0.06f, 0.f});
  part("Bumper", r, meshes::box({0.44f, 0.05f, 0.05f}), solid("robot bumper", {0.3f, 0.72f, 0.95f, 1.f}),
       {0.f, 0.f, 0.28f});
  // Kept in a variable because PickItems takes it as its Point; the gulp clip also finds it by
  // name.
  GameObject& bin = part("Bin", r, meshes::cylinder(0.07f, 0.03f, 20), solid("robot bin", {0.3f, 0.72f, 0.95f, 1.f}),
                         {0.f, 0.075f, -0.13f});
  const auto bristles = solid("side brush", {0.98f, 0.8f, 0.25f, 1.f});
  for (const float side : {-1.f, 1.f}) {
    GameObject& brush = GameObject::create(side < 0.f ? "BrushL" : "BrushR", &r);
    brush.transform().setLocalPosition({0.22f * side, -0.05f, 0.2f});
    // Three bars through the centre at 0, 60 and 120 degrees look like six spokes. The pattern
    // repeats every 60 degrees, which helps hide the small jump in the spin clip.
    for (int i = 0; i < 3; ++i)
      part("Bristle", brush.transform(), meshes::box({0.16f, 0.008f, 0.02f}), bristles, Vec3(0.f),
           {0.f, 60.f * static_cast<float>(i), 0.f});
  }

  // The face on the top, its top edge towards the front.
  GameObject& face = GameObject::create("Face", &r);
  // The top disc ends at 0.06 + 0.01 = 0.07, so the face floats 0.002 above it and does not
  // flicker against it.
  face.transform().setLocalPosition({0.f, 0.072f, 0.07f});
  face.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
  SpriteRenderer& open = GameObject::create("EyesOpen", &face.transform()).addComponent<SpriteRenderer>(eyesSprite(true));
  SpriteRenderer& shut = GameObject::create("EyesShut", &face.transform()).addComponent<SpriteRenderer>(eyesSprite(false));
  // The lids start invisible, so the robot begins with open eyes; BlinkEffect holds both sprites.
  shut.setAlpha(0.f);
  BlinkEffect& blink = face.addComponent<BlinkEffect>();
  blink.eyes = {&shut};
  blink.Backeyes = {&open};

  GameObject& dust = GameObject::create("Dust", &r);
  dust.transform().setLocalPosition({0.f, 0.1f, -0.12f});
  ParticleEffect& puff = dust.addComponent<ParticleEffect>(ParticleStyle::Dust);
  // With no play at the start and no steady emission, dust comes just as a burst of 12 when the
  // effect is played.
  puff.settings().playOnAwake = false;
  puff.settings().burstCount = 12;
  puff.settings().emissionRate = 0.f;

  Animator& animator = robot.addComponent<Animator>();
  animator.addState("Idle");
  animator.addState("Run", spinClip("Run", {"BrushL", "BrushR"}));
  animator.addState("Pick", gulpClip());
  // Crumbs can be gulped standing or driving, so both states lead to Pick.
  for (const char* from : {"Idle", "Run"}) animator.addTransition(from, "Pick", "Pick", true);
  animator.addTransition("Idle", "Run", "Run", true);
  animator.addTransition("Run", "Idle", "Run", false);
  // Pick has one way out. A robot standing still goes through Run, whose own transition then takes
  // it to Idle because "Run" is false.
  animator.addTransition("Pick", "Run", "Pick", false);

  robot.addComponent<CapsuleCollider>(0.3f, 0.6f, CapsuleCollider::Axis::y, Vec3(0.f, 0.25f, 0.f));
  Rigidbody& body = robot.addComponent<Rigidbody>();
  // Without gravity and with its height frozen, physics leaves the robot at y = 0.1, and frozen
  // rotation keeps a bump from tipping or spinning it. Turning is left to the steering.
  body.setUseGravity(false);
  body.setConstraints(Freeze::positionY | Freeze::rotation);
  PlayerController& steering = robot.addComponent<PlayerController>();
  steering._rigidbody = &body;
  // Null when the gameplay screen is absent.
  steering._joystick = stick;
  steering._animator = &animator;
  steering._audioSource = &soundSource("Motor", r, "Vacume", 0.35f);
  // Reads the clip from the source assigned just above, so these two lines must keep their order.
  steering._runSound = steering._audioSource->clip();
  steering.Vacuume = true;
  steering._moveSpeed = 2.2f;
  steering._rotationSpeed = 8.f;

  // A second collider beside the solid capsule: the capsule stops at walls, while this slightly
  // wider trigger overlaps crumbs without pushing. Its centre is low because the crumbs lie near
  // the floor.
  robot.addComponent<SphereCollider>(0.32f, Vec3(0.f, 0.05f, 0.f)).setTrigger(true);
  PickItems& mouth = robot.addComponent<PickItems>();
  mouth.PlayerAnimator = &animator;
  mouth.Point = &bin;
  mouth.Partical = &puff;
  mouth.Level4 = true;
  mouth.VacuumPickupSoundsource = &soundSource("Suction", r, "ItempickupL5", 0.6f);

  // Limits x to the play area, where no side walls stand, and leaves y free up to 1, well above
  // the 0.3 hop on the way to the sink.
  ClampPosition& clamp = robot.addComponent<ClampPosition>();
  clamp.minX = -kFloorHalfWidth;
  clamp.maxX = kFloorHalfWidth;
  clamp.minY = 0.f;
  clamp.maxY = 1.f;
  return robot;
}

void buildCrumbs(Transform& root) {
  GameObject& crumbs = GameObject::create("Crumbs", &root);
  const auto brown = solid("crumb", {0.72f, 0.5f, 0.25f, 1.f});
  const auto golden = solid("crumb light", {0.9f, 0.72f, 0.38f, 1.f});
  // One dice serves all the crumbs in turn, so an extra draw in the loop changes the look of each
  // bit after it.
  surfaces::Dice dice(31);
  for (std::size_t i = 0; i < kCrumbs.size(); ++i) {
    GameObject& crumb = GameObject::create("Crumb" + std::to_string(i + 1), &crumbs.transform());
    crumb.setTag("Item");
    crumb.transform().setLocalPosition(kCrumbs[i] + Vec3(0.f, 0.04f, 0.f));
    for (int bit = 0; bit < 4; ++bit) {
      // Angle and reach are drawn once into variables because x and z must use the same pair;
      // separate draws would not keep a bit within 0.08 of the crumb's centre.
      const float angle = dice.range(0.f, 6.283f);
      const float reach = dice.range(0.02f, 0.08f);
      part("Bit", crumb.transform(), meshes::box(Vec3(dice.range(0.035f, 0.06f))), bit % 2 ? brown : golden,
           {reach * std::cos(angle), 0.f, reach * std::sin(angle)}, {dice.range(0.f, 90.f), dice.range(0.f, 90.f), 0.f});
    }
    // A trigger, so the robot drives over the crumb instead of bumping into it.
    crumb.addComponent<BoxCollider>(Vec3(0.24f, 0.2f, 0.24f)).setTrigger(true);
  }
}

void buildToys(Transform& root) {
  struct Toy {
    const char* name;
    Vec3 position;
    bool ball;
    Vec4 color;
  };
  // Clear of the floor by the physics' contact margin: with their gravity off until first dropped, a
  // resting contact would push them up.
  const Toy toys[] = {{"Ball", {-2.5f, 0.19f, -1.95f}, true, {0.92f, 0.3f, 0.3f, 1.f}},
                      {"Block", {2.55f, 0.16f, 1.7f}, false, {0.35f, 0.6f, 0.95f, 1.f}}};
  // Both toys start 0.05 above the floor: the ball at 0.19 - 0.14 and the block at 0.16 - 0.11.
  // Keep that gap when changing a size.
  for (const Toy& t : toys) {
    GameObject& toy = t.ball ? part(t.name, root, meshes::sphere(0.14f, 20, 14), solid(t.name, t.color), t.position)
                             : part(t.name, root, meshes::box(Vec3(0.22f)), solid(t.name, t.color), t.position,
                                    {0.f, 25.f, 0.f});
    if (t.ball)
      toy.addComponent<SphereCollider>(0.14f);
    else
      toy.addComponent<BoxCollider>(Vec3(0.22f));
    toy.addComponent<Rigidbody>().setMass(0.3f);
    DragAndClamp3D& drag = toy.addComponent<DragAndClamp3D>();
    // The bounds hold the toy's centre. At the back that is z = -2.55, so the ball, 0.14 in
    // radius, still ends 0.06 short of the wall line.
    drag.minBounds = {-kFloorHalfWidth, 0.12f, kBackWallZ + 0.2f};
    drag.maxBounds = {kFloorHalfWidth, 1.2f, kFrontEdgeZ};
  }
}

void buildKitchen(Transform& root) {
  auto floorLook = Material::make(
      "kitchen floor", Vec4(1.f), surfaces::tileTexture(Vec3(0.86f, 0.8f, 0.7f), Vec3(0.62f, 0.56f, 0.5f), 19));
  // Dividing the size by 1.2 repeats the texture once every 1.2 units, about 16.7 times across and
  // 10 times deep. Centred at z = 3, the floor runs from -3, under the wall, to 9, behind the
  // camera.
  GameObject& floor =
      part("Floor", root, surfaces::repeated(meshes::plane(Vec2(20.f, 12.f)), Vec2(20.f, 12.f) / 1.2f), floorLook,
           {0.f, 0.f, 3.f});
  // Centred half its thickness down, so its top is exactly y = 0.
  floor.addComponent<BoxCollider>(Vec3(20.f, 0.2f, 12.f), Vec3(0.f, -0.1f, 0.f));
  auto wallLook = Material::make(
      "kitchen wall", Vec4(1.f), surfaces::tileTexture(Vec3(0.62f, 0.8f, 0.72f), Vec3(0.9f, 0.93f, 0.9f), 23));
  part("Wall", root, surfaces::repeated(meshes::quad(Vec2(20.f, 5.f)), Vec2(20.f, 5.f) / 0.8f), wallLook,
       {0.f, 2.5f, kBackWallZ - 0.05f}, {0.f, 180.f, 0.f});
  part("Skirting", root, meshes::box({20.f, 0.12f, 0.04f}), solid("skirting", {0.95f, 0.95f, 0.93f, 1.f}),
       {0.f, 0.06f, kBackWallZ});
  // The robot's walls: behind it and at the front edge of the play area.
  GameObject& back = GameObject::create("BackStop", &root);
  // Half the box's depth behind the line, so its face is at kBackWallZ and the robot's centre
  // stops 0.3 in front of that.
  back.transform().setLocalPosition({0.f, 0.4f, kBackWallZ - 0.1f});
  back.addComponent<BoxCollider>(Vec3(10.f, 0.8f, 0.2f));
  GameObject& front = GameObject::create("FrontStop", &root);
  // The face is at 2.3 + 0.4 - 0.1 = 2.6; less the robot's radius of 0.3, its centre stops at
  // kFrontEdgeZ.
  front.transform().setLocalPosition({0.f, 0.4f, kFrontEdgeZ + 0.4f});
  front.addComponent<BoxCollider>(Vec3(10.f, 0.8f, 0.2f));
  // No collider, so nothing catches on the rug's edge.
  part("Rug", root, meshes::box({1.8f, 0.01f, 1.1f}), solid("rug", {0.55f, 0.32f, 0.5f, 1.f}), {-1.2f, 0.005f, 0.4f});
}

// Pointers to scene objects for the caller to wire up; the struct owns none of them. `grime` is
// the holder that gets switched on and off, `grimeLayer` the paint inside it that the brush
// erases.
struct Sink {
  GameObject* basin = nullptr;
  GameObject* water = nullptr;
  GameObject* grime = nullptr;
  PaintLayer* grimeLayer = nullptr;
  GameObject* bubbles = nullptr;
};

Sink buildSink(Transform& root) {
  Sink sink;
  GameObject& basin = GameObject::create("Sink", &root);
  sink.basin = &basin;
  basin.transform().setLocalPosition(kSink);
  Transform& b = basin.transform();
  const auto porcelain = solid("sink", kPorcelain);
  // The walls are 0.06 thick and centred at 0.62 and 0.32, which leaves an opening of 1.18 by
  // 0.58. Grime and water use exactly that size, so change them along with the walls.
  const struct {
    const char* name;
    Vec3 size, centre;
  } walls[] = {{"Front", {1.3f, kRimY, 0.06f}, {0.f, kRimY * 0.5f, 0.32f}},
               {"Back", {1.3f, kRimY, 0.06f}, {0.f, kRimY * 0.5f, -0.32f}},
               {"Left", {0.06f, kRimY, 0.7f}, {0.62f, kRimY * 0.5f, 0.f}},
               {"Right", {0.06f, kRimY, 0.7f}, {-0.62f, kRimY * 0.5f, 0.f}},
               {"Bottom", {1.24f, kBasinFloorY, 0.64f}, {0.f, kBasinFloorY * 0.5f, 0.f}}};
  // The front is clear, so the water level and the basin floor show from the robot's side.
  auto glass = solid("sink glass", {0.8f, 0.92f, 1.f, 0.3f});
  glass->transparent = true;
  // The name is wrapped in a std::string so that the text is compared; two plain char pointers
  // would compare addresses.
  for (const auto& w : walls) part(w.name, b, meshes::box(w.size), w.name == std::string("Front") ? glass : porcelain, w.centre);
  // One solid block for the whole sink. Its front is at z = -1.95, and a robot docked at -1.6 with
  // radius 0.3 reaches -1.9, so it stands clear by 0.05.
  basin.addComponent<BoxCollider>(Vec3(1.3f, kRimY, 0.7f), Vec3(0.f, kRimY * 0.5f, 0.f));
  part("Drain", b, meshes::cylinder(0.06f, 0.004f, 20), solid("drain", kChrome), {0.f, kBasinFloorY + 0.002f, 0.f});

  PaintLayer::Settings dirt;
  dirt.resolution = 96;
  dirt.look = LayerLook::Dirt;
  dirt.tint = {0.55f, 0.42f, 0.25f, 0.95f};
  dirt.start.kind = StartState::Kind::Dirty;
  sink.grime = &GameObject::create("Grime", &b);
  sink.grime->transform().setLocalPosition({0.f, kBasinFloorY + 0.004f, 0.f});
  sink.grimeLayer = &paintSurface("GrimeLayer", sink.grime->transform(), meshes::plane(Vec2(1.18f, 0.58f)),
                                  twotool::skin("sink grime"), dirt);
  // The holder starts hidden, so the dirty floor does not show through the clear front and the
  // water before the scrubbing stage.
  sink.grime->setActive(false);

  auto water = solid("dirty water", {0.45f, 0.55f, 0.5f, 0.7f});
  water->transparent = true;
  // A thin slab that stands for the surface alone; lowering it is enough to show the sink
  // draining, and below 0.18 the basin floor covers it.
  sink.water = &part("Water", b, meshes::box({1.18f, 0.01f, 0.58f}), water, {0.f, kWaterStart, 0.f});
  // A child of the basin and not of the water, so moving the water does not carry the bubbles
  // along.
  sink.bubbles = &GameObject::create("Bubbles", &b);
  sink.bubbles->transform().setLocalPosition({0.f, kWaterStart, 0.f});
  ParticleEffect& foam = sink.bubbles->addComponent<ParticleEffect>(ParticleStyle::Bubbles);
  foam.settings().looping = true;
  foam.settings().emitterRadius = 0.35f;
  foam.settings().startSpeed = 0.25f;

  // The charging pad the robot docks on, and the lever's stand beside the sink.
  part("Pad", root, meshes::box({0.8f, 0.04f, 0.7f}), solid("pad", {0.25f, 0.27f, 0.32f, 1.f}), kPad + Vec3(0.f, 0.02f, 0.f));
  part("PadLight", root, meshes::box({0.3f, 0.045f, 0.04f}), solid("pad light", {0.3f, 0.95f, 0.5f, 1.f}),
       kPad + Vec3(0.f, 0.022f, -0.3f));
  // The same step as from arrival to parked, taken from the rim: (1.141, 0.411, -2.148). The stand
  // is built to this height, so its top meets the underside of the hung lever.
  const Vec3 parked = kLeverRim + (kLeverParked - kLeverArrival);
  part("LeverStand", root, meshes::cylinder(0.03f, parked.y, 12), solid("stand", kChrome),
       {parked.x, parked.y * 0.5f, parked.z});
  part("StandFoot", root, meshes::cylinder(0.1f, 0.02f, 20), solid("stand foot", kChrome), {parked.x, 0.01f, parked.z});
  return sink;
}

GameObject& buildLever(Transform& root) {
  GameObject& frame = GameObject::create("LeverFrame", &root);
  // Unscaled and unturned, so the script's arrival point lands on the rim by a plain subtraction.
  frame.transform().setLocalPosition(kLeverRim - kLeverArrival);
  GameObject& lever = GameObject::create("Handler", &frame.transform());
  // Waits 2.5 above its landing point, at a world height of 3, until it is brought down.
  lever.transform().setLocalPosition(kLeverArrival + Vec3(0.f, 2.5f, 0.f));
  const auto chrome = solid("lever", kChrome);
  part("Base", lever.transform(), meshes::box({0.12f, 0.06f, 0.12f}), chrome, {0.f, 0.03f, 0.f});
  // The pivot is on top of the base; rod, knob and plunger hang under it, so turning this one node
  // swings them together.
  GameObject& arm = GameObject::create("Arm", &lever.transform());
  arm.transform().setLocalPosition({0.f, 0.06f, 0.f});
  part("Rod", arm.transform(), meshes::box({0.36f, 0.03f, 0.03f}), chrome, {0.18f, 0.f, 0.f});
  part("Knob", arm.transform(), meshes::sphere(0.05f, 14, 10), solid("lever knob", {0.9f, 0.25f, 0.25f, 1.f}),
       {0.38f, 0.f, 0.f});
  part("Plunger", arm.transform(), meshes::cylinder(0.02f, 0.3f, 10), chrome, {0.3f, -0.15f, 0.f});
  // Dips the arm by 22 degrees and back within a second, which lowers the knob by about 0.38 *
  // sin(22) = 0.14. The track depends on the child's name, "Arm".
  auto pump = std::make_shared<AnimationClip>("Pump", true);
  pump->track("Arm", AnimatedProperty::LocalEulerAngles, Interpolation::Smooth)
      .key(0.f, Vec3(0.f))
      .key(0.5f, Vec3(0.f, 0.f, -22.f))
      .key(1.f, Vec3(0.f));
  Animator& animator = lever.addComponent<Animator>();
  animator.addState("Pump", pump);
  // The lever holds still until something enables the animator.
  animator.setEnabled(false);
  return lever;
}

GameObject& buildSoap(Transform& robotFrame) {
  GameObject& soap = part("Soap", robotFrame, meshes::box({0.16f, 0.06f, 0.1f}), solid("soap", {0.98f, 0.62f, 0.75f, 1.f}));
  // As with the robot, this undoes the frame's scale, and the position below is a world one. The
  // soap's half height of 0.03 above kRimY rests it on the side wall.
  soap.transform().setLocalScale(Vec3(1.f / kRobotFrameScale));
  soap.transform().setPosition(kSink + Vec3(-0.62f, kRimY + 0.03f, 0.05f));
  soap.setActive(false);
  return soap;
}

GameObject& buildScrubBrush(Transform& sink) {
  ToolSettings settings;
  settings.name = "ScrubBrush";
  settings.dustCleanSound = true;
  // Limits for the brush's centre in the sink's space, 0.03 and 0.02 inside the opening's half
  // sizes of 0.59 and 0.29. The bristles therefore reach the grime along the walls.
  settings.clampMin = {-0.56f, -1.f, -0.27f};
  settings.clampMax = {0.56f, 1.f, 0.27f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, -0.08f, 0.f};
  // At this height the bristles end at 0.29 - 0.075 = 0.215, a little above the grime at 0.184.
  // Raising the brush moves its erasing tip away from the layer as well.
  GameObject& brush = makeTool(sink, settings, {0.35f, kBasinFloorY + 0.11f, 0.05f}, {0.f, -20.f, 0.f});
  SmoothDrag3DObject* drag = brush.getComponent<SmoothDrag3DObject>();
  drag->restrictYAxisDrag = true;
  drag->zUse = true;
  part("Block", brush.transform(), meshes::box({0.24f, 0.05f, 0.12f}), solid("brush block", {0.3f, 0.65f, 0.35f, 1.f}));
  part("Bristles", brush.transform(), meshes::box({0.22f, 0.05f, 0.1f}), solid("bristles", {0.98f, 0.9f, 0.45f, 1.f}),
       {0.f, -0.05f, 0.f});
  part("Grip", brush.transform(), meshes::box({0.16f, 0.06f, 0.05f}), solid("brush grip", {0.3f, 0.65f, 0.35f, 1.f}),
       {0.f, 0.06f, 0.f});
  brush.addComponent<BoxCollider>(Vec3(0.3f, 0.2f, 0.16f));
  // Kinematic, because the brush works inside the sink's solid collider and must follow the drag
  // without being pushed out.
  brush.addComponent<Rigidbody>().setKinematic(true);
  GameObject& hint = hintArrow("BrushHint", brush.transform(), {0.f, 0.14f, 0.f}, 0.3f);
  showsHint(brush, hint);
  brush.setActive(false);
  return brush;
}

// Each box stands on the floor, its y being half its height, past the sink's side at x = 3.05.
// They start hidden and are returned in table order.
std::vector<Ref<GameObject>> buildBoxes(Transform& root) {
  std::vector<Ref<GameObject>> boxes;
  const struct {
    const char* name;
    Vec3 size, position;
    Vec4 color;
  } items[] = {{"Detergent", {0.22f, 0.3f, 0.14f}, {3.25f, 0.15f, -2.35f}, {0.95f, 0.55f, 0.2f, 1.f}},
               {"Sponges", {0.2f, 0.12f, 0.2f}, {3.3f, 0.06f, -1.95f}, {0.4f, 0.8f, 0.95f, 1.f}}};
  for (const auto& item : items) {
    GameObject& box = part(item.name, root, meshes::box(item.size), solid(item.name, item.color), item.position);
    box.setActive(false);
    boxes.emplace_back(&box);
  }
  return boxes;
}

// All null when there is no canvas, so users of these pointers must test them first.
struct Controls {
  Joystick* stick = nullptr;
  GameObject* steerHint = nullptr;
  Button* drain = nullptr;
  GameObject* drainHint = nullptr;
};

Controls buildControls(Transform& canvas) {
  Controls c;
  c.stick = &createJoystick("Joystick", canvas, 300.f);
  c.stick->gameObject().getComponent<RectTransform>()->place({0.14f, 0.24f}, Vec2(300.f));
  c.stick->gameObject().getComponent<Image>()->color = {0.05f, 0.1f, 0.2f, 0.35f};
  // Child 0 is the knob made by createJoystick; it gets a bright colour against the dark base.
  c.stick->transform().child(0)->gameObject().getComponent<Image>()->color = {1.f, 0.86f, 0.35f, 0.95f};
  Text& steer = createLabel("SteerHint", c.stick->transform(), "Steer to the crumbs!", {0.5f, 1.2f}, {520.f, 70.f}, 44.f);
  // Lets touches pass through the label instead of being caught by it.
  steer.setRaycastTarget(false);
  c.steerHint = &steer.gameObject();
  c.stick->gameObject().setActive(false);

  c.drain = &createLabelledButton("Levelbutton", canvas, "Drain", {0.5f, 0.14f}, {340.f, 130.f});
  Text& tap = createLabel("DrainHint", c.drain->transform(), "Tap to drain the sink!", {0.5f, 1.75f}, {620.f, 70.f}, 44.f);
  tap.color = skin::kAccent;
  tap.setRaycastTarget(false);
  c.drainHint = &tap.gameObject();
  // Hidden separately from its button, so showing the button does not bring up the hint. The
  // steering hint has no such switch and appears together with the stick.
  c.drainHint->setActive(false);
  c.drain->gameObject().setActive(false);
  return c;
}

}  // namespace

void buildRobotVacuum(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kRobotStart + kCameraOffset);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition(kSink + Vec3(0.f, 0.8f, 0.4f));
  // Without the gameplay screen (a level built on its own) the level has no controls, and says so.
  Transform* canvas = clickbar::screenCanvas(kLevel);
  // With no canvas the empty Controls leaves both pointers below null, and the rest of the level
  // is still built.
  const Controls controls = canvas ? buildControls(*canvas) : Controls{};
  GameObject* stick = controls.stick ? &controls.stick->gameObject() : nullptr;
  GameObject* drain = controls.drain ? &controls.drain->gameObject() : nullptr;

  buildKitchen(root);
  buildCrumbs(root);
  buildToys(root);
  const Sink sink = buildSink(root);
  GameObject& lever = buildLever(root);
  GameObject& robotFrame = GameObject::create("RobotFrame", &root);
  // Position, turn and scale are all set before the robot and the soap are made under this frame.
  robotFrame.transform().setLocalPosition(kRobotFramePosition);
  robotFrame.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
  robotFrame.transform().setLocalScale(Vec3(kRobotFrameScale));
  GameObject& robot = buildRobot(robotFrame.transform(), controls.stick);
  GameObject& soap = buildSoap(robotFrame.transform());
  GameObject& brush = buildScrubBrush(sink.basin->transform());
  // The tip is 0.08 below the brush's centre, just under the bristles' lower edge at 0.075.
  paintsWith(brush, *sink.grimeLayer, {PaintMode::Erase, 0.14f, 0.3f, 1.f}, {0.f, -0.08f, 0.f});

  // Once the robot has docked (the stick is put away) the draining and the scrubbing, seen from
  // the pad, frame the sink; the drive keeps the whole floor in view.
  PortraitLens& lens = parts.camera->addComponent<PortraitLens>();
  lens.subject = sink.basin;
  // True while the stick exists but is not active, also when a parent hides it. Without a stick it
  // is false, and the lens keeps its landscape width.
  lens.framing = [steering = Ref<GameObject>(stick)] { return steering && !steering->activeInHierarchy(); };
  CameraFollow& follow = parts.camera->addComponent<CameraFollow>();
  follow.player = &robot;
  parts.root->addComponent<OnObject>().JoyStick = stick;

  BarFillOnClick& bar = parts.root->addComponent<BarFillOnClick>();
  bar.fillImage = clickbar::emptyClickBar(kLevel);
  // A second bar beside the crumb bar, counting what is left of the grime, so it goes down as the
  // brush works.
  CoverageBar& cleaned = parts.root->addComponent<CoverageBar>();
  cleaned.layer = sink.grimeLayer;
  cleaned.image = clickbar::barFill(kLevel, "Layersbar");
  cleaned.direction = CoverageBar::Direction::Remaining;

  Level4Handler& script = parts.root->addComponent<Level4Handler>();
  // Taken from the crumb list, 8 at present, so adding or removing a crumb keeps the goal
  // reachable.
  script.LevelCompleteValue = static_cast<int>(kCrumbs.size());
  script.Level4part2 = true;
  // One height per press, three in all.
  script.Layer_pos = kWaterSteps;
  script.Handler = &lever;
  script.Levelbutton = drain;
  script.Waterlayer = sink.water;
  script.Part3 = {&soap, &brush};
  script.Boxes = buildBoxes(root);
  script.Joystick = stick;
  // Two different players: the robot for the drive, and as MainPlayer the brush for the scrubbing.
  script.Player = &robot;
  script.MainPlayer = &brush;
  script.BubblesFX = sink.bubbles;
  script.Mainlayer = sink.grime;
  script.DemoLayer = controls.steerHint;
  script.pointer = controls.drainHint;
  // Bound last, when the script has all its objects, so a click on Drain finds it fully set up.
  if (controls.drain) shell::bindClick(Ref<Button>(controls.drain), script, &Level4Handler::WaterDown, "Levelbutton");
}

}  // namespace spruce
