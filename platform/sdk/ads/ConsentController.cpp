/*
 * Chains a consent update, a form load and a form show into one call, stopping at the first step
 * that fails or leaves nothing to ask.
 */
#include "platform/sdk/ads/ConsentController.h"

#include "platform/core/Trace.h"

namespace spruce::ads {

bool ConsentController::canRequestAds() const { return ConsentInformation::canRequestAds(); }

void ConsentController::gatherConsent(std::function<void(std::optional<std::string> error)> onComplete) {
  Trace::call("consent", "gather");
  ConsentInformation::update(request, [onComplete = std::move(onComplete)](std::optional<FormError> error) {
    if (error) return onComplete(error->message);
    // Required without an available form also completes without an error, yet canRequestAds()
    // stays false.
    if (ConsentInformation::consentStatus() != ConsentStatus::Required || !ConsentInformation::isConsentFormAvailable())
      return onComplete(std::nullopt);
    ConsentForm::load([onComplete](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
      if (error) return onComplete(error->message);
      form->show([onComplete](std::optional<FormError> error) {
        // A decline arrives here without an error, so callers must ask canRequestAds() for the
        // outcome.
        onComplete(error ? std::optional<std::string>(error->message) : std::nullopt);
      });
    });
  });
}

}  // namespace spruce::ads
