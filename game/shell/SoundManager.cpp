/*
 * Routes effects to one audio source and loops to three more, and does nothing for a channel whose
 * reference is empty. The loop methods share two helpers and differ in the channel they pass, so a
 * loop must be stopped through the method that matches the one that started it. The two shared
 * instances follow opposite rules: the newest sound manager takes over, while a living
 * background-music object stays and later ones are destroyed.
 */
#include "game/shell/SoundManager.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace spruce {

std::shared_ptr<SoundManager> SoundManager::instance;
std::shared_ptr<BgSoundController> BgSoundController::instance;

namespace {

const char* clipName(const Clip& clip) { return clip ? clip->name().c_str() : "null"; }

// Whether the clip repeats depends on the channel's own loop setting, which is not touched here.
// For a clip the channel already holds, setClip() changes nothing and play() restarts it from the
// beginning.
void playLoopOn(const Ref<AudioSource>& channel, const Clip& clip) {
  if (AudioSource* s = channel.get()) {
    s->setClip(clip);
    s->play();
  }
}

void stopLoopOn(const Ref<AudioSource>& channel) {
  if (AudioSource* s = channel.get()) {
    s->stop();
    // Without a clip the source has nothing to start again when it is next enabled.
    s->setClip(nullptr);
  }
}

}  // namespace

void SoundManager::awake() { instance = std::static_pointer_cast<SoundManager>(sharedFromThis()); }

void SoundManager::PlayEffect(const Clip& clip) {
  logError("palying effect", clipName(clip));
  // A null clip is dropped here, before the source would log a warning about it.
  if (AudioSource* s = effectSource.get(); s && clip) s->playOneShot(clip);
}

void SoundManager::PlayLoop(const Clip& clip) {
  logError("palying Loop", clipName(clip));
  playLoopOn(loopSourc, clip);
}

void SoundManager::PlayLoop2(const Clip& clip) { playLoopOn(loopSource1, clip); }
void SoundManager::PlayLoop3(const Clip& clip) { playLoopOn(loopSource2, clip); }
void SoundManager::StopLoop() { stopLoopOn(loopSourc); }
void SoundManager::StopLoop2() { stopLoopOn(loopSource1); }
void SoundManager::StopLoop3() { stopLoopOn(loopSource2); }

// Looks at the first loop channel only and compares clips by pointer, so another clip with the
// same name does not match.
bool SoundManager::IsLoopPlaying(const Clip& clip) const {
  const AudioSource* s = loopSourc.get();
  return s && s->isPlaying() && s->clip() == clip;
}

void SoundManager::PlayCherUp() {
  // With no clips, size() - 1 below would wrap round to a huge index.
  if (arrayOfCheerUps.empty()) return;
  static std::mt19937 rng(0xc4e3);  // fixed seed: headless runs stay repeatable
  // Both bounds are included: 3 clips give 0 to 2.
  std::uniform_int_distribution<std::size_t> pick(0, arrayOfCheerUps.size() - 1);
  if (AudioSource* s = effectSource.get()) s->playOneShot(arrayOfCheerUps[pick(rng)]);
}

const std::vector<SoundManager::ClipField>& SoundManager::clipFields() {
  static const std::vector<ClipField> fields = {
      {"buttonClick", &SoundManager::buttonClick},
      {"NormalClick", &SoundManager::NormalClick},
      {"PlayBtn", &SoundManager::PlayBtn},
      {"WaterThrow", &SoundManager::WaterThrow},
      {"FoamThrow", &SoundManager::FoamThrow},
      {"DoorOpen", &SoundManager::DoorOpen},
      {"DoorClose", &SoundManager::DoorClose},
      {"LevelCmplete", &SoundManager::LevelCmplete},
      {"levelselect", &SoundManager::levelselect},
      {"Itempickup", &SoundManager::Itempickup},
      {"WashingMachineToBasket", &SoundManager::WashingMachineToBasket},
      {"BasketToWashingMachine", &SoundManager::BasketToWashingMachine},
      {"SlimeApplying", &SoundManager::SlimeApplying},
      {"SlimeRemoving", &SoundManager::SlimeRemoving},
      {"KeyboardKeysPullingOut", &SoundManager::KeyboardKeysPullingOut},
      {"KeyboardKeysFixingBack", &SoundManager::KeyboardKeysFixingBack},
      {"StickerUnpasting", &SoundManager::StickerUnpasting},
      {"ItempickupL5", &SoundManager::ItempickupL5},
      {"Cleaning", &SoundManager::Cleaning},
      {"WashingMachineOperating", &SoundManager::WashingMachineOperating},
      {"CleaningWithToothBrush", &SoundManager::CleaningWithToothBrush},
      {"CleaningWithSpray", &SoundManager::CleaningWithSpray},
      {"CleaningWithViper", &SoundManager::CleaningWithViper},
      {"TabletCarbonCleaningSFX", &SoundManager::TabletCarbonCleaningSFX},
      {"ToiletBrush", &SoundManager::ToiletBrush},
      {"ChemicalCleaningSFX", &SoundManager::ChemicalCleaningSFX},
      {"AirBlowerSFX", &SoundManager::AirBlowerSFX},
      {"StoneBroken", &SoundManager::StoneBroken},
      {"Vacume", &SoundManager::Vacume},
      {"SinkSound", &SoundManager::SinkSound},
      {"WaterDropps", &SoundManager::WaterDropps},
      {"Waterbubbles", &SoundManager::Waterbubbles},
      {"Wiper", &SoundManager::Wiper},
  };
  return fields;
}

void BgSoundController::awake() {
  // A duplicate must leave before it is made persistent; a destroyed instance does not count and
  // is replaced.
  if (instance && instance.get() != this && !instance->isDestroyed()) {
    GameObject::destroy(gameObject());
    return;
  }
  instance = std::static_pointer_cast<BgSoundController>(sharedFromThis());
  Engine::current().markPersistent(gameObject());
}

}  // namespace spruce
