#pragma once
// The main menu's controller. Before its first frame it sets up what every
// later scene relies on (time scale 1, screen kept awake, single touch), asks
// for the right banner, wires the menu's buttons and, until the menu has once
// stayed up for 7 real seconds, runs the timer that marks the first run.
// The back key opens the exit popup; Play goes to level selection through the
// loading screen.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace spruce {

class _1MainMenu : public Behaviour {
 public:
  Ref<Button> PlayBtn;
  Ref<GameObject> PrivacyPopup;
  Ref<Button> PolicyBtn;
  Ref<Button> PolicyOkBtn;
  Ref<Button> RateNow;
  // The application's store package name.
  std::string SelmarPackage;
  inline static std::string SelmarPackageLoc;
  Ref<GameObject> ExitPopup;
  Ref<Button> YesBtn;
  Ref<Button> NoBtn;
  // While set the back key does nothing; the consent notice clears it.
  inline static bool isPolicy = false;
  Ref<GameObject> Splash;

  void PlayBtnPress();
  void PolicyBtnPress();
  void PolicyOkBtnPress();
  void RateUsNow();
  void YesBtnPress();
  void NoBtnPress();
  void VisitWebsite();
  void VisitWebsitePolicy();

  // Writes "Splash" once the menu has stayed up for 7 real seconds.
  Routine DealForSplash();
  // Goes to level selection 0.6 s after Play.
  Routine forLoadingScene();

 protected:
  void start() override;
  void update() override;
};

}  // namespace spruce
