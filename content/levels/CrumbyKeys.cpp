/*
 * Builds the scene once under the level's root: scenery first, then the keys, then the brush, and
 * last the scripts that run the play. The two sides meet through physics, as a trigger under the
 * brush overlaps a tall collider on each key. Every key carries its own switched-off animator with
 * a shared pop clip. The number of keys built is handed on as the level's goal, so the keyboard
 * has to exist before the script is set up.
 */
#include "content/levels/CrumbyKeys.h"

#include <cmath>
#include <string>

#include "content/Surfaces.h"
#include "content/levels/ClickBar.h"
#include "content/levels/TwoToolKit.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/BarFillOnClick.h"
#include "game/levels/ForceOnStay.h"
#include "game/levels/KeboardLevelHandler.h"
#include "game/levels/Level4Handler.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"

namespace spruce {

namespace {

using namespace twotool;

constexpr const char* kLevel = "Crumby Keys";

constexpr Vec3 kCameraPosition{0.f, 1.45f, -1.25f};
// Tipped down 52 degrees from 1.45 up, the middle of the view meets the desk near z = -0.12, close
// to the centre of the key rows, which run from 0.17 to -0.34.
constexpr Vec3 kCameraAngles{52.f, 0.f, 0.f};
// Keys sit on the keyboard's deck at this height; their colliders reach up
// through the plane the brush glides on, so the brush's trigger meets them.
constexpr float kDeckY = 0.06f;
constexpr float kKeySize = 0.15f;
// A pitch of 0.17 with keys 0.15 wide leaves a gap of 0.02 between neighbours.
constexpr float kKeyPitch = 0.17f;
constexpr int kKeysPerRow = 10;
// At this height the bristles end at 0.12, just over the key caps' tops at 0.11.
constexpr float kBrushY = 0.2f;

constexpr Vec4 kKeyCap{0.93f, 0.93f, 0.91f, 1.f};

// The key's cap dips and springs back while its crumbs fly up and vanish.
std::shared_ptr<AnimationClip> popClip() {
  // The tracks find their targets by name, so "Cap" and "Crumbs" must match the children that
  // buildKey creates.
  auto clip = std::make_shared<AnimationClip>("Pop");
  clip->track("Cap", AnimatedProperty::LocalPosition, Interpolation::Smooth)
      .key(0.f, Vec3(0.f))
      .key(0.06f, Vec3(0.f, -0.02f, 0.f))
      .key(0.16f, Vec3(0.f, 0.015f, 0.f))
      .key(0.26f, Vec3(0.f));
  clip->track("Crumbs", AnimatedProperty::LocalPosition).key(0.f, Vec3(0.f)).key(0.35f, Vec3(0.f, 0.3f, 0.f));
  clip->track("Crumbs", AnimatedProperty::LocalScale).key(0.f, Vec3(1.f)).key(0.35f, Vec3(0.f));
  return clip;
}

void buildKey(Transform& keyboard, const std::string& name, const Vec3& position, float width,
              const std::shared_ptr<AnimationClip>& pop, surfaces::Dice& dice) {
  // Static, so all keys share one material for caps and one for crumbs; changing either would
  // recolour every key.
  static const auto cap = solid("key cap", kKeyCap);
  static const auto crumbLook = solid("key crumb", {0.74f, 0.52f, 0.26f, 1.f});
  GameObject& key = GameObject::create(name, &keyboard);
  key.transform().setLocalPosition(position);
  GameObject& top = part("Cap", key.transform(), meshes::box({width, 0.05f, kKeySize}), cap, {0.f, 0.025f, 0.f});
  (void)top;
  GameObject& crumbs = GameObject::create("Crumbs", &key.transform());
  // Only the space bar is wider than kKeySize, so it gets six specks; an ordinary key equals it
  // and gets three.
  const int specks = width > kKeySize ? 6 : 3;
  for (int i = 0; i < specks; ++i)
    part("Speck", crumbs.transform(), meshes::box(Vec3(dice.range(0.02f, 0.035f))), crumbLook,
         {dice.range(-0.4f, 0.4f) * width, 0.06f, dice.range(-0.05f, 0.05f)}, {0.f, dice.range(0.f, 90.f), 0.f});
  // The box reaches from 0.05 below the key's origin to 0.35 above it. With the origin on the deck
  // at 0.06, that is 0.01 to 0.41.
  key.addComponent<BoxCollider>(Vec3(width, 0.4f, kKeySize), Vec3(0.f, 0.15f, 0.f));
  Animator& animator = key.addComponent<Animator>();
  animator.addState("Pop", pop);
  // The animator waits disabled, so the crumbs stay on the key until it is enabled.
  animator.setEnabled(false);
}

int buildKeyboard(Transform& root) {
  // Set half its thickness below zero, the desk has its top at y = 0, and the other heights build
  // on that: the mug, 0.2 tall, is centred at 0.1.
  part("Desk", root, meshes::box({8.f, 0.1f, 4.f}), solid("desk", {0.62f, 0.44f, 0.28f, 1.f}), {0.f, -0.05f, 0.6f})
      .addComponent<BoxCollider>(Vec3(8.f, 0.1f, 4.f));
  // The wall comes down to the floor: a tall screen sees past the desk's
  // front edge, down to the floor, and a wide one past its back corners.
  part("Wall", root, meshes::box({16.f, 7.f, 0.1f}), solid("study wall", {0.78f, 0.84f, 0.92f, 1.f}), {0.f, 2.4f, 2.6f});
  part("Floor", root, meshes::plane(Vec2(16.f, 10.f)), solid("study floor", {0.46f, 0.47f, 0.52f, 1.f}),
       {0.f, -0.75f, -1.9f});
  part("Mug", root, meshes::cylinder(0.09f, 0.2f, 20), solid("mug", {0.95f, 0.45f, 0.35f, 1.f}), {-1.35f, 0.1f, 0.35f});
  part("Plate", root, meshes::cylinder(0.2f, 0.015f, 28), solid("plate", {0.97f, 0.97f, 0.97f, 1.f}),
       {1.5f, 0.008f, 0.85f});
  part("Toast", root, meshes::box({0.18f, 0.03f, 0.16f}), solid("toast", {0.88f, 0.66f, 0.35f, 1.f}),
       {1.5f, 0.03f, 0.85f}, {0.f, 20.f, 0.f});

  GameObject& keyboard = GameObject::create("Keyboard", &root);
  part("Deck", keyboard.transform(), meshes::box({1.86f, kDeckY, 0.76f}), solid("keyboard", {0.2f, 0.22f, 0.26f, 1.f}),
       {0.f, kDeckY * 0.5f, -0.04f});
  const auto pop = popClip();
  // One Dice runs through all the keys, so each draws its own scatter of crumbs.
  surfaces::Dice dice(53);
  int keys = 0;
  for (int row = 0; row < 3; ++row) {
    const float z = kKeyPitch * (1.f - static_cast<float>(row));
    const float stagger = 0.04f * static_cast<float>(row);
    for (int i = 0; i < kKeysPerRow; ++i) {
      // Subtracting 4.5 centres the ten keys: x runs from -0.765 to 0.765 in the back row. The
      // front row shifts by 0.08, so its last key ends at 0.92, just inside the deck's edge at
      // 0.93. More keys or a larger pitch need a wider deck.
      const float x = (static_cast<float>(i) - (kKeysPerRow - 1) * 0.5f) * kKeyPitch + stagger;
      buildKey(keyboard.transform(), "Key" + std::to_string(++keys), {x, kDeckY, z}, kKeySize, pop, dice);
    }
  }
  buildKey(keyboard.transform(), "Space", {0.f, kDeckY, -2.f * kKeyPitch}, 0.84f, pop, dice);
  // The loop counts 30 keys; the space bar is built outside it and adds the last one, giving 31.
  return keys + 1;
}

GameObject& buildBrush(Transform& root) {
  ToolSettings settings;
  settings.name = "KeyBrush";
  settings.dustCleanSound = true;
  settings.clampMin = {-1.f, -1.f, -0.5f};
  settings.clampMax = {1.05f, 1.f, 0.3f};
  settings.effect = ParticleStyle::Dust;
  settings.effectPosition = {0.f, -0.07f, 0.f};
  // The brush starts at the right end of its range. Turned by 15 degrees, its sweep reaches left
  // to about x = 0.95, clear of the last key's edge at 0.92, so no key is touched before the brush
  // moves.
  GameObject& brush = makeTool(root, settings, {1.05f, kBrushY, -0.1f}, {0.f, 15.f, 0.f});
  SmoothDrag3DObject* drag = brush.getComponent<SmoothDrag3DObject>();
  drag->restrictYAxisDrag = true;
  drag->zUse = true;
  const auto wood = solid("brush wood", {0.55f, 0.36f, 0.2f, 1.f});
  part("Head", brush.transform(), meshes::box({0.2f, 0.04f, 0.08f}), wood);
  part("Bristles", brush.transform(), meshes::box({0.18f, 0.06f, 0.06f}), solid("soft bristles", {0.2f, 0.2f, 0.22f, 1.f}),
       {0.f, -0.05f, 0.f});
  part("Handle", brush.transform(), meshes::cylinder(0.02f, 0.26f, 12), wood, {0.f, 0.08f, -0.1f}, {-55.f, 0.f, 0.f});
  // The sweep: a trigger under the bristles, down through the keys.
  BoxCollider& sweep = brush.addComponent<BoxCollider>(Vec3(0.18f, 0.34f, 0.1f), Vec3(0.f, -0.12f, 0.f));
  // As a trigger the box passes through the keys instead of pushing against them. It spans heights
  // -0.09 to 0.25, well into the keys' colliders.
  sweep.setTrigger(true);
  brush.addComponent<ForceOnStay>();
  GameObject& hint = hintArrow("BrushHint", root, {1.05f, kBrushY + 0.1f, -0.1f}, 0.3f);
  showsHint(brush, hint);
  return brush;
}

}  // namespace

void buildCrumbyKeys(const LevelParts& parts) {
  FramePlaces places;
  places.camera = kCameraPosition;
  places.cameraAngles = kCameraAngles;
  places.stars = {0.f, 0.5f, 0.f};
  places.toolParking = {3.f, kBrushY, 0.f};
  placeFrame(parts, places);
  Transform& root = parts.root->transform();
  const int keys = buildKeyboard(root);
  buildBrush(root);

  // The level-4 controller is here only for its flag; its own start step stays off.
  Level4Handler& level4 = parts.root->addComponent<Level4Handler>();
  level4.Notuse = true;
  BarFillOnClick& bar = parts.root->addComponent<BarFillOnClick>();
  bar.fillImage = clickbar::emptyClickBar(kLevel);
  KeboardLevelHandler& script = parts.root->addComponent<KeboardLevelHandler>();
  script.DemoBar = clickbar::screenBar(kLevel, "DemoBar");
  // On this script Notuse holds a bar, unlike the switch of the same name set above.
  script.Notuse = clickbar::screenBar(kLevel, "ProgressBar");
  script.Use = clickbar::screenBar(kLevel, "CustomBar");
  // The goal comes from the keys really built, so adding or removing a row keeps it in step.
  script.CompleteValue = keys;
}

}  // namespace spruce
