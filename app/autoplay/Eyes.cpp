/*
 * Answers the plans' questions about the running game by reading the engine's current state
 * afresh, keeping only surface scans between calls. Level queries start at levelRoot, walk the
 * shown objects below it, filter on component flags and project positions to screen pixels;
 * without a root they answer with an empty result. Points meant for pressing are also tested
 * against UI, ads and scene colliders, so a plan can tell a visible thing from one a press would
 * land on. Surface queries go further: they cast a grid of rays once, keep the hits for that tool,
 * and on later calls reread just the paint masks while the recorded view still matches.
 */
#include "app/autoplay/Eyes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include "game/interaction/CollDetector.h"
#include "game/interaction/PlayerController.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/SwipeDetector.h"
#include "game/levels/ClickOpenDoor.h"
#include "game/levels/CollitionDetection.h"
#include "game/levels/CollitionObject.h"
#include "game/levels/Drag3DXY.h"
#include "game/levels/DragSystem.h"
#include "game/levels/SwipeDetectorLevel6.h"
#include "game/shell/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/TargetResolver.h"
#include "platform/paint/CoverageMask.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace spruce {

namespace {

constexpr const char* kLevelLabel = "Levelno";
constexpr const char* kConfetti = "ConfityPartical";
constexpr const char* kCompletionPanel = "LevelCompletePanel";
// Rings searched around an object's centre for a point where a press meets it.
constexpr float kPressRings[] = {0.f, 8.f, 16.f, 28.f, 44.f, 64.f};
constexpr int kPressDirections = 8;

// A rectangle of screen pixels, origin bottom-left.
struct ScreenBox {
  Vec2 min{0.f};
  Vec2 max{0.f};
  // A zero-width box counts as empty, and so does an inverted one, which is how screenBounds
  // reports that nothing was projected or that the mesh lies wholly off screen.
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// The nearest collider under a screen point, as a press there finds it; looking never makes a physics world.
bool firstHit(const Camera& camera, Vec2 point, RaycastHit& hit) {
  // With no physics world the answer is false and `hit` is left alone, so callers read `hit` only
  // after a true result.
  PhysicsWorld* physics = Engine::current().findSystem<PhysicsWorld>();
  return physics && physics->raycast(camera.screenPointToRay(point), std::numeric_limits<float>::infinity(), hit);
}

// The lookup's error text is dropped: a missing object is an ordinary answer here, and callers
// check for null.
GameObject* named(const std::string& at) {
  std::string error;
  return findTargetObject(at, error);
}

bool isWithin(const GameObject* object, const GameObject& ancestor) {
  // The walk starts at the object itself, so an object is within itself; a null object is within
  // nothing.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// Every object under `root` (itself included) that is shown. The bot looks over a level's objects
// several times a frame, so the visit is a template rather than a type-erased call.
template <class Visit>
void forEachShown(GameObject& root, const Visit& visit) {
  // An inactive object ends the walk for its whole subtree. The visit cannot stop the walk early,
  // so callers that want a single match must ignore the later ones themselves.
  if (!root.activeInHierarchy()) return;
  visit(root);
  for (Transform* child : root.transform().children()) forEachShown(child->gameObject(), visit);
}

bool colliderOn(GameObject& object) {
  const Collider* collider = object.getComponent<Collider>();
  // An object without a collider passes; only a collider that is switched off makes this false.
  return !collider || collider->enabled();
}

bool onScreen(Vec2 p) {
  return p.x >= 0.f && p.y >= 0.f && p.x <= static_cast<float>(Screen::width()) &&
         p.y <= static_cast<float>(Screen::height());
}

std::optional<Vec2> project(const Vec3& world) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Vec3 p = camera->worldToScreenPoint(world);
  // Points behind the camera or in its plane have no usable screen position. Written as a negated
  // comparison, the test turns away a NaN depth as well.
  if (!(p.z > 0.f)) return std::nullopt;
  return Vec2(p.x, p.y);
}

// The screen box of a mesh's bounds at its object's pose, clipped to the screen.
ScreenBox screenBounds(const GameObject& object) {
  // Starts inside out so that the first projected corner sets both ends. If no corner projects,
  // the box stays inverted through the clipping below and reads as empty.
  ScreenBox box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  const MeshRenderer* renderer = object.getComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh()) return {};
  const Bounds& b = renderer->mesh()->bounds();
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` pick min or max per axis: corner 5 (binary 101) takes max x, min
    // y, max z.
    const Vec3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                     (corner & 4) ? b.max.z : b.min.z);
    const std::optional<Vec2> p = project(object.transform().transformPoint(local));
    if (!p) continue;
    box.min = glm::min(box.min, *p);
    box.max = glm::max(box.max, *p);
  }
  // Clipping can invert the box too: on a screen 1080 wide, a mesh spanning x 1200 to 1300 ends
  // with min 1200 and max 1080, which is empty.
  box.min = glm::max(box.min, Vec2(0.f));
  box.max = glm::min(box.max, Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  return box;
}

bool mayTouch(const PaintTool& tool, const PaintLayer& layer) {
  // An empty target list means the tool works on every layer, not on none.
  return tool.targets.empty() || std::any_of(tool.targets.begin(), tool.targets.end(),
                                             [&](const Ref<PaintLayer>& t) { return t.get() == &layer; });
}

bool needsWork(const PaintLayer& layer, Vec2 uv, PaintMode mode) {
  const int n = layer.resolution();
  // A uv of exactly 1 would index one past the last cell: with a resolution of 256 it gives 256,
  // clamped to 255. Coordinates outside 0 to 1 land on the edge cells.
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * n)), 0, n - 1);
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * n)), 0, n - 1);
  const bool painted = layer.mask().at(x, y) >= CoverageMask::paintedThreshold;
  // For an erasing tool the painted cells are the work left; for the other modes it is the
  // unpainted ones.
  return mode == PaintMode::Erase ? painted : !painted;
}

// The tool's paint tips that are on.
std::vector<const PaintTool*> paintTips(GameObject& tool) {
  // The order is that of the walk, tool first and then its children. Surface scans refer to tips
  // by their index in this list, so the order has to stay the same from one call to the next.
  std::vector<const PaintTool*> tips;
  forEachShown(tool, [&](GameObject& o) {
    for (const PaintTool* t : o.getComponents<PaintTool>())
      if (t->enabled()) tips.push_back(t);
  });
  return tips;
}

bool boxOn(const GameObject& o) {
  const BoxCollider* box = o.getComponent<BoxCollider>();
  // An object already queued for destruction is refused even while its collider is still on, so a
  // plan is not led to something about to vanish.
  return box && box->enabled() && !box->isDestroyed() && !o.destroyQueued();
}

// Finds only shown objects, so an id from an earlier sight gives null once its object has been
// hidden or removed.
GameObject* byId(GameObject& root, std::uint64_t id) {
  GameObject* found = nullptr;
  forEachShown(root, [&](GameObject& o) {
    if (!found && o.serial() == id) found = &o;
  });
  return found;
}

}  // namespace

double Eyes::gameTime() const { return Engine::current().time().time; }

double Eyes::realTime() const { return Engine::current().time().unscaledTime; }

Vec2 Eyes::screenSize() const { return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

std::string Eyes::sceneName() const { return Engine::current().scenes().activeScene().name(); }

std::uint64_t Eyes::sceneVisit() const {
  // Serials only grow, so the oldest object of a newly built scene is always newer than the last one's.
  const auto& objects = Engine::current().scenes().activeScene().objects();
  for (const auto& o : objects)
    if (o && !o->isDestroyed()) return o->serial();
  return 0;
}

std::optional<Vec2> Eyes::consentAccept() const {
  // The runtime may be absent, in which case there is no form and no ad to report.
  const ads::AdsRuntime* ads = ads::AdsRuntime::of(&Engine::current());
  if (!ads || !ads->overlay().consentForm()) return std::nullopt;
  return ads->overlay().consentForm()->accept.center();
}

std::optional<Eyes::AdSight> Eyes::fullScreenAd() const {
  const ads::AdsRuntime* ads = ads::AdsRuntime::of(&Engine::current());
  if (!ads || !ads->overlay().fullScreen()) return std::nullopt;
  const ads::FullScreenCreative& ad = *ads->overlay().fullScreen();
  // Both flags are judged by the ad runtime's own clock, not by the engine times above.
  return AdSight{ad.closeButton.center(), ad.closeEnabled(ads->now()), ad.countdownOver(ads->now()), ad.rewarded};
}

bool Eyes::shown(const std::string& at) const {
  const GameObject* o = named(at);
  return o && o->activeInHierarchy();
}

std::optional<Vec2> Eyes::tapPoint(const std::string& at) const {
  GameObject* o = named(at);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  const RectTransform* rect = o->getComponent<RectTransform>();
  // An object without a RectTransform is treated as part of the scene, and a nearby point where a
  // ray meets it is searched for. A UI element is tried at its centre alone.
  if (!rect) return pressPointOf(*o);
  const Vec2 centre = rect->screenRect().center();
  if (!reachesUi(centre, *o)) return std::nullopt;
  return centre;
}

std::optional<std::string> Eyes::text(const std::string& at) const {
  const GameObject* o = named(at);
  const Text* label = o && o->activeInHierarchy() ? o->getComponent<Text>() : nullptr;
  if (!label) return std::nullopt;
  return label->text;
}

std::optional<int> Eyes::levelShown() const {
  if (sceneName() != "Gameplay") return std::nullopt;
  const std::optional<std::string> label = text(kLevelLabel);
  if (!label) return std::nullopt;
  // "Level : 3" names level index 2.
  std::size_t end = label->size();
  // Walks back over the trailing digits: for "Level : 12" `begin` stops at 8, the number is 12 and
  // the result is index 11.
  std::size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>((*label)[begin - 1]))) --begin;
  // A label not ending in a digit names no level. The limit of six digits keeps std::stoi within
  // the range of int, so it cannot throw here.
  if (begin == end || end - begin > 6) return std::nullopt;
  const int number = std::stoi(label->substr(begin));
  // Zero would give index -1, so it is refused.
  if (number < 1) return std::nullopt;
  return number - 1;
}

bool Eyes::celebrating() const { return GameObject::find(kConfetti) != nullptr || shown(kCompletionPanel); }

bool Eyes::inputBlocked() const { return GameManager::Instance()->ForUI; }

GameObject* Eyes::levelRoot(int level) const {
  // Level indices count from 0 and root names from 1: index 2 looks for "Level3". Nested or
  // inactive objects of the same name are passed over.
  const std::string name = "Level" + std::to_string(level + 1);
  for (GameObject* root : Engine::current().scenes().activeScene().named(name))
    if (!root->transform().parent() && !root->isDestroyed() && root->activeInHierarchy()) return root;
  return nullptr;
}

std::optional<Vec2> Eyes::screenPointOf(const GameObject& object) const {
  return project(object.transform().position());
}

bool Eyes::coveredByAd(Vec2 point) const {
  const ads::AdsRuntime* ads = ads::AdsRuntime::of(&Engine::current());
  return ads && ads->overlay().hitTest(point, ads->now()).target != ads::PressTarget::None;
}

bool Eyes::reachesUi(Vec2 point, const GameObject& element) const {
  // The ad overlay is asked separately because its hit test is its own, apart from the event
  // system's list below.
  if (!onScreen(point) || coveredByAd(point)) return false;
  const EventSystem* events = EventSystem::current();
  // With no event system there is no hit list to consult, so being on screen and clear of ads is
  // enough.
  if (!events) return true;
  const std::vector<UiHit> hits = events->raycastUi(point);
  // Only the first hit counts. It may be a child of the element, such as a label inside a button,
  // but a hit on something else means the element is covered at that point.
  return !hits.empty() && isWithin(hits.front().object, element);
}

bool Eyes::overUi(Vec2 point) const {
  const EventSystem* events = EventSystem::current();
  if (!events) return false;
  const int uiLayer = Layers::nameToLayer("UI");
  // Looks at the whole hit list, not just its front, and counts only objects on the "UI" layer;
  // hits on other layers do not block a press into the scene.
  for (const UiHit& hit : events->raycastUi(point))
    if (hit.object && hit.object->layer() == uiLayer) return true;
  return false;
}

std::optional<Vec2> Eyes::screenOf(const Vec3& world) const { return project(world); }

bool Eyes::pressable(Vec2 point) const {
  const Camera* camera = Camera::main();
  if (!camera || !onScreen(point) || overUi(point) || coveredByAd(point)) return false;
  RaycastHit hit;
  // Whichever collider is met will do. To know that a press lands on a particular object,
  // pressPointOf is needed.
  return firstHit(*camera, point, hit);
}

std::optional<Vec2> Eyes::pressPointOf(const GameObject& object) const {
  const Camera* camera = Camera::main();
  const std::optional<Vec2> centre = screenPointOf(object);
  if (!camera || !centre) return std::nullopt;
  // Rings are tried from the centre outwards, so the first point that passes lies on the smallest
  // ring that works. Radius 0 is tested once, since its directions coincide; the five other rings
  // add 8 points 45 degrees apart, 41 candidates at most.
  for (float radius : kPressRings) {
    for (int i = 0; i < (radius > 0.f ? kPressDirections : 1); ++i) {
      const float angle = static_cast<float>(i) * 6.2831853f / kPressDirections;
      const Vec2 p = *centre + radius * Vec2(std::cos(angle), std::sin(angle));
      if (!onScreen(p) || overUi(p) || coveredByAd(p)) continue;
      RaycastHit hit;
      // The first collider on the ray must belong to the object or its children; something in
      // front of it spoils this point but not the next one.
      if (firstHit(*camera, p, hit) && isWithin(hit.object, object)) return p;
    }
  }
  return std::nullopt;
}

std::vector<ToolSight> Eyes::tools(int level) const {
  std::vector<ToolSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  // Read once for the whole walk. A blocked tool is still listed, only with `usable` false, so
  // callers must check that flag before pressing.
  const bool blocked = inputBlocked();
  forEachShown(*root, [&](GameObject& o) {
    const SmoothDrag3DObject* drag = o.getComponent<SmoothDrag3DObject>();
    if (!drag || !drag->enabled()) return;
    const std::optional<Vec2> point = screenPointOf(o);
    if (!point) return;
    ToolSight t;
    t.id = o.serial();
    t.name = o.name();
    t.point = *point;
    t.tip = *point;
    t.catchUp = drag->smoothSpeed;
    t.usable = !drag->ClickBlock && !blocked;
    t.dragging = drag->isDragging;
    for (const PaintTool* paint : paintTips(o)) {
      // The first tip in walk order gives the tip point, later ones only mark the tool as painting
      // and may widen its radius. If that first tip does not project, the tool's own point stays.
      if (!t.paints)
        if (const std::optional<Vec2> tip = project(paint->tipPosition())) t.tip = *tip;
      t.paints = true;
      t.brushRadius = std::max(t.brushRadius, paint->brush.radius);
    }
    out.push_back(t);
  });
  return out;
}

// What a surface scan's rays met, and everything that decides it: a scan
// whose view matches the current one needs no ray cast again.
struct Eyes::SurfaceScan {
  // Compared member by member, with the pose matched exactly, so the slightest move of a layer
  // calls for new rays.
  struct Layer {
    std::uint64_t serial;
    std::uint32_t tips;  // bit i: tip i may touch it
    Mat4 pose;
    bool colliderOn;
    bool operator==(const Layer&) const = default;
  };
  struct View {
    int level = 0;
    float spacing = 0.f;
    Mat4 camera{1.f};  // projection times view
    float farPlane = 0.f;
    Vec2 screen{0.f};
    // The order matters: TipHit::tip is an index, and a matching view guarantees that it still
    // points at the same tip.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tips;  // each tip's object and ray mask
    std::vector<Layer> layers;
    bool operator==(const View&) const = default;
  };
  // Kept for each tip that hit, because two tips may meet different layers along one ray and each
  // has its own brush mode.
  struct TipHit {
    std::size_t tip;
    const PaintLayer* layer;
    Vec2 uv;
  };
  struct Spot {
    // Place and uv come from the first tip that hit. Its `needsWork` stays false in the kept scan
    // and is filled in on the copy handed out.
    SurfaceSpot spot;
    std::vector<TipHit> hits;
  };
  View view;
  std::vector<Spot> spots;
  // Every hit is on a layer of the view, so a matching view means those layers are still there.
  bool reusable = true;
};

std::vector<SurfaceSpot> Eyes::surface(const ToolSight& tool, int level, float spacing) const {
  std::vector<SurfaceSpot> out;
  GameObject* root = levelRoot(level);
  const Camera* camera = Camera::main();
  PhysicsWorld* physics = Engine::current().findSystem<PhysicsWorld>();
  GameObject* toolObject = root ? byId(*root, tool.id) : nullptr;
  // A spacing of zero or less, or NaN, is refused here, because the grid loops below would not
  // advance with it.
  if (!toolObject || !camera || !physics || !(spacing > 0.f)) return out;
  const std::vector<const PaintTool*> tips = paintTips(*toolObject);

  // Built on every call, before any ray is cast, so it can be compared with the kept one. Whatever
  // else comes to influence where the rays land has to be added here, or stale hits would be
  // reused.
  SurfaceScan::View view{level, spacing, camera->projectionMatrix() * camera->viewMatrix(), camera->farClipPlane(),
                         screenSize(), {}, {}};
  for (const PaintTool* tip : tips) view.tips.emplace_back(tip->gameObject().serial(), tip->raycastMask);
  std::vector<const PaintLayer*> layers;
  ScreenBox box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  forEachShown(*root, [&](GameObject& o) {
    const PaintLayer* layer = o.getComponent<PaintLayer>();
    if (!layer || !layer->isActiveAndEnabled()) return;
    // One bit per tip: with two tips, a layer only the second may touch gets 2 (binary 10). A
    // layer no tip may touch is left out of both the view and the scanned area.
    std::uint32_t touching = 0;
    for (std::size_t i = 0; i < tips.size(); ++i)
      if (mayTouch(*tips[i], *layer)) touching |= 1u << i;
    if (touching == 0) return;
    // Recorded before the bounds check, so an off-screen layer still takes part in the comparison
    // and coming into view by moving forces a new scan. Only layers with a screen box widen the
    // scanned area.
    view.layers.push_back({o.serial(), touching, o.transform().localToWorld(), colliderOn(o)});
    const ScreenBox b = screenBounds(o);
    if (b.empty()) return;
    layers.push_back(layer);
    box.min = glm::min(box.min, b.min);
    box.max = glm::max(box.max, b.max);
  });
  if (layers.empty()) return out;

  // A new tool id gets a null entry here, which the next test treats as nothing kept. Assigning
  // through this reference later replaces the tool's previous scan.
  std::shared_ptr<const SurfaceScan>& kept = scans_[tool.id];
  if (!kept || !kept->reusable || kept->view != view) {
    auto scan = std::make_shared<SurfaceScan>();
    // `view` is moved from here on; the loops below read scan->view instead.
    scan->view = std::move(view);
    // Each tip's own ray rule: colliders that are not layers it may touch do not stop it.
    std::vector<PhysicsWorld::ColliderFilter> touchable;
    for (const PaintTool* tip : tips)
      touchable.emplace_back([tip](const Collider& c) {
        const PaintLayer* layer = c.gameObject().getComponent<PaintLayer>();
        return layer && layer->isActiveAndEnabled() && mayTouch(*tip, *layer);
      });
    // Samples sit in the middle of the grid cells: a box from 100 to 130 at spacing 10 gives 105,
    // 115 and 125. The box spans all the layers together, so rays may fall in the gaps between
    // them.
    for (float y = box.min.y + spacing * 0.5f; y < box.max.y; y += spacing) {
      for (float x = box.min.x + spacing * 0.5f; x < box.max.x; x += spacing) {
        const Vec2 p(x, y);
        const Ray ray = camera->screenPointToRay(p);
        SurfaceScan::Spot spot;
        for (std::size_t i = 0; i < tips.size(); ++i) {
          RaycastHit hit;
          // Reaches only to the far plane, unlike the endless ray of a press, and passes through
          // whatever the filter refuses. A surface hidden behind a cupboard can therefore still
          // give a spot.
          if (!physics->raycastWhere(ray, camera->farClipPlane(), hit, tips[i]->raycastMask, touchable[i])) continue;
          if (spot.hits.empty()) spot.spot = SurfaceSpot{p, hit.point, hit.uv, hit.object->serial(), false};
          spot.hits.push_back({i, hit.object->getComponent<PaintLayer>(), hit.uv});
          const std::uint64_t serial = hit.object->serial();
          // The filter does not ask which level a layer belongs to, so a ray may hit one outside
          // this level's walk. The view does not track such a layer, so a single such hit bars the
          // scan from reuse.
          scan->reusable = scan->reusable && std::any_of(scan->view.layers.begin(), scan->view.layers.end(),
                                                         [&](const SurfaceScan::Layer& l) { return l.serial == serial; });
        }
        // Points where no tip met a surface are dropped, so the result is not a full rectangle.
        if (!spot.hits.empty()) scan->spots.push_back(std::move(spot));
      }
    }
    kept = std::move(scan);
  }
  // Only the dirt is read afresh.
  out.reserve(kept->spots.size());
  // Runs for new and kept scans alike. The brush mode is read from the live tip, which is why the
  // view need not hold it, and one tip with work left is enough to mark the spot.
  for (const SurfaceScan::Spot& s : kept->spots) {
    SurfaceSpot spot = s.spot;
    for (const SurfaceScan::TipHit& hit : s.hits)
      spot.needsWork = spot.needsWork || needsWork(*hit.layer, hit.uv, tips[hit.tip]->brush.mode);
    out.push_back(spot);
  }
  return out;
}

std::vector<ThingSight> Eyes::doors(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const ClickOpenDoor* door = o.getComponent<ClickOpenDoor>();
    // A door drops out only when both click flags are set; one with a single flag set is still
    // listed.
    if (!door || door->clickBlocked || (door->hasClicked && door->secondClick) || !colliderOn(o)) return;
    // A door hidden behind something is still listed, with an empty press point, so the caller can
    // see that it exists and try again later.
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, pressPointOf(o)});
  });
  return out;
}

std::vector<ThingSight> Eyes::laundry(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const Drag3DXY* drag = o.getComponent<Drag3DXY>();
    // A piece whose collider is switched off is left out, since a press could not pick it up by
    // that collider.
    if (!drag || !drag->enabled() || drag->clickBlock || !colliderOn(o)) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, pressPointOf(o)});
  });
  return out;
}

std::vector<ThingSight> Eyes::dropZones(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const CollitionObject* zone = o.getComponent<CollitionObject>();
    if (!zone || !zone->enabled() || zone->Ok || !colliderOn(o)) return;
    const auto& slots = o.transform().children();
    // Each direct child is a slot, free while it has no child of its own. Slots holding 1, 1 and 0
    // children leave room; a zone with no slots at all counts as full.
    if (std::none_of(slots.begin(), slots.end(), [](const Transform* s) { return s->childCount() == 0; })) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::vector<ThingSight> Eyes::contactSpots(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const CollDetector* spot = o.getComponent<CollDetector>();
    if (!spot || !spot->enabled() || spot->Detect) return;
    // The press point is left empty because a tool is brought to these spots; they are not pressed
    // themselves.
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::vector<ThingSight> Eyes::lumps(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const BoxCollider* box = o.getComponent<BoxCollider>();
    // The name alone would also match a lump whose collider has been switched off, so the box must
    // be present and enabled.
    if (o.name() != "1" || !box || !box->enabled()) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::vector<ThingSight> Eyes::swipePads(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const SwipeDetectorLevel6* pad = o.getComponent<SwipeDetectorLevel6>();
    if (!pad || !pad->enabled() || pad->Pressed || !colliderOn(o)) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, pressPointOf(o)});
  });
  return out;
}

std::vector<ThingSight> Eyes::peelables(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  // Unlike tools, which are listed as unusable, these vanish from the answer while input is
  // blocked. An empty list therefore does not prove that the peeling is finished.
  if (!root || inputBlocked()) return out;
  forEachShown(*root, [&](GameObject& o) {
    const SwipeDetector* item = o.getComponent<SwipeDetector>();
    // One growing already goes on by itself; another touch would stop it.
    if (!item || !item->enabled() || item->Complete || item->isCounting || !o.getComponent<BoxCollider>()) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, pressPointOf(o)});
  });
  return out;
}

std::vector<ThingSight> Eyes::looseKeys(int level) const {
  std::vector<ThingSight> out;
  // The level root serves only as a check that this level is up; the walk below starts from the
  // scene's roots.
  if (!levelRoot(level) || inputBlocked()) return out;
  // A level may let its keys go from its root, so the whole scene is looked at.
  for (GameObject* root : Engine::current().scenes().activeScene().roots())
    forEachShown(*root, [&](GameObject& o) {
      const DragSystem* key = o.getComponent<DragSystem>();
      if (!key || !key->enabled() || key->ClickBlocker || !colliderOn(o)) return;
      if (const std::optional<Vec2> point = screenPointOf(o))
        out.push_back({o.serial(), o.name(), *point, pressPointOf(o)});
    });
  return out;
}

std::vector<ThingSight> Eyes::keyZones(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const CollitionDetection* zone = o.getComponent<CollitionDetection>();
    // Zones with `Onetime` set are left out, so the list shrinks as that flag is raised.
    if (!zone || !zone->enabled() || zone->Onetime || !colliderOn(o)) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::optional<StickSight> Eyes::joystick() const {
  // Searches the whole scene, not a level root, and answers with the first active stick found.
  for (const auto& o : Engine::current().scenes().activeScene().objects()) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) continue;
    const Joystick* stick = o->getComponent<Joystick>();
    const RectTransform* rect = o->getComponent<RectTransform>();
    if (!stick || !stick->isActiveAndEnabled() || !rect) continue;
    const Rect area = rect->screenRect();
    // The radius is half the shorter side: an area of 300 by 200 gives 100. A covered stick is
    // still returned, with `reachable` false, which keeps RobotVacuumPlan in its steering branch
    // instead of moving on to the drain button.
    return StickSight{area.center(), 0.5f * std::min(area.size.x, area.size.y), reachesUi(area.center(), *o)};
  }
  return std::nullopt;
}

std::optional<ThingSight> Eyes::character(int level) const {
  GameObject* root = levelRoot(level);
  std::optional<ThingSight> found;
  if (!root) return found;
  forEachShown(*root, [&](GameObject& o) {
    const PlayerController* steering = o.getComponent<PlayerController>();
    // The walk goes on after a match, so testing `found` first keeps the earliest character in
    // walk order.
    if (found || !steering || !steering->isActiveAndEnabled()) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) found = ThingSight{o.serial(), o.name(), *point, std::nullopt};
  });
  return found;
}

std::vector<ThingSight> Eyes::pickUps(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    // Both the tag and a live box are needed. An item queued for destruction fails boxOn, so the
    // vacuum turns to the next crumb at once.
    if (!o.compareTag("Item") || !boxOn(o)) return;
    if (const std::optional<Vec2> point = screenPointOf(o)) out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

std::vector<ThingSight> Eyes::untouched(int level) const {
  std::vector<ThingSight> out;
  GameObject* root = levelRoot(level);
  if (!root) return out;
  forEachShown(*root, [&](GameObject& o) {
    const Animator* animator = o.getComponent<Animator>();
    // A disabled animator marks a thing not yet set off. Once it is enabled the thing leaves this
    // list, which is how CrumbyKeysPlan learns that a key is done.
    if (!animator || animator->enabled() || !boxOn(o)) return;
    // boxOn has just proved that the box exists, so the dereference holds. The box's centre is
    // used because it can lie away from the object's origin, and the collider is what the tool
    // must touch.
    const BoxCollider& box = *o.getComponent<BoxCollider>();
    if (const std::optional<Vec2> point = screenOf(o.transform().transformPoint(box.center())))
      out.push_back({o.serial(), o.name(), *point, std::nullopt});
  });
  return out;
}

}  // namespace spruce
