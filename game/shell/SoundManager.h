#pragma once
// The scene's sound-effect player: one effect channel for one-shots that may
// overlap and three loop channels, with every effect clip the game uses. The
// one whose object woke last is the shared instance. BgSoundController holds
// the background music for the whole run.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

using Clip = std::shared_ptr<AudioClip>;

class SoundManager : public Behaviour {
 public:
  static std::shared_ptr<SoundManager> instance;

  Ref<AudioSource> effectSource;
  Ref<AudioSource> loopSourc;
  Ref<AudioSource> loopSource1;
  Ref<AudioSource> loopSource2;
  std::vector<Clip> CharactertalkSound;
  Clip buttonClick, NormalClick, PlayBtn, WaterThrow, FoamThrow, DoorOpen, DoorClose, LevelCmplete, levelselect,
      Itempickup, WashingMachineToBasket, BasketToWashingMachine, SlimeApplying, SlimeRemoving,
      KeyboardKeysPullingOut, KeyboardKeysFixingBack, StickerUnpasting, ItempickupL5, Cleaning,
      WashingMachineOperating, CleaningWithToothBrush, CleaningWithSpray, CleaningWithViper, TabletCarbonCleaningSFX,
      ToiletBrush, ChemicalCleaningSFX, AirBlowerSFX, StoneBroken, Vacume, SinkSound, WaterDropps, Waterbubbles,
      Wiper;
  std::vector<Clip> arrayOfCheerUps;
  std::vector<Ref<AudioSource>> ForGitarMusic;

  void PlayEffect(const Clip& clip);
  void PlayLoop(const Clip& clip);
  void PlayLoop2(const Clip& clip);
  void PlayLoop3(const Clip& clip);
  void StopLoop();
  void StopLoop2();
  void StopLoop3();
  bool IsLoopPlaying(const Clip& clip) const;
  void PlayCherUp();

  // Every clip field with its name, in declaration order, for the scene
  // builder that fills them.
  struct ClipField {
    const char* name;
    Clip SoundManager::*field;
  };
  static const std::vector<ClipField>& clipFields();

 protected:
  void awake() override;
};

class BgSoundController : public Behaviour {
 public:
  static std::shared_ptr<BgSoundController> instance;
  static BgSoundController* Instance() { return instance.get(); }

 protected:
  void awake() override;
};

}  // namespace spruce
