/*
 * Runs the consent flow as a chain of SDK callbacks: update the consent information, load a form
 * if one is available, show it if consent is required, then load again. An error at any step is
 * logged and ends the chain there. Each callback holds a Ref, so the chain also stops once the
 * component is gone.
 */
#include "game/ads/GDPRScript.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace spruce {

namespace {
// The developers' test phone, so the form can be tried from outside the European Economic Area.
constexpr const char* kTestDeviceHashedId = "5e48d3f017642691eba15905cfc4f423";
}  // namespace

void GDPRScript::start() {
  ads::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugSettings.debugGeography = ads::DebugGeography::EEA;
  request.debugSettings.testDeviceHashedIds = {kTestDeviceHashedId};
  ads::ConsentInformation::update(request, [self = Ref<GDPRScript>(this)](std::optional<ads::FormError> error) {
    if (self) self->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
  if (error) {
    logError(error->message);
    return;
  }
  if (ads::ConsentInformation::isConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  ads::ConsentForm::load(
      [self = Ref<GDPRScript>(this)](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), std::move(error));
      });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
  if (error) {
    logError(error->message);
    return;
  }
  // The form is kept even when consent is not required and it is not shown.
  _consentForm = std::move(form);
  if (ads::ConsentInformation::consentStatus() == ads::ConsentStatus::Required)
    _consentForm->show([self = Ref<GDPRScript>(this)](std::optional<ads::FormError> error) {
      if (self) self->OnShowForm(std::move(error));
    });
}

void GDPRScript::OnShowForm(std::optional<ads::FormError> error) {
  if (error) {
    logError(error->message);
    return;
  }
  // The next form replaces the one just shown. It appears only if the status is still Required;
  // otherwise OnLoadConsentForm just stores it and the cycle ends.
  LoadConsentForm();
}

}  // namespace spruce
