/*
 * Plays a level's closing sequence once a tagged object enters the trigger. onTriggerEnter takes
 * the tool from the player and starts poke, which runs as a chain: the end of each tween starts
 * the next step, and some steps also switch a sound or release objects. After the last step,
 * finish re-poses the table, moves the camera and reports the level complete. Obje holds the tool
 * throughout, and the chain stops if it is gone.
 */
#include "game/interaction/CollDetector.h"

#include <array>

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

// The tool's eight moves, in the tablet level's local coordinates, each 1 s.
constexpr std::array<Vec3, 8> kPokes{{
    {-42.7519f, 2.1736f, 1.401f},
    {-42.7499f, 2.1681f, 1.3512f},
    {-42.7499f, 2.1726f, 1.3804f},
    {-42.7441f, 2.1623f, 1.348f},
    {-42.7441f, 2.1682f, 1.3865f},
    {-42.7339f, 2.1518f, 1.3422f},
    {-42.7339f, 2.1634f, 1.418f},
    {-42.157f, 2.406f, 1.404f},
}};
constexpr Vec3 kTableAngles{0.247f, 89.026f, 0.386f};
constexpr float kTableScale = 2.558872f;
constexpr Vec3 kTablePosition{-170.92f, 1.013f, 161.67f};
constexpr Vec3 kCameraPosition{-42.70482f, 4.351f, 0.9860001f};
constexpr Vec3 kCameraAngles{54.763f, -180.f, 0.f};

void completeLevel() {
  // Instance may still point to a controller that has been destroyed, so both conditions are
  // tested.
  if (GamePlayHandler* g = GamePlayHandler::Instance.get(); g && !g->isDestroyed())
    g->ShowLevelComplete();
  else
    logWarning("CollDetector: no gameplay controller to tell the level is complete");
}

template <class T>
void removeComponent(GameObject& object) {
  if (T* c = object.getComponent<T>()) GameObject::destroy(*c);
}

}  // namespace

void CollDetector::onTriggerEnter(Collider& other) {
  GameObject& arrived = other.gameObject();
  if (!arrived.compareTag("Item") || Detect) return;
  // Set before the sequence starts, so a second item or a repeated contact cannot start another
  // chain.
  Detect = true;
  Obje = &arrived;
  // Let go of the tool as a release would, so its effects and the floor effect do not stay on
  // once its drag is gone.
  if (SmoothDrag3DObject* drag = arrived.getComponent<SmoothDrag3DObject>(); drag && drag->isDragging) drag->UpFun();
  // With its drag, collider and body removed, neither the player nor physics competes with the
  // tweens for the tool's position.
  removeComponent<SmoothDrag3DObject>(arrived);
  removeComponent<BoxCollider>(arrived);
  removeComponent<Rigidbody>(arrived);
  poke(1);
}

void CollDetector::poke(std::size_t step) {
  GameObject* tool = Obje.get();
  if (!tool) return;
  SoundManager* sounds = nullptr;
  if (step == 2 || step == 8) sounds = shell::soundManager();
  // The cleaning loop sounds from the start of step 2 to the start of step 8, about six seconds.
  if (step == 2 && sounds) sounds->PlayLoop(sounds->TabletCarbonCleaningSFX);
  // Steps 3, 5 and 7 release the pairs that begin at indices 0, 2 and 4.
  if (step == 3 || step == 5 || step == 7) releasePair(step - 3);
  if (step == 8 && sounds) sounds->StopLoop();
  // Steps count from 1 but the table from 0, hence the subtraction.
  Tween move = tweens().moveLocal(tool->transform(), kPokes[step - 1], 1.f).ease(Ease::Linear);
  if (step < kPokes.size())
    move.onComplete([self = Ref<CollDetector>(this), step] {
      // The detector may be destroyed during the move, so the callback goes through a Ref and
      // checks it.
      if (CollDetector* d = self.get()) d->poke(step + 1);
    });
  else
    move.onComplete([self = Ref<CollDetector>(this)] {
      if (CollDetector* d = self.get()) d->finish();
    });
}

void CollDetector::releasePair(std::size_t first) const {
  for (std::size_t i = first; i < first + 2; ++i) {
    // A missing entry is logged and passed over, so a short list does not stop the sequence.
    GameObject* loose = i < Objects.size() ? Objects[i].get() : nullptr;
    Rigidbody* body = loose ? loose->getComponent<Rigidbody>() : nullptr;
    if (body)
      body->setKinematic(false);
    else
      logWarning("CollDetector: loose object ", i, " has no rigid body to let fall");
  }
}

void CollDetector::finish() {
  if (GameObject* table = Table.get()) {
    Transform& t = table->transform();
    t.setLocalEulerAngles(kTableAngles);
    t.setLocalScale(Vec3(kTableScale));
    t.setLocalPosition(kTablePosition);
  }
  GameObject* camera = Camera.get();
  if (!camera) {
    logWarning("CollDetector: no camera to move; the level completes at once");
    completeLevel();
    return;
  }
  tweens().moveLocal(camera->transform(), kCameraPosition, 1.f).ease(Ease::Linear);
  // Both camera tweens last one second, so the end of the rotation also marks the end of the move.
  tweens().rotateLocalTo(camera->transform(), kCameraAngles, 1.f).ease(Ease::Linear).onComplete(completeLevel);
}

}  // namespace spruce
