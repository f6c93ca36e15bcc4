#include "platform/services/DesktopServices.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace spruce {

namespace {

// Starts `opener url` directly (no shell, so the link's characters stay literal) with
// a clean signal state and none of the game's file descriptors. Returns 0 or an errno.
int spawnOpener(const std::string& opener, const std::string& url, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int error = posix_spawnp(&pid, opener.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// The opener may run as long as the browser it starts; a thread waits for it so it
// never lingers as a zombie, and waits for that one child only.
void reapWhenDone(pid_t pid) {
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

NetworkReachability reachabilityOf(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    bool up = (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    bool addressed = i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    if (up && addressed) return NetworkReachability::LocalNetwork;
  }
  return NetworkReachability::NotReachable;
}

DesktopServices::DesktopServices(Settings settings)
    : settings_(std::move(settings)), uuids_(settings_.uuidSeed) {}

DesktopServices::~DesktopServices() {
  if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic_);
}

void DesktopServices::setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

void DesktopServices::quit() {
  assert(quitHandler_ && "the app installs a quit handler before the game can quit");
  if (quitHandler_) quitHandler_();
}

bool DesktopServices::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logWarning("refusing to open \"", url, "\": only http://, https:// and market:// links are opened");
    return false;
  }
  logInfo("opening ", url);
  pid_t pid = 0;
  int error = spawnOpener(settings_.opener, url, pid);
  if (error == ENOENT) {
    logWarning("cannot open ", url, ": the opener \"", settings_.opener, "\" was not found");
    return false;
  }
  if (error != 0) {
    logWarning("cannot open ", url, ": starting \"", settings_.opener, "\" failed: ", std::strerror(error));
    return false;
  }
  try {
    reapWhenDone(pid);
  } catch (const std::system_error& e) {
    logWarning("the opener for ", url, " will linger until the game exits: ", e.what());
  }
  return true;
}

NetworkReachability DesktopServices::reachability() const {
  if (settings_.offline) return NetworkReachability::NotReachable;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  NetworkReachability result = reachabilityOf(interfaces);
  freeifaddrs(interfaces);
  return result;
}

void DesktopServices::vibrate() {
  logInfo("vibrate");
  // SDL belongs to the app: without its haptic subsystem there is nothing to rumble.
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) return;
  if (!haptic_) {
    if (SDL_NumHaptics() < 1) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
    if (!haptic_) return;
  }
  SDL_HapticRumblePlay(haptic_, 0.5f, 200);
}

void DesktopServices::setScreenNeverSleeps(bool neverSleeps) {
  screenNeverSleeps_ = neverSleeps;
  // Without video there is no screen saver to hold off yet; the app applies the flag
  // when it opens the window.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (neverSleeps)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool DesktopServices::screenNeverSleeps() const { return screenNeverSleeps_; }

void DesktopServices::setMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

bool DesktopServices::multiTouchEnabled() const { return multiTouchEnabled_; }

bool DesktopServices::isEditor() const { return settings_.editor; }

std::string DesktopServices::newUuid() { return uuids_.next(); }

}  // namespace spruce
