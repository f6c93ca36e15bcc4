#pragma once
// The consent package's scene component: the one place the game asks whether
// ads may be requested and has consent gathered (an information update, then
// the form when consent is required).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/ads/Consent.h"

namespace spruce::ads {

class ConsentController : public Behaviour {
 public:
  // What gathering sends to the consent service; set in the scene.
  ConsentRequestParameters request;

  bool canRequestAds() const;
  // Completes with the error text of the step that failed, or with none. The
  // completion does not depend on this component outliving its scene.
  void gatherConsent(std::function<void(std::optional<std::string> error)> onComplete);
};

}  // namespace spruce::ads
