#pragma once
// The consent service that comes with the primary network: it learns whether
// this player must be asked for consent, keeps the answer (consent.json), and
// shows its consent form over the game, with accept and decline buttons.
// Callbacks reach the game through the engine's main-thread queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/ConsentStore.h"

namespace spruce::ads {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  // Applies only on devices whose hashed identifier is listed.
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  // Players under the age of consent get no form, and ads limited by the network.
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
  std::string toString() const;
};

class ConsentInformation {
 public:
  // Learns the consent status for this player; completes with an error or none.
  static void update(const ConsentRequestParameters& parameters,
                     std::function<void(std::optional<FormError>)> onUpdated);
  // What the last update (this run or, before one, an earlier run) found.
  static ConsentStatus consentStatus();
  static bool isConsentFormAvailable();
  // Consent is not required here, or the player accepted.
  static bool canRequestAds();
  // Forgets the stored decision, as a fresh install would.
  static void reset();
};

class ConsentForm {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
  static void load(LoadCallback onLoaded);
  // Shows the form until the player answers; the answer is stored, then the
  // callback runs. A form shows once.
  void show(std::function<void(std::optional<FormError>)> onDismissed);

 private:
  bool shown_ = false;
};

}  // namespace spruce::ads
