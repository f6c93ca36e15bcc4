/*
 * Turns touches on the item into growing blend-shape weights and reports the peel to the level's
 * controller. Each frame touchStep sets or toggles isCounting from the first touch; countingStep,
 * while that flag is set, raises counter and writes it to the shape at CounterForIndex. A full
 * shape moves the index on, and from index 2 the peel methods add to the controller's count and
 * remove the item's box collider. Complete stops both steps.
 */
#include "game/levels/SwipeDetector.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/Level7Handler.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

// Where the eighth peel sends the brush, in its parent's space.
constexpr Vec3 kBrushIn{-42.43163f, 1.713f, 0.2189121f};
constexpr float kBrushSeconds = 1.f;
constexpr float kHideStageSeconds = 1.5f;

// A stored shared pointer can still hold a controller that has been destroyed, so a null test
// alone is not enough.
template <class T>
T* live(const std::shared_ptr<T>& instance) {
  return instance && !instance->isDestroyed() ? instance.get() : nullptr;
}

void show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

// touchStep ignores touches while ForUI is set, so a flag still set from earlier would leave the
// item unresponsive.
void SwipeDetector::start() { GameManager::Instance()->ForUI = false; }

// Touches go first: a press grows its stage in the same frame, and a release that clears
// isCounting stops it before another step is added.
void SwipeDetector::update() {
  touchStep();
  countingStep();
}

void SwipeDetector::touchStep() {
  const Input& input = Engine::current().system<Input>();
  if (input.touchCount() == 0 || Complete || GameManager::Instance()->ForUI) return;
  const Touch& touch = input.touch(0);
  isPlayingSound = false;
  const Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  // The ray is cast in every phase, the release included. A finger that slides off the item before
  // lifting therefore never reaches the Ended branch, and the stage goes on filling.
  if (!raycast(camera->screenPointToRay(touch.position), hit) || hit.object != &gameObject()) return;

  if (touch.phase == TouchPhase::Ended) {
    endTouchPosition = touch.position;
    // The press set isCounting, so an early release pauses the stage: held for 0.4 s at 150 a
    // second, it stops at 60. If a filled stage has already cleared the flag during the hold, the
    // toggle sets it again and the next stage starts.
    if (!Complete) isCounting = !isCounting;
    if (SoundManager* s = shell::soundManager(); s && s->effectSource) s->effectSource->stop();
    isPlayingSound = false;
    DetectSwipe();
  } else if (touch.phase == TouchPhase::Began) {
    startTouchPosition = touch.position;
    show(Pointer, false);
    logError("Swipe Detector touch");
    if (!isPlayingSound) {
      logError("Swipe Detector part 1 else");
      const Transform* parent = transform().parent();
      if (parent && parent->gameObject().name() == "Part1") {
        logError("Swipe Detector part 1 else");
        shell::playEffect(&SoundManager::StickerUnpasting);
      } else {
        shell::playEffect(&SoundManager::SlimeRemoving);
      }
      isPlayingSound = true;
    }
    isCounting = true;
  }
}

void SwipeDetector::countingStep() {
  if (!isCounting || Complete) return;
  SkinnedMeshRenderer* mesh = Item.get();
  counter = glm::clamp(counter + incrementSpeed * static_cast<float>(Engine::current().time().frameTime()), 0.f, 100.f);
  if (mesh) mesh->setBlendShapeWeight(CounterForIndex, counter);
  // The end of a stage is read back from the mesh, so without a mesh counter climbs to 100 and
  // waits there while no stage ends.
  if (!mesh || mesh->blendShapeWeight(CounterForIndex) < 100.f) return;

  counter = 100.f;
  const int shapes = mesh->mesh() ? mesh->mesh()->blendShapeCount() : 0;
  if (CounterForIndex < shapes - 1)
    ++CounterForIndex;
  else
    Complete = true;
  const int i = CounterForIndex;
  if (Level6) {
    if (i >= 2) peeledOnKeyboard();
    // A shape the mesh does not have reads 0, below 100.
    if (mesh->blendShapeWeight(2) >= 100.f) Complete = true;
  } else {
    // Without this reset the next shape would be written at 100 on the next frame instead of
    // growing from 0.
    counter = 0.f;
    if (i < 2)
      isCounting = false;
    else
      peeledSticker();
    if (mesh->blendShapeWeight(3) >= 100.f) Complete = true;
  }
  logInfo("Counter reached 100");
}

void SwipeDetector::peeledOnKeyboard() {
  counter = 0.f;
  if (Level6Handler* level = live(Level6Handler::instance)) {
    show(level->DemoKeyBoard, false);
    show(level->MainKeyBoard, true);
    // The stage-2 objects stay for 1.5 s after the peel, half a second longer than the brush takes
    // to fly in.
    invoke(&SwipeDetector::Lateo, kHideStageSeconds);
    if (++level->StikerCounter == peeledTarget)
      if (GameObject* brush = level->Burish.get())
        tweens().moveLocal(brush->transform(), kBrushIn, kBrushSeconds).ease(Ease::Linear);
  } else {
    logWarning(gameObject().name(), ": no slimy keyboard level is running to take the peel");
  }
  // Only a set Level6 leads to this method, so clearing it makes the item count once on the
  // keyboard.
  Level6 = false;
  incrementSpeed = 150.f;
  removeBoxCollider();
}

void SwipeDetector::peeledSticker() {
  Level7Handler* level = live(Level7Handler::Instance);
  if (level && level->gameObject().activeInHierarchy()) {
    if (++level->StikerCounter == peeledTarget) {
      level->stickersCompleted();
      if (GameObject* brush = level->Burish.get()) {
        // The flight ends a second later, when the level may be gone; the callback holds a Ref and
        // tests it instead of keeping the raw pointer.
        const Ref<Level7Handler> handler(level);
        tweens()
            .moveLocal(brush->transform(), kBrushIn, kBrushSeconds)
            .ease(Ease::Linear)
            .onComplete([handler] {
              Level7Handler* l = handler.get();
              if (!l) return;
              if (GameObject* b = l->Burish.get()) {
                if (auto* drag = b->getComponent<SmoothDrag3DObject>()) drag->ClickBlock = false;
                // Child 1 exists only when there are at least two children.
                if (b->transform().childCount() > 1) b->transform().child(1)->gameObject().setActive(true);
              }
              show(l->DemoLayer, false);
              show(l->MainLayer, true);
              l->LevelComplete = true;
              show(l->FillingBarPar, true);
            });
      }
    }
  } else {
    logWarning("Level7Handler is not active or assigned!");
  }
  incrementSpeed = 150.f;
  removeBoxCollider();
}

// Touches can no longer hit the item through this box, so nothing toggles isCounting any more and
// the remaining shapes fill unaided.
void SwipeDetector::removeBoxCollider() {
  if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) GameObject::destroy(*box);
}

void SwipeDetector::DetectSwipe() {
  if (swipeDetected && !Complete) return;
  const Vec2 d = endTouchPosition - startTouchPosition;
  if (glm::length(d) < swipeLength) return;
  // The longer axis decides and a tie counts as vertical: (60, 30) is a swipe right, (40, 40) is
  // about 57 pixels long and a swipe up.
  if (std::abs(d.x) > std::abs(d.y))
    logInfo(d.x > 0.f ? "Swipe Right" : "Swipe Left");
  else
    logInfo(d.y > 0.f ? "Swipe Up" : "Swipe Down");
  swipeDetected = true;
}

void SwipeDetector::Lateo() {
  // The controller is looked up afresh, because the level may have ended during the delay.
  if (Level6Handler* level = live(Level6Handler::instance)) show(level->Part2Collider, false);
}

}  // namespace spruce
