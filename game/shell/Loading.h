#pragma once
// The scene router and the loading screen. LoadingScene records where to go
// and loads the "Loading" scene. The screen there fills its bar, counts its
// label up to "100%", asks for the banners and, on every second pass, shows
// the "ad is coming" notice and asks for an interstitial; then it loads the
// recorded scene, as soon as its bar is full or its timed sequence ends.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace spruce {

class Loading : public Behaviour {
 public:
  int counter = 0;
  // Passes since the last ad pass (or the last Play press); the second runs the ad sequence.
  inline static float Iscounter = 0.f;
  inline static int SceneToLoad = 0;
  inline static bool LoadingAd = false;
  inline static bool AdsDisplayed = false;
  inline static int CounterforDisplayAds = 0;
  bool isLoading = false;
  Ref<Image> Bar;
  Ref<GameObject> Adiscoming;
  inline static bool Icheckbool = false;
  Ref<Text> counterText;
  // Seconds the label takes to count from 0 to 100.
  float counterDuration = 3.f;
  inline static std::string Loc;

  // Goes to `sceneNumber` through the loading screen; the load happens at the end of this frame.
  static void LoadingScene(int sceneNumber);

  // The ad pass: notice, interstitial, then leave after 6.2 real seconds.
  Routine DealyforAd();
  // The plain pass: leave after 7 real seconds.
  Routine DealyforElseCase();
  Routine StartCounter();
  void LoadNextScene();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace spruce
