/*
 * Keeps one string per ad switch, sets them all to on at start, and replaces them with remote
 * values when these arrive. update brings the analytics service up when there is a network, while
 * a routine asks it for a refresh until onRemoteConfigUpdated is called; kSwitches ties each
 * remote key to its field for both the defaults and the update.
 */
#include "game/analytics/TessikConnection.h"

#include "platform/core/Engine.h"
#include "platform/sdk/analytics/Analytics.h"

namespace spruce {

namespace {

struct RemoteSwitch {
  const char* key;
  std::string TessikConnection::*field;
};

// In the order the remote values are read.
constexpr RemoteSwitch kSwitches[] = {
    {"bannerRightDisplay", &TessikConnection::BannerHandlerRight},
    {"bannerLeftDisplay", &TessikConnection::BannerHandlerLeft},
    {"customBannerDisplay", &TessikConnection::CustomBannerHandler},
    {"interstitialDisplay", &TessikConnection::InterstitialHandler},
    {"openAppDisplay", &TessikConnection::OpenAppHandler},
};

// Compared exactly, so "True" or "1" turns a switch off.
constexpr const char* kOn = "true";

}  // namespace

bool TessikConnection::returnBannerRightState() const { return BannerHandlerRight == kOn; }
bool TessikConnection::returnBannerLeftState() const { return BannerHandlerLeft == kOn; }
bool TessikConnection::returnCustomBannerState() const { return CustomBannerHandler == kOn; }
bool TessikConnection::returnInterstitial() const { return InterstitialHandler == kOn; }
bool TessikConnection::returnOpenApp() const { return OpenAppHandler == kOn; }

void TessikConnection::awake() {
  Engine::current().markPersistent(gameObject());
  if (instance && !instance->isDestroyed()) {
    GameObject::destroy(gameObject());
    return;
  }
  instance = std::static_pointer_cast<TessikConnection>(sharedFromThis());
}

void TessikConnection::start() {
  // Values set on the object in the scene do not count: only the remote ones do.
  for (const RemoteSwitch& s : kSwitches) this->*s.field = kOn;
  startRoutine(EstablishRemoteConnection());
}

void TessikConnection::update() {
  Analytics& sdk = Analytics::current();
  if (!sdk.isInitialized() && sdk.device().reachability() != NetworkReachability::NotReachable) sdk.initialize();
}

// First asks after 2 seconds; without an answer it waits 15 more and starts itself afresh, so
// attempts come about 17 seconds apart.
Routine TessikConnection::EstablishRemoteConnection() {
  co_await waitSeconds(2);
  Analytics& sdk = Analytics::current();
  if (sdk.isInitialized()) {
    // The service may answer after this behaviour is gone.
    sdk.refresh([self = Ref<TessikConnection>(this)] {
      if (self) self->onRemoteConfigUpdated();
    });
  }
  if (connectionBuild) co_return;
  co_await waitSeconds(15);
  startRoutine(EstablishRemoteConnection());
}

void TessikConnection::onRemoteConfigUpdated() {
  connectionBuild = true;
  const Analytics& sdk = Analytics::current();
  // kOn is passed as the fallback, so a key without a remote value leaves its format on.
  for (const RemoteSwitch& s : kSwitches) this->*s.field = sdk.getString(s.key, kOn);
  // Ends a retry that is still waiting out its 15 seconds.
  stopAllRoutines();
}

}  // namespace spruce
