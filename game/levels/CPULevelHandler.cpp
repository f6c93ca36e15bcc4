/*
 * Runs the computer level as a chain of steps, from breaking lumps through two brushing layers to
 * the level's completion. The trigger handler at the end of the file counts lumps and calls
 * Part1(), which swaps the air gun for the first brush. After that update() watches the bar while
 * Part1Layer or Part2Layer is set and ends the layer when the bar is low enough. Between layers,
 * each movement starts the next one from its completion callback, so the order of the level lies
 * in these callbacks. The callbacks hold a Ref to the level and check it before use.
 */
#include "game/levels/CPULevelHandler.h"

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

std::shared_ptr<CPULevel_Handler> CPULevel_Handler::Instance;

namespace {

// Poses in the level's layout (each object's parent space).
constexpr Vec3 kAirGunOut{-39.643f, 1.809f, -0.026f};
constexpr Vec3 kCameraAtFirstLayer{-42.584f, 1.993f, 0.728f};
constexpr Vec3 kCameraAtFirstLayerAngles{5.362f, -191.815f, -0.509f};
constexpr Vec3 kBrushIn{-42.53f, 1.952f, 0.082f};
constexpr Vec3 kBrushInAngles{240.521f, 620.676f, -80.03699f};
constexpr Vec3 kBrushOut{-40.415f, 1.634035f, 0.08188438f};
constexpr Vec3 kCameraAtSecondLayer{-43.739f, 2.196f, 1.365999f};
constexpr Vec3 kCameraAtSecondLayerAngles{6.232f, -222.456f, -2.029f};
constexpr Vec3 kCpuTurnedAngles{-0.656f, -63.513f, 0.983f};
constexpr Vec3 kCpuTurned{-42.524f, 2.001f, 0.205f};
constexpr Vec3 kSecondBrushIn{-43.04729f, 1.757882f, 0.3760293f};
constexpr Vec3 kSecondBrushOut{-46.224f, 1.873f, 0.814f};

// A layer ends at this fill or less.
constexpr float kCleanFill = 0.1f;

SoundManager* sounds() {
  SoundManager* s = SoundManager::instance.get();
  return s && !s->isDestroyed() ? s : nullptr;
}

void stopLoop() {
  if (SoundManager* s = sounds()) s->StopLoop();
}

// Does nothing for an unset tool or one without the drag component. Unblocking leaves Particalon
// alone, so the effects stay off until the tool is used again.
void block(const Ref<GameObject>& tool, bool blocked) {
  if (!tool) return;
  SmoothDrag3DObject* drag = tool->getComponent<SmoothDrag3DObject>();
  if (!drag) return;
  drag->ClickBlock = blocked;
  // A drag held into the block freezes; its effects and the floor effect go off with it.
  if (blocked) drag->Particalon = false;
}

// Removes the tool's box collider only; the tool itself is still needed for the movement out of
// the scene. Disabling it first ends its contacts without depending on when the destruction takes
// effect.
void dropContact(const Ref<GameObject>& tool) {
  if (!tool) return;
  if (BoxCollider* contact = tool->getComponent<BoxCollider>()) {
    contact->setEnabled(false);
    GameObject::destroy(*contact);
  }
}

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

void CPULevel_Handler::awake() { Instance = std::static_pointer_cast<CPULevel_Handler>(sharedFromThis()); }

void CPULevel_Handler::onEnable() {
  setActive(DemoBar, false);
  setActive(Notuse, false);
  setActive(Use, false);
}

void CPULevel_Handler::PrintDebug() const { logInfo("Oka"); }

// Reads the image on the first child of Notuse, so the order of children in the scene matters. The
// fallback of 1 lies above kCleanFill and keeps a layer open.
float CPULevel_Handler::barFill() const {
  const GameObject* bar = Notuse.get();
  const Image* image = bar && bar->transform().childCount() > 0
                           ? bar->transform().child(0)->gameObject().getComponent<Image>()
                           : nullptr;
  // Without a bar nothing can end a layer.
  return image ? image->fillAmount() : 1.f;
}

// Entered when enough lumps are broken. Without an air gun there is no movement to wait for, and
// the level stays at this step after the error.
void CPULevel_Handler::Part1() {
  setActive(Notuse, true);
  stopLoop();
  block(BurishGun, false);
  GameObject* gun = AirGun.get();
  if (!gun) {
    logError(gameObject().name(), ": CPULevel_Handler has no air gun to send away");
    return;
  }
  const Ref<CPULevel_Handler> self(this);
  tweens().moveLocal(gun->transform(), kAirGunOut, 1.f).ease(Ease::Linear).onComplete([self] {
    CPULevel_Handler* level = self.get();
    if (!level) return;
    setActive(level->AirGun, false);
    GameObject* camera = level->VRCam.get();
    if (!camera) return;
    // The camera's arrival sets the layer going, so a missing camera ends the chain above. The
    // inner callback looks the level up again, since it runs about a second after the outer one.
    tweens().moveLocal(camera->transform(), kCameraAtFirstLayer, 1.f).ease(Ease::Linear).onComplete([self] {
      CPULevel_Handler* level = self.get();
      if (!level) return;
      if (GameObject* brush = level->BurishGun.get()) {
        tweens().moveLocal(brush->transform(), kBrushIn, 1.f).ease(Ease::Linear);
        tweens().rotateLocalTo(brush->transform(), kBrushInAngles, 1.f).ease(Ease::Linear);
      }
      // From here on update() watches the bar. The second brush is blocked so that only the first
      // one works on this layer.
      level->Part1Layer = true;
      block(level->BurishGun2, true);
      stopLoop();
    });
    tweens().rotateLocalTo(camera->transform(), kCameraAtFirstLayerAngles, 1.f).ease(Ease::Linear);
  });
}

// Both layers read the same bar. It has to be above 0.1 again by the time Part2Layer is set,
// otherwise the second layer ends as soon as it is tested.
void CPULevel_Handler::update() {
  if (Part1Layer && barFill() <= kCleanFill) endFirstLayer();
  if (Part2Layer && barFill() <= kCleanFill) endSecondLayer();
}

// Closes the first layer and sends its brush away, then the camera moves on and turnTheComputer()
// follows. A missing brush skips both movements and goes straight to the computer.
void CPULevel_Handler::endFirstLayer() {
  logInfo("Update if not use");
  SoundManager* s = sounds();
  AudioSource* loop = s ? s->loopSourc.get() : nullptr;
  // Switching the source's object off and clearing its clip leaves no brushing sound to resume
  // when the object is switched on again further down.
  if (loop) {
    loop->stop();
    loop->gameObject().setActive(false);
    loop->setClip(nullptr);
  }
  block(BurishGun2, false);
  block(BurishGun, true);
  // Cleared in the same call that found the bar low, so the next update() does not end this layer
  // a second time.
  Part1Layer = false;
  setActive(MainLayer, false);
  dropContact(BurishGun);
  stopLoop();
  setActive(MainLayer2, true);
  if (loop) loop->gameObject().setActive(true);
  GameObject* brush = BurishGun.get();
  if (!brush) {
    turnTheComputer();
    return;
  }
  const Ref<CPULevel_Handler> self(this);
  tweens().moveLocal(brush->transform(), kBrushOut, 1.f).ease(Ease::Linear).onComplete([self] {
    CPULevel_Handler* level = self.get();
    GameObject* camera = level ? level->VRCam.get() : nullptr;
    if (!camera) return;
    tweens().moveLocal(camera->transform(), kCameraAtSecondLayer, 1.f).ease(Ease::Linear).onComplete([self] {
      if (CPULevel_Handler* level = self.get()) level->turnTheComputer();
    });
    tweens().rotateLocalTo(camera->transform(), kCameraAtSecondLayerAngles, 1.f).ease(Ease::Linear);
  });
}

// Hides the first brush once it is out of view of the work, then turns and moves the computer
// together. Only the movement carries the callback, so the next step starts once. A missing
// computer goes straight on to the second brush.
void CPULevel_Handler::turnTheComputer() {
  setActive(BurishGun, false);
  GameObject* cpu = Cpu.get();
  if (!cpu) {
    bringInTheSecondBrush();
    return;
  }
  tweens().rotateLocalTo(cpu->transform(), kCpuTurnedAngles, 1.f).ease(Ease::Linear);
  const Ref<CPULevel_Handler> self(this);
  tweens().moveLocal(cpu->transform(), kCpuTurned, 1.f).ease(Ease::Linear).onComplete([self] {
    if (CPULevel_Handler* level = self.get()) level->bringInTheSecondBrush();
  });
}

void CPULevel_Handler::bringInTheSecondBrush() {
  if (GameObject* brush = BurishGun2.get())
    tweens().moveLocal(brush->transform(), kSecondBrushIn, 1.f).ease(Ease::Linear);
  // Set at once, without waiting for the brush's one-second movement, and also when there is no
  // second brush.
  Part2Layer = true;
  logInfo(" Part2Layer = true;");
}

// Clears its flag first, as the first layer does, so the brush's way out is started once. Without
// a brush the level finishes immediately.
void CPULevel_Handler::endSecondLayer() {
  logInfo(" Notuse.transform.GetChild(0) befoe Part2Layer = false; ");
  Part2Layer = false;
  setActive(MainLayer2, false);
  dropContact(BurishGun2);
  GameObject* brush = BurishGun2.get();
  if (!brush) {
    finish();
    return;
  }
  const Ref<CPULevel_Handler> self(this);
  tweens().moveLocal(brush->transform(), kSecondBrushOut, 1.f).ease(Ease::Linear).onComplete([self] {
    if (CPULevel_Handler* level = self.get()) level->finish();
  });
}

// Blocks both brushes before reporting completion, so neither can be dragged or show its effects
// behind the result.
void CPULevel_Handler::finish() {
  block(BurishGun2, true);
  block(BurishGun, true);
  stopLoop();
  logInfo("levelComplete");
  if (GamePlayHandler* g = GamePlayHandler::Instance.get(); g && !g->isDestroyed())
    g->ShowLevelComplete();
  else
    logWarning(gameObject().name(), ": no gameplay controller to tell the level is complete");
}

// Breaks a lump: its collider and mesh go, its first child appears in their place, and the sound
// plays. This happens even when no level is there to count it.
void DestroyObjectsss::onTriggerEnter(Collider& other) {
  GameObject& lump = other.gameObject();
  // Lumps are recognised by this object name alone; anything else entering the trigger is ignored.
  if (lump.name() != "1") return;
  if (BoxCollider* box = lump.getComponent<BoxCollider>()) {
    box->setEnabled(false);
    GameObject::destroy(*box);
  }
  if (MeshRenderer* look = lump.getComponent<MeshRenderer>()) look->setEnabled(false);
  if (lump.transform().childCount() > 0) lump.transform().child(0)->gameObject().setActive(true);
  if (SoundManager* s = sounds()) s->PlayEffect(s->StoneBroken);
  CPULevel_Handler* level = CPULevel_Handler::Instance.get();
  if (!level || level->isDestroyed()) {
    logWarning(gameObject().name(), ": no computer level to count the broken lump");
    return;
  }
  ++level->Counter;
  // Equality starts Part1() on one count only: with CompleteValue 5 the fifth lump starts it, and
  // a sixth makes the counter 6 and starts nothing.
  if (level->Counter == level->CompleteValue) level->Part1();
}

}  // namespace spruce
