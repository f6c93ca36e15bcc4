#pragma once
// What the bot sees: which screen is up, where buttons, overlays, tools and
// surfaces are on screen, what a label says, what is still dirty. Every query is const
// and answers with plain values (points, flags, numbers), never with game
// objects, so nothing that holds only the eyes can change the game.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace spruce {

class GameObject;

// A tool the level lets the player drag.
struct ToolSight {
  std::uint64_t id = 0;
  std::string name;
  Vec2 point{0.f};  // where the tool is on screen
  Vec2 tip{0.f};    // where its paint tip is on screen (the tool's point without one)
  bool usable = false;    // shown and not held back by the level or a popup
  bool dragging = false;  // following the pointer now
  float catchUp = 10.f;     // how fast it closes in on where the pointer leads it, per second
  bool paints = false;      // it carries paint tips (one per layer it works on, say)
  float brushRadius = 0.f;  // its widest tip's, in UV units
};

// A point of a surface a tool can work on, seen through the screen.
struct SurfaceSpot {
  Vec2 point{0.f};
  Vec3 world{0.f};
  Vec2 uv{0.f};
  std::uint64_t layer = 0;
  // One of the tool's tips would still change it: dirt left to clean, bare surface left to paint.
  bool needsWork = false;
};

// Something in the level the bot may press or drag, with a point where a
// press lands on it (nothing when it is hidden behind something else).
struct ThingSight {
  std::uint64_t id = 0;
  std::string name;
  Vec2 point{0.f};
  std::optional<Vec2> pressAt;
};

// The on-screen joystick, in screen pixels.
struct StickSight {
  Vec2 centre{0.f};
  float radius = 0.f;  // from the centre to where the stick is fully pushed
  // A press at the centre goes to the stick. Under a cover (the gameplay
  // screen's black one while a level settles) it goes to the cover, and the
  // drags of that press stay with the cover after it is gone.
  bool reachable = false;
};

class Eyes {
 public:
  double gameTime() const;
  double realTime() const;
  Vec2 screenSize() const;
  std::string sceneName() const;
  // Differs on every scene load, also when the same scene loads again.
  std::uint64_t sceneVisit() const;

  // --- overlays ---
  // The centre of the consent form's accept button while the form is up.
  std::optional<Vec2> consentAccept() const;
  struct AdSight {
    Vec2 close{0.f};
    bool closeWorks = false;     // the countdown is over, or the ad can be skipped
    bool countdownOver = false;  // a rewarded ad has paid out by then
    bool rewarded = false;
  };
  // The full-screen ad covering the game, if any.
  std::optional<AdSight> fullScreenAd() const;

  // --- screens ---
  // Objects are named as scripted input names them: "Canvas/PlayBtn", or a unique name.
  bool shown(const std::string& at) const;
  // The centre of a UI element when a tap there would reach it (shown, under no other element or ad).
  std::optional<Vec2> tapPoint(const std::string& at) const;
  std::optional<std::string> text(const std::string& at) const;
  // The level index the gameplay screen names.
  std::optional<int> levelShown() const;
  // The level is over and the game is celebrating it.
  bool celebrating() const;
  // Tool input is held back by the game: a popup, a cover or the level's end.
  bool inputBlocked() const;

  // --- the level being played ---
  std::vector<ToolSight> tools(int level) const;
  // A grid of points `spacing` pixels apart over the surfaces `tool` can work
  // on, keeping those where a ray meets such a surface. The rays of the last
  // scan for each tool are kept while nothing they depend on moved (camera,
  // screen, surfaces, the tool's tips): a plan asks again after every pass,
  // when only the dirt has changed.
  std::vector<SurfaceSpot> surface(const ToolSight& tool, int level, float spacing) const;
  // Where a point of the world is on screen now (nothing behind the camera).
  std::optional<Vec2> screenOf(const Vec3& world) const;
  // A press here reaches the scene (no UI element or ad takes it) and meets a collider.
  bool pressable(Vec2 point) const;

  // The washing machine's parts: doors a tap works, laundry that can be
  // dragged, and the drop zones with room left.
  std::vector<ThingSight> doors(int level) const;
  std::vector<ThingSight> laundry(int level) const;
  std::vector<ThingSight> dropZones(int level) const;
  // Spots a tool must be brought to (a port waiting for a pin), while they still wait.
  std::vector<ThingSight> contactSpots(int level) const;
  // Lumps a blast breaks (objects named "1") that are still whole.
  std::vector<ThingSight> lumps(int level) const;

  // The character levels' parts: the joystick while it
  // is shown, the character it steers, the pick-ups still lying about
  // (tagged "Item"), and the things a tool still has to touch to set them
  // off (an animation waiting behind a collider), seen where the collider is.
  std::optional<StickSight> joystick() const;
  std::optional<ThingSight> character(int level) const;
  std::vector<ThingSight> pickUps(int level) const;
  std::vector<ThingSight> untouched(int level) const;

  // The peeling levels' parts: swipe pads waiting for their swipe, items a
  // held touch peels (not those peeling by themselves now), keys free to be
  // dragged (wherever they are in the scene), and the key drop zones open now.
  std::vector<ThingSight> swipePads(int level) const;
  std::vector<ThingSight> peelables(int level) const;
  std::vector<ThingSight> looseKeys(int level) const;
  std::vector<ThingSight> keyZones(int level) const;

 private:
  GameObject* levelRoot(int level) const;
  std::optional<Vec2> screenPointOf(const GameObject& object) const;
  // A point near the object where a ray meets the object (or its children) first.
  std::optional<Vec2> pressPointOf(const GameObject& object) const;
  bool overUi(Vec2 point) const;
  // A press at the point would go to the UI element (or one of its children): nothing covers it there.
  bool reachesUi(Vec2 point, const GameObject& element) const;
  // A banner (or a full-screen ad, or the consent form) would take a press there.
  bool coveredByAd(Vec2 point) const;

  struct SurfaceScan;
  // By tool id. Only what the bot has seen is kept here; nothing in the game reads it.
  mutable std::map<std::uint64_t, std::shared_ptr<const SurfaceScan>> scans_;
};

}  // namespace spruce
