#pragma once
// Asks the consent service, when its scene starts, whether this player must be
// asked for consent, and shows the service's form for as long as it says so.
#include <memory>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/sdk/ads/Consent.h"

namespace spruce {

class GDPRScript : public Behaviour {
 public:
  std::shared_ptr<ads::ConsentForm> _consentForm;

  void OnConsentInfoUpdated(std::optional<ads::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error);
  void OnShowForm(std::optional<ads::FormError> error);

 protected:
  void start() override;
};

}  // namespace spruce
