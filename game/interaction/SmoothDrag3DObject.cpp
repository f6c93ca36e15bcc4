/*
 * Drags a tool with the pointer and keeps its sounds and effects in step with the drag. Each
 * update() handles a press, then a release, then the movement, so a press that is accepted already
 * moves the tool in the same frame. press() records the offset that DragObject() later adds to the
 * pointer's point on the plane. Effects go through one switch, Particalon: the drag code and
 * outside scripts set it, and lateUpdate() applies it once the start delay has set Ok. ClickBlock
 * and the game manager's ForUI hold off the pointer handling, but not lateUpdate().
 */
#include "game/interaction/SmoothDrag3DObject.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "game/levels/WashingMachineLevel.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace spruce {

namespace {

// The pose a cleaning pin's press turns the object it hit to.
constexpr Vec3 kCleanPinAngles{188.721f, 180.f, -42.806f};
constexpr float kCleanPinSeconds = 0.51f;
// Closer than this to its target the tool counts as at rest.
constexpr float kRestDistance = 0.01f;

Input& input() { return Engine::current().system<Input>(); }

// Callers test the result for null only; a handler that is still referenced but already destroyed
// counts as absent too.
GamePlayHandler* gameplay() {
  GamePlayHandler* g = GamePlayHandler::Instance.get();
  return g && !g->isDestroyed() ? g : nullptr;
}

// Distance along `ray` to the plane through `point` facing `normal`; false
// when the ray runs parallel to the plane or meets it behind its origin.
bool raycastPlane(const Vec3& normal, const Vec3& point, const Ray& ray, float& enter) {
  const float along = glm::dot(ray.direction, normal);
  // A nearly parallel ray would divide by almost zero and throw the tool far away. Otherwise, a
  // ray from the origin along +z against a plane at z = 5 facing -z gives -5 / -1, so enter is 5.
  if (std::abs(along) < 1e-6f) return false;
  enter = glm::dot(point - ray.origin, normal) / along;
  return enter > 0.f;
}

// These are names of scene objects: a tool hanging under one of them brushes with the toothbrush
// sound. Renaming such an object changes the sound.
bool isToothBrushParent(const std::string& name) { return name == "8" || name == "10" || name == "11"; }

}  // namespace

void SmoothDrag3DObject::start() {
  mainCamera = Camera::main();
  // Every release scales back to this value, so the tool must have its resting scale when start()
  // runs.
  originalScale = transform().localScale();
  startRoutine(DealforNext());
}

// Holds lateUpdate() off the effects for half a second, then hides the tool's own effect once.
// From then on Particalon decides what shows.
Routine SmoothDrag3DObject::DealforNext() {
  Ok = false;
  co_await waitSeconds(0.5);
  Ok = true;
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
}

void SmoothDrag3DObject::update() { HandleMouseInput(); }

void SmoothDrag3DObject::HandleMouseInput() {
  const Input& in = input();
  // A press that is turned away ends the frame here, so a release arriving in the same frame is
  // not handled either.
  if (in.pointerDown() && !press()) return;
  // Any release that is not blocked gets through, even when no press armed the tool; release()
  // therefore has to be harmless without a drag.
  if (in.pointerUp() && !blocked()) release();
  if (isDragging && !blocked()) DragObject(in.pointerPosition());
}

bool SmoothDrag3DObject::blocked() const { return ClickBlock || GameManager::Instance()->ForUI; }

// A destroyed manager counts as none. The flag is mutable so that this const lookup can limit the
// warning to one per tool, although it is called every frame during a drag.
SoundManager* SmoothDrag3DObject::sounds() const {
  SoundManager* s = SoundManager::instance.get();
  if (s && !s->isDestroyed()) return s;
  if (!warnedNoSounds_) logWarning(gameObject().name(), ": no sound manager is running, so the tool plays no sounds");
  warnedNoSounds_ = true;
  return nullptr;
}

bool SmoothDrag3DObject::press() {
  // The UI test comes before everything else, so a click on a button changes neither
  // CurrentDragObj nor the drag state.
  if (IsPointerOverUI()) {
    logInfo("Clicked on UI, ignoring drag.");
    return false;
  }
  logInfo("Clicked on Game World, drag should work.");
  if (blocked()) return false;
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Ray ray = camera->screenPointToRay(input().pointerPosition());
  RaycastHit hit;
  GameObject* hitObject = raycast(ray, hit) ? hit.object : nullptr;
  // Written before the null test on purpose of the shared state: a click on empty space clears the
  // previous object instead of leaving it there.
  if (GamePlayHandler* g = gameplay()) g->CurrentDragObj = hitObject;
  if (!hitObject) {
    logInfo("Clicked on empty space.");
    return false;
  }
  logInfo("Clicked on: ", hitObject->name());
  if (CleanSound || Vacume)
    if (SoundManager* s = sounds()) playPressLoops(*s);
  Particalon = true;
  if (WashingLevel) {
    showWashingPointer(1, false);
    showWashingPointer(4, false);
  }
  // The tween turns the object under the pointer, not this tool. Any collider the ray meets will
  // do, as the raycast here is given no layer mask.
  if (cleanpin) tweens().rotateLocalTo(hitObject->transform(), kCleanPinAngles, kCleanPinSeconds).ease(Ease::Linear);
  if (Pointeruse && Pointer) Pointer->setActive(false);
  isDragging = true;
  SetDragOffset(ray);
  return true;
}

// Chooses the loop by the tool object's name, so these names must match the scene. A name not
// listed falls through to the water sound, with drops and bubbles on channels 2 and 3;
// "AirThrowGun" takes the fallback without those two. The vacuum test is separate and comes last,
// on channel 1 again.
void SmoothDrag3DObject::playPressLoops(SoundManager& s) const {
  const std::string& name = gameObject().name();
  if (CleanSound) {
    if (name == "Chemical") {
      logInfo("Chemical");
      s.PlayLoop(s.ChemicalCleaningSFX);
    } else if (name == "FoamGun") {
      logInfo("FoamGun");
      s.PlayLoop(s.FoamThrow);
    } else if (name == "Spray") {
      logInfo("CleaningWithSpray");
      s.PlayLoop(s.CleaningWithSpray);
    } else {
      logInfo("WaterThrow");
      s.PlayLoop(s.WaterThrow);
      if (name != "AirThrowGun") {
        s.PlayLoop2(s.WaterDropps);
        s.PlayLoop3(s.Waterbubbles);
      }
    }
  }
  if (Vacume) s.PlayLoop(name == "AirBlower" ? s.AirBlowerSFX : s.Vacume);
}

// Stops all three loop channels, because playPressLoops() may have started a loop on each of them.
void SmoothDrag3DObject::release() {
  if (GamePlayHandler* g = gameplay(); g && g->Settingbtn) g->Settingbtn->setInteractable(true);
  Particalon = false;
  if (SoundManager* s = sounds()) {
    s->StopLoop();
    s->StopLoop2();
    s->StopLoop3();
  }
  isDragging = false;
  restoreScale();
}

// Unlike release(), this is not held back by ClickBlock or ForUI when called, so a drag can be
// ended while the tool is blocked.
void SmoothDrag3DObject::UpFun() {
  if (GamePlayHandler* g = gameplay(); g && g->Settingbtn) g->Settingbtn->setInteractable(true);
  Particalon = false;
  if (SoundManager* s = sounds()) s->StopLoop();
  isDragging = false;
  restoreScale();
}

void SmoothDrag3DObject::restoreScale() { tweens().scaleTo(transform(), originalScale, scaleDuration); }

bool SmoothDrag3DObject::IsPointerOverUI() const {
  const EventSystem* events = EventSystem::current();
  if (!events) return false;
  // Only hits on this layer count as UI. An element on another layer lets the press through to the
  // scene, and so does a scene without an event system.
  const int uiLayer = Layers::nameToLayer("UI");
  for (const UiHit& hit : events->raycastUi(input().pointerPosition()))
    if (hit.object && hit.object->layer() == uiLayer) return true;
  return false;
}

// Measures the offset on the same camera-facing plane that DragObject() uses, so the tool does not
// jump to the pointer when the drag begins. Both points go through the parent's inverse transform
// before the subtraction, which takes the parent's rotation and scale into account; without a
// parent, local and world space are the same.
void SmoothDrag3DObject::SetDragOffset(const Ray& ray) {
  const Camera* camera = mainCamera.get();
  if (!camera) return;
  const Vec3 toolPosition = transform().position();
  float enter = 0.f;
  if (!raycastPlane(-camera->transform().forward(), toolPosition, ray, enter)) return;
  const Vec3 grab = ray.at(enter);
  if (const Transform* parent = transform().parent())
    localOffset = parent->inverseTransformPoint(toolPosition) - parent->inverseTransformPoint(grab);
  else
    localOffset = transform().localPosition() - grab;
}

void SmoothDrag3DObject::DragObject(const Vec2& screenPosition) {
  Particalon = true;
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
  const Camera* camera = mainCamera.get();
  if (!camera) return;
  const Ray ray = camera->screenPointToRay(screenPosition);
  float enter = 0.f;
  // The plane passes through the tool's present position, so it is built anew each frame. A ray
  // that misses it leaves the tool where it is.
  if (!raycastPlane(-camera->transform().forward(), transform().position(), ray, enter) ||
      GameManager::Instance()->ForUI)
    return;
  const Vec3 point = ray.at(enter);
  const Transform* parent = transform().parent();
  Vec3 target = (parent ? parent->inverseTransformPoint(point) : point) + localOffset;
  const Vec3 current = transform().localPosition();
  // With the default box and both axis switches off, a target of (7, -4, 1) becomes (5, -3,
  // current z). restrictYAxisDrag is applied again after this block because it must hold without
  // clamping too.
  if (!ClampNotUse) {
    target.x = glm::clamp(target.x, clampMin.x, clampMax.x);
    if (!restrictYAxisDrag) target.y = glm::clamp(target.y, clampMin.y, clampMax.y);
    target.z = zUse ? glm::clamp(target.z, clampMin.z, clampMax.z) : current.z;
  }
  if (restrictYAxisDrag) target.y = current.y;
  playMovementLoops(glm::distance(current, target));
  // Covers a share of the gap each frame: 10 * 0.02 s gives 0.2, so a fifth of it. The limit of 1
  // keeps a long frame from overshooting: 0.3 s would give 3, and the tool lands on the target
  // instead.
  const float t = clamp01(smoothSpeed * static_cast<float>(Engine::current().time().frameTime()));
  transform().setLocalPosition(current + (target - current) * t);
}

// Takes the gap before this frame's step, so a tool still catching up with a resting pointer
// counts as moving.
void SmoothDrag3DObject::playMovementLoops(float distanceToTarget) const {
  SoundManager* s = sounds();
  if (!s) return;
  if (distanceToTarget > kRestDistance) {
    // A loop is asked for only when it is not playing yet, otherwise every frame of movement would
    // start it again.
    const bool wantsBrushing =
        DustCleanSound && !s->IsLoopPlaying(s->Cleaning) && !s->IsLoopPlaying(s->CleaningWithToothBrush);
    const bool wantsWiping = Wiper && !s->IsLoopPlaying(s->CleaningWithViper);
    if (!wantsBrushing && !wantsWiping) return;
    const Transform* parent = transform().parent();
    if (parent && isToothBrushParent(parent->gameObject().name()))
      s->PlayLoop(s->CleaningWithToothBrush);
    else if (gameObject().name() == "Viper")
      s->PlayLoop(s->CleaningWithViper);
    else
      s->PlayLoop(s->Cleaning);
    return;
  }
  // At rest only these two clips are stopped; a loop started by the press, such as the vacuum's,
  // goes on until the release.
  const auto channelClip = [s] { return s->loopSourc ? s->loopSourc->clip() : nullptr; };
  if (channelClip() == s->CleaningWithViper) s->StopLoop();
  if (channelClip() == s->Cleaning) s->StopLoop();
}

void SmoothDrag3DObject::showEffect(bool shown) const {
  if (GamePlayHandler* g = gameplay(); g && g->FloorPartical) g->FloorPartical->setActive(shown);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(shown);
}

// Writes the state every frame, so code that wants the effects on or off sets Particalon;
// activating the objects directly would be overwritten here.
void SmoothDrag3DObject::lateUpdate() {
  if (Ok) showEffect(Particalon);
}

}  // namespace spruce
