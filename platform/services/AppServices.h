#pragma once
// What the game asks of the device it runs on: quitting, opening links, network
// state, vibration, screen and touch settings, and fresh identifiers. The desktop
// build uses DesktopServices; tests use RecordingServices.
#include <string>

namespace spruce {

enum class NetworkReachability { NotReachable, CarrierData, LocalNetwork };

const char* reachabilityName(NetworkReachability reachability);

// True for the links the game may hand to the system: http://, https:// and
// market:// (scheme in any case) with something after the "//", and no control
// characters. Everything else (file:, javascript:, relative paths) is refused.
bool isOpenableUrl(const std::string& url);

class AppServices {
 public:
  virtual ~AppServices() = default;

  virtual void quit() = 0;
  // Hands the link to the system without waiting; false when it was refused or
  // could not be handed over (both logged).
  virtual bool openUrl(const std::string& url) = 0;
  virtual NetworkReachability reachability() const = 0;
  virtual void vibrate() = 0;
  virtual void setScreenNeverSleeps(bool neverSleeps) = 0;
  virtual bool screenNeverSleeps() const = 0;
  virtual void setMultiTouchEnabled(bool enabled) = 0;
  virtual bool multiTouchEnabled() const = 0;
  virtual bool isEditor() const = 0;
  // A random version-4 UUID, lowercase, 8-4-4-4-12.
  virtual std::string newUuid() = 0;
};

}  // namespace spruce
