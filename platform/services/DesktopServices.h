#pragma once
// AppServices on a desktop: links go to the system's opener program, the network
// counts as reachable while a non-loopback interface is up, and vibration reaches a
// game controller through SDL's haptics when the app has started them.
#include <SDL_haptic.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/AppServices.h"
#include "platform/services/UuidGenerator.h"

struct ifaddrs;

namespace spruce {

// LocalNetwork when some interface in the list is up, is not loopback and has an
// IPv4 or IPv6 address; NotReachable otherwise. Never CarrierData: a desktop cannot
// tell a metered link from any other.
NetworkReachability reachabilityOf(const ifaddrs* interfaces);

class DesktopServices : public AppServices {
 public:
  struct Settings {
    bool offline = false;               // report no network whatever the interfaces say
    bool editor = false;                // running inside the level editor
    std::optional<uint64_t> uuidSeed;   // fixed UUID sequence, for headless runs
    std::string opener = "xdg-open";    // program that opens links, looked up on PATH
  };

  explicit DesktopServices(Settings settings);
  ~DesktopServices() override;
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // The app's way of stopping its main loop; must be set before quit() is called.
  void setQuitHandler(std::function<void()> handler);

  void quit() override;
  bool openUrl(const std::string& url) override;
  NetworkReachability reachability() const override;
  void vibrate() override;
  void setScreenNeverSleeps(bool neverSleeps) override;
  bool screenNeverSleeps() const override;
  void setMultiTouchEnabled(bool enabled) override;
  bool multiTouchEnabled() const override;
  bool isEditor() const override;
  std::string newUuid() override;

 private:
  Settings settings_;
  std::function<void()> quitHandler_;
  UuidGenerator uuids_;
  bool screenNeverSleeps_ = false;
  bool multiTouchEnabled_ = true;
  // Kept open: closing the device would cut the rumble short.
  SDL_Haptic* haptic_ = nullptr;
};

}  // namespace spruce
