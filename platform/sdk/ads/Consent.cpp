/*
 * Answers consent requests from the runtime's configuration: an update works out whether consent
 * is required, a load hands out a form, and showing it stores the player's answer. The decision
 * lives in the consent store, while updated and formAvailable are runtime state that an update has
 * to set. So a successful update comes before load, and load before show. Outcomes, errors
 * included, are posted to the runtime instead of being called back directly.
 */
#include "platform/sdk/ads/Consent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce::ads {

namespace {

namespace formErrorCode {
constexpr int internal = 1;
constexpr int network = 2;
constexpr int invalidOperation = 3;
constexpr int timeout = 4;
}  // namespace formErrorCode

const char* geographyName(DebugGeography g) {
  switch (g) {
    case DebugGeography::Disabled: return "disabled";
    case DebugGeography::EEA: return "eea";
    case DebugGeography::NotEEA: return "notEea";
  }
  return "?";
}

void answer(std::function<void(std::optional<FormError>)> callback, std::optional<FormError> error) {
  AdsRuntime::current().post([callback = std::move(callback), error = std::move(error)] { callback(error); });
}

FormError error(int code, std::string message) { return {code, std::move(message)}; }

}  // namespace

std::string FormError::toString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

void ConsentInformation::update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated) {
  Trace::call("consent", "update",
              {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent},
               {"debugGeography", geographyName(parameters.debugSettings.debugGeography)},
               {"testDeviceHashedIds", parameters.debugSettings.testDeviceHashedIds}});
  AdsRuntime& rt = AdsRuntime::current();
  // The configuration is read again inside the callback, so the outcome follows what it says after
  // the latency.
  rt.schedule(rt.config().consent.latency, [parameters, onUpdated = std::move(onUpdated)] {
    AdsRuntime& rt = AdsRuntime::current();
    const ConsentBehaviour& c = rt.config().consent;
    // Both error paths return before anything is saved, so an earlier decision and form
    // availability survive a failed update.
    if (!c.updateError.empty()) return answer(onUpdated, error(formErrorCode::internal, c.updateError));
    if (!rt.reachable())
      return answer(onUpdated, error(formErrorCode::network, "Network error: the consent service cannot be reached."));
    Region region = c.region;
    const auto& debug = parameters.debugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    // The debug geography replaces the configured region only when this device's hashed id is
    // listed: EEA gives EEA, and NotEEA gives Other.
    if (debug.debugGeography != DebugGeography::Disabled &&
        std::find(ids.begin(), ids.end(), c.deviceHashedId) != ids.end())
      region = debug.debugGeography == DebugGeography::EEA ? Region::EEA : Region::Other;
    const bool required = region == Region::EEA && !parameters.tagForUnderAgeOfConsent;
    ConsentRecord record = rt.consentStore().record();
    // Only an Obtained record survives, and only while consent is required. A player who accepted
    // and then updates outside the EEA is stored as NotRequired; an update back in the EEA makes
    // the status Required, and the form is due again.
    if (!required)
      record = {ConsentStatus::NotRequired, false};
    else if (record.status != ConsentStatus::Obtained)
      record = {ConsentStatus::Required, false};
    rt.consentStore().save(record);
    rt.consent().updated = true;
    rt.consent().formAvailable = required && c.formAvailable;
    answer(onUpdated, std::nullopt);
  });
}

ConsentStatus ConsentInformation::consentStatus() {
  Trace::call("consent", "consentStatus");
  return AdsRuntime::current().consentStore().record().status;
}

bool ConsentInformation::isConsentFormAvailable() {
  Trace::call("consent", "isConsentFormAvailable");
  return AdsRuntime::current().consent().formAvailable;
}

// Unknown and Required both refuse, and so does Obtained with a decline. An acceptance stored by
// an earlier run allows ads before any update.
bool ConsentInformation::canRequestAds() {
  Trace::call("consent", "canRequestAds");
  const ConsentRecord& r = AdsRuntime::current().consentStore().record();
  return r.status == ConsentStatus::NotRequired || (r.status == ConsentStatus::Obtained && r.accepted);
}

// The update state goes too, so no form can load until another update succeeds.
void ConsentInformation::reset() {
  Trace::call("consent", "reset");
  AdsRuntime& rt = AdsRuntime::current();
  rt.consentStore().clear();
  rt.consent() = {};
}

void ConsentForm::load(LoadCallback onLoaded) {
  Trace::call("consent", "loadForm");
  AdsRuntime& rt = AdsRuntime::current();
  rt.schedule(rt.config().consent.latency, [onLoaded = std::move(onLoaded)] {
    AdsRuntime& rt = AdsRuntime::current();
    const auto fail = [&](FormError e) { rt.post([onLoaded, e] { onLoaded(nullptr, e); }); };
    // Checked after the latency, so an update that completes in the meantime still counts.
    if (!rt.consent().updated)
      return fail(error(formErrorCode::invalidOperation, "Consent information has not been updated."));
    if (!rt.consent().formAvailable)
      return fail(error(formErrorCode::invalidOperation, "No consent form is available."));
    if (!rt.config().consent.formLoadError.empty())
      return fail(error(formErrorCode::timeout, rt.config().consent.formLoadError));
    rt.post([onLoaded] { onLoaded(std::make_shared<ConsentForm>(), std::nullopt); });
  });
}

void ConsentForm::show(std::function<void(std::optional<FormError>)> onDismissed) {
  Trace::call("consent", "showForm");
  AdsRuntime& rt = AdsRuntime::current();
  const std::string& showError = rt.config().consent.formShowError;
  if (shown_)
    return answer(onDismissed, error(formErrorCode::invalidOperation, "The consent form has already been shown."));
  if (rt.overlay().consentForm())
    return answer(onDismissed, error(formErrorCode::invalidOperation, "A consent form is already showing."));
  if (!showError.empty()) return answer(onDismissed, error(formErrorCode::internal, showError));
  // Set only after the refusals, so a form turned away because another is showing can be tried
  // again.
  shown_ = true;
  // The closure does not hold the form, so it works even if the game drops its handle meanwhile. A
  // decline is stored as Obtained with accepted false and is reported without an error.
  rt.presentConsentForm([onDismissed = std::move(onDismissed)](bool accepted) {
    AdsRuntime::current().consentStore().save({ConsentStatus::Obtained, accepted});
    answer(onDismissed, std::nullopt);
  });
}

}  // namespace spruce::ads
