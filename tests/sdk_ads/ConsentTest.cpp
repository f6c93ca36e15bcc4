/*
 * Tests the consent flow: finding out whether consent is needed, loading and showing a form,
 * storing the answer, and the controller that runs these steps in one call. Each step answers
 * through a callback in a later frame, so the fixture's helpers start a step, run frames until the
 * callback has fired and hand back its result. The order matters: a form loads only after an
 * update, and it can be shown once. The decision is kept in consent.json in a scratch directory,
 * and opening the runtime again on that directory stands for the next run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sdk/ads/Consent.h"
#include "platform/sdk/ads/ConsentController.h"
#include "sdk_ads/AdsFixture.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

using namespace spruce::ads;

class ConsentTest : public AdsTest {
 protected:
  ConsentTest() {
    // An empty directory per test means that no decision stored by another test is found.
    runtime().open({dir.path(), ""});
    // With None no simulated player answers, so a form stays up until the test taps it. Tests that
    // want an automatic answer set one themselves.
    config().consent.answer = ConsentAnswer::None;
  }

  // Runs an information update to its answer; the error, if any.
  std::optional<FormError> update(const ConsentRequestParameters& parameters = {}) {
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error. A single level could not tell success from no answer yet.
    std::optional<std::optional<FormError>> result;
    ConsentInformation::update(parameters, [&](std::optional<FormError> e) { result = e; });
    framesUntil([&] { return result.has_value(); });
    EXPECT_TRUE(result.has_value()) << "the update never answered";
    // An update that never answered also returns no error here, but the check above has already
    // failed the test by then.
    return result.value_or(std::nullopt);
  }

  std::shared_ptr<ConsentForm> loadForm(std::optional<FormError>* error = nullptr) {
    // Kept apart from form because a failed load answers too, with a null form; waiting for form
    // itself would run to the frame limit.
    bool answered = false;
    std::shared_ptr<ConsentForm> form;
    ConsentForm::load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      answered = true;
      form = f;
      if (error) *error = e;
    });
    framesUntil([&] { return answered; });
    return form;
  }

  // Shows the form, taps one of its buttons and returns once it is dismissed.
  void answerForm(ConsentForm& form, bool accept) {
    bool dismissed = false;
    form.show([&](std::optional<FormError> e) {
      EXPECT_FALSE(e) << e->message;
      dismissed = true;
    });
    // A reference into the overlay, not a copy. Its contents are gone once a button is tapped, so
    // it may not be used after the press below.
    const auto& shown = runtime().overlay().consentForm();
    // Leaves only this helper when it fails, as ASSERT does in a void function; the calling test
    // goes on.
    ASSERT_TRUE(shown);
    runtime().press(accept ? shown->accept.center() : shown->decline.center());
    // The form leaves the screen at once with the tap, while its callback comes only in a later
    // frame. That is why the two are checked separately.
    EXPECT_FALSE(runtime().overlay().consentForm());
    framesUntil([&] { return dismissed; });
    EXPECT_TRUE(dismissed);
  }

  ScratchDir dir;
};

TEST_F(ConsentTest, AFreshInstallMayNotRequestAdsUntilItKnows) {
  // Before any update the status is Unknown, and that has to count as a no for requesting ads.
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(ConsentInformation::canRequestAds());
  EXPECT_FALSE(ConsentInformation::isConsentFormAvailable());
}

TEST_F(ConsentTest, AnAcceptedFormIsStoredAndAllowsAdsInTheNextRun) {
  EXPECT_FALSE(update());
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
  EXPECT_TRUE(ConsentInformation::isConsentFormAvailable());
  auto form = loadForm();
  ASSERT_TRUE(form);
  answerForm(*form, true);
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(ConsentInformation::canRequestAds());

  // Makes the runtime read its state from the directory again, so what follows can only come from
  // the stored file.
  runtime().open({dir.path(), ""});  // the next run
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(ConsentInformation::canRequestAds()) << "known before any update";
  // A new update finds that consent is required in this region, as the first one did, and may not
  // turn the stored Obtained back into Required.
  EXPECT_FALSE(update());
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained) << "the player is not asked again";
}

TEST_F(ConsentTest, ADeclinedFormIsAnAnswerThatAllowsNoAds) {
  update();
  auto form = loadForm();
  answerForm(*form, false);
  // Obtained means that the player has answered, not that the answer was yes. Code that decides on
  // ads must therefore ask canRequestAds() and not look at the status.
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(ConsentInformation::canRequestAds());
  runtime().open({dir.path(), ""});
  EXPECT_FALSE(ConsentInformation::canRequestAds());
}

TEST_F(ConsentTest, AFormShowsOnce) {
  update();
  auto form = loadForm();
  answerForm(*form, true);
  std::optional<FormError> error;
  // The second show() of the same form puts nothing up and reports through its callback, one frame
  // later.
  form->show([&](std::optional<FormError> e) { error = e; });
  frames(1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "The consent form has already been shown.");
}

TEST_F(ConsentTest, TheSimulatedPlayerAnswersAfterItsDelay) {
  config().consent.answer = ConsentAnswer::Decline;
  config().consent.answerDelay = 0.5;
  update();
  auto form = loadForm();
  bool dismissed = false;
  form->show([&](std::optional<FormError>) { dismissed = true; });
  // The delay of 0.5 seconds is 30 frames of 1/60 second. After 29 frames the form is still up,
  // the 30th takes it away, and the 31st delivers the callback.
  frames(29);
  EXPECT_TRUE(runtime().overlay().consentForm());
  frames(1);
  EXPECT_FALSE(runtime().overlay().consentForm());
  frames(1);
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(ConsentInformation::canRequestAds());
}

TEST_F(ConsentTest, TapsOutsideTheButtonsLeaveTheFormUp) {
  update();
  auto form = loadForm();
  form->show([](std::optional<FormError>) {});
  const auto& shown = runtime().overlay().consentForm();
  // Since y grows upwards, this point lies 2 pixels in from the panel's left edge and 2 below its
  // top edge, clear of both buttons.
  EXPECT_TRUE(runtime().press(shown->panel.min + Vec2(2.f, shown->panel.size.y - 2.f)));
  // Outside the panel, yet still reported as taken: while the form is up, no tap may pass through
  // to what lies beneath.
  EXPECT_TRUE(runtime().press({1.f, 1.f}));
  EXPECT_TRUE(runtime().overlay().consentForm());
  EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

struct RegionCase {
  const char* name;
  Region region;
  DebugGeography debug;
  // Whether the request's test device list names the id that the configuration gives this device;
  // the debug geography counts only if it does.
  bool listsThisDevice;
  bool underAge;
  ConsentStatus expected;
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

// Takes its parameter through WithParamInterface because ConsentTest already brings the Test base.
class ConsentRegionTest : public ConsentTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ConsentRegionTest, DecidesWhetherConsentIsRequired) {
  const RegionCase& c = GetParam();
  config().consent.region = c.region;
  config().consent.deviceHashedId = "0123456789abcdef0123456789abcdef";
  ConsentRequestParameters p;
  p.tagForUnderAgeOfConsent = c.underAge;
  p.debugSettings.debugGeography = c.debug;
  // An id that is not this device's makes the debug setting void, and the configured region
  // decides. DebugEeaOnOtherDevice shows it: region Other with debug EEA stays NotRequired.
  p.debugSettings.testDeviceHashedIds = {c.listsThisDevice ? "0123456789abcdef0123456789abcdef"
                                                           : "ffff0000ffff0000ffff0000ffff0000"};
  EXPECT_FALSE(update(p));
  EXPECT_EQ(ConsentInformation::consentStatus(), c.expected);
  const bool required = c.expected == ConsentStatus::Required;
  EXPECT_EQ(ConsentInformation::isConsentFormAvailable(), required);
  // Where consent is not required, ads are allowed after the update alone, without any form.
  EXPECT_EQ(ConsentInformation::canRequestAds(), !required);
}

// The debug cases run in both directions, EEA forced on elsewhere and NotEEA forced on inside it,
// so a setting that only ever added the requirement would fail. UnderAge is NotRequired even
// inside the EEA.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentRegionTest,
    ::testing::Values(
        RegionCase{"Eea", Region::EEA, DebugGeography::Disabled, true, false, ConsentStatus::Required},
        RegionCase{"Elsewhere", Region::Other, DebugGeography::Disabled, true, false, ConsentStatus::NotRequired},
        RegionCase{"DebugEeaOnTestDevice", Region::Other, DebugGeography::EEA, true, false, ConsentStatus::Required},
        RegionCase{"DebugEeaOnOtherDevice", Region::Other, DebugGeography::EEA, false, false,
                   ConsentStatus::NotRequired},
        RegionCase{"DebugElsewhereOnTestDevice", Region::EEA, DebugGeography::NotEEA, true, false,
                   ConsentStatus::NotRequired},
        RegionCase{"UnderAge", Region::EEA, DebugGeography::Disabled, true, true, ConsentStatus::NotRequired}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, ServiceFailuresReachTheCallbacks) {
  config().consent.updateError = "Consent service unavailable.";
  auto error = update();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Consent service unavailable.");

  // Each failure is cleared before the next one is set, or the flow would stop at the earlier step
  // and never reach the one under test.
  config().consent.updateError.clear();
  config().offline = true;
  error = update();
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("Network error"), std::string::npos);

  config().offline = false;
  // This update has to succeed, because loading a form without one fails with an error of its own.
  EXPECT_FALSE(update());
  config().consent.formLoadError = "Form request timed out.";
  std::optional<FormError> loadError;
  EXPECT_FALSE(loadForm(&loadError));
  ASSERT_TRUE(loadError);
  EXPECT_EQ(loadError->message, "Form request timed out.");

  config().consent.formLoadError.clear();
  config().consent.formShowError = "Activity missing.";
  auto form = loadForm();
  ASSERT_TRUE(form);
  std::optional<FormError> showError;
  form->show([&](std::optional<FormError> e) { showError = e; });
  frames(1);
  ASSERT_TRUE(showError);
  EXPECT_EQ(showError->message, "Activity missing.");
  // A form that fails to show must not stay in the overlay, where it would go on taking taps.
  EXPECT_FALSE(runtime().overlay().consentForm());
}

TEST_F(ConsentTest, AFormCannotLoadBeforeAnUpdateOrWhereNoneIsAvailable) {
  // Used for both attempts; the second load overwrites the first message, so the two checks do not
  // mix.
  std::optional<FormError> error;
  EXPECT_FALSE(loadForm(&error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Consent information has not been updated.");
  config().consent.formAvailable = false;
  update();
  EXPECT_FALSE(loadForm(&error));
  EXPECT_EQ(error->message, "No consent form is available.");
}

TEST_F(ConsentTest, ADamagedDecisionFileIsNamedAndIgnored) {
  const std::filesystem::path file = dir.path() / "consent.json";
  // Returns a function that writes the given contents later, when its case runs. The contents are
  // copied into it, while file is held by reference and outlives the table.
  auto text = [&file](std::string contents) { return [&file, contents] { writeText(file, contents); }; };
  // The columns follow from the texts. The cut one is 21 characters long, so the input ends at
  // column 22. In the second, 1e999 fills columns 36 to 40, and the overflow is reported at its
  // last digit.
  const struct {
    const char* label;
    std::function<void()> make;
    std::string reason;  // follows the file's name in the warning
  } cases[] = {
      {"cut short", text("{\"status\": \"obtained\""),
       " line 1, column 22: syntax error while parsing object - unexpected end of input; expected '}'"},
      {"number beyond a double", text("{\"status\": \"obtained\", \"accepted\": 1e999}"),
       " line 1, column 40: number overflow parsing '1e999'"},
      {"not a decision", text("{\"status\": \"obtained\", \"accepted\": \"yes\"}"),
       " does not hold a consent decision"},
      {"a directory", [&file] { std::filesystem::create_directory(file); }, " cannot be read (is a directory)"},
      {"a pipe", [&file] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       " cannot be read (is a pipe, not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The case before may have left a file, a directory or a pipe at this path, and a new one
    // cannot be made over it. remove_all handles each of these and an absent path.
    std::filesystem::remove_all(file);
    c.make();
    // Drops the earlier cases' warnings, which name the same file, so that only this run can
    // satisfy the check.
    log->clear();
    // Has to return for the pipe as well. Opening a pipe for reading normally blocks until a
    // writer appears, so its type must be noticed beforehand.
    runtime().open({dir.path(), ""});
    EXPECT_TRUE(logHas("consent file " + file.string() + c.reason, LogLevel::Warning));
    // A damaged file counts as no decision at all: even the texts that say "obtained" may not
    // allow ads.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::canRequestAds());
  }
}

TEST_F(ConsentTest, ResetForgetsTheStoredDecision) {
  update();
  answerForm(*loadForm(), true);
  ConsentInformation::reset();
  EXPECT_FALSE(ConsentInformation::canRequestAds());
  // The file has to go too, or the next run would bring the forgotten decision back.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "consent.json"));
}

class ConsentControllerTest : public ConsentTest {
 protected:
  // Gathers to its end; the completion's error text, if any.
  std::optional<std::string> gather() {
    // The controller is a component, so it needs an object to live on. Each call makes a new one.
    auto& controller = GameObject::create("Consent").addComponent<ConsentController>();
    std::optional<std::optional<std::string>> result;
    controller.gatherConsent([&](std::optional<std::string> e) { result = e; });
    framesUntil([&] { return result.has_value(); });
    EXPECT_TRUE(result.has_value()) << "gathering never completed";
    return result.value_or(std::nullopt);
  }
};

TEST_F(ConsentControllerTest, ShowsTheFormWhenConsentIsRequiredAndCompletesWithTheAnswer) {
  // Nobody taps in this test, so the simulated player has to answer or the form would stay up
  // until the frame limit.
  config().consent.answer = ConsentAnswer::Accept;
  EXPECT_FALSE(gather());
  EXPECT_TRUE(ConsentInformation::canRequestAds());
  // The normal path may not log a warning or an error on the way.
  for (const auto& line : log->lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(ConsentControllerTest, CompletesWithoutAFormWhereConsentIsNotRequired) {
  config().consent.region = Region::Other;
  bool formShown = false;
  auto& controller = GameObject::create("Consent").addComponent<ConsentController>();
  std::optional<std::optional<std::string>> result;
  controller.gatherConsent([&](std::optional<std::string> e) { result = e; });
  framesUntil([&] {
    // Looked at before every frame and remembered once true, since a form that came and went again
    // would be missed by a single check at the end.
    formShown = formShown || runtime().overlay().consentForm().has_value();
    return result.has_value();
  });
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
  EXPECT_FALSE(formShown);
  EXPECT_TRUE(controller.canRequestAds());
}

TEST_F(ConsentControllerTest, CompletesWithTheErrorTextOfTheStepThatFailed) {
  config().consent.formLoadError = "Form request timed out.";
  // The failed load ends the flow, and the service's text is passed on unchanged. Consent is still
  // open at that point, so ads stay off.
  EXPECT_EQ(gather(), std::optional<std::string>("Form request timed out."));
  EXPECT_FALSE(ConsentInformation::canRequestAds());
}

TEST_F(ConsentControllerTest, CompletesEvenWhenItsObjectIsGone) {
  config().consent.answer = ConsentAnswer::Accept;
  auto& object = GameObject::create("Consent");
  auto& controller = object.addComponent<ConsentController>();
  bool completed = false;
  controller.gatherConsent([&](std::optional<std::string>) { completed = true; });
  // Destroys the controller's owner after gathering has begun and before any frame has run. The
  // completion must still fire, or a caller waiting for it would be stuck; controller may not be
  // used from here on.
  GameObject::destroy(object);
  framesUntil([&] { return completed; });
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace spruce::test
