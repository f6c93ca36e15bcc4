#pragma once
// Starts the analytics service and reads the remote switches that turn ad
// formats off without a new release. Every switch is on until the remote values
// arrive, and stays on if they never do. Lives for the whole run; a later copy
// destroys itself.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace spruce {

class TessikConnection : public Behaviour {
 public:
  inline static std::shared_ptr<TessikConnection> instance;

  // A format is on exactly when its switch reads "true".
  std::string BannerHandlerRight = "true";
  std::string BannerHandlerLeft = "true";
  std::string CustomBannerHandler = "true";
  std::string InterstitialHandler = "true";
  std::string OpenAppHandler = "true";
  // Set once the remote values have been read.
  bool connectionBuild = false;

  bool returnBannerRightState() const;
  bool returnBannerLeftState() const;
  bool returnCustomBannerState() const;
  bool returnInterstitial() const;
  bool returnOpenApp() const;

  // Asks for the remote values 2 s from now, and every 17 s after that until they arrive.
  Routine EstablishRemoteConnection();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void onRemoteConfigUpdated();
};

}  // namespace spruce
