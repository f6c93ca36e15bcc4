/*
 * Tests two separate consent screens. GDPRScript asks the consent service for an update, loads a
 * form, shows it while consent is required, and goes round again after the answer, so the tests
 * count form loads and shows to see where that loop ends. AdsConsent is a panel in the game's own
 * interface whose button writes a preference and closes it. The two share no state here beyond the
 * common fixture.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ads/AdsConsent.h"
#include "game/ads/GDPRScript.h"
#include "game/shell/MainMenu.h"
#include "game_ads/GameAdsFixture.h"
#include "platform/sdk/ads/Consent.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

class GDPRScriptTest : public GameAdsTest {
 protected:
  // Without an automatic answer the form stays open until a test presses a button on it.
  GDPRScriptTest() { config().consent.answer = ads::ConsentAnswer::None; }

  GDPRScript& makeScript() { return GameObject::create("Privacy").addComponent<GDPRScript>(); }
  bool formUp() const { return ads::AdsRuntime::current().overlay().consentForm().has_value(); }
};

TEST_F(GDPRScriptTest, ShowsTheFormWhileConsentIsRequiredAndStopsOnceAnswered) {
  GDPRScript& script = makeScript();
  framesUntil([&] { return formUp(); });
  ASSERT_TRUE(formUp());
  auto first = script._consentForm;
  runtime().press(runtime().overlay().consentForm()->accept.center());
  frames(120);
  EXPECT_FALSE(formUp());
  EXPECT_EQ(ads::ConsentInformation::consentStatus(), ads::ConsentStatus::Obtained);
  // After the answer a fresh form is loaded and kept, but not shown.
  EXPECT_EQ(countCalls("consent.loadForm"), 2);
  // Two loads but one show: the first form is answered, and the second is loaded when consent is
  // no longer required.
  EXPECT_EQ(countCalls("consent.showForm"), 1);
  EXPECT_NE(script._consentForm, first);
}

TEST_F(GDPRScriptTest, AFormLoadedWhenConsentIsNotRequiredIsKeptButNotShown) {
  // Must be saved before the script is created, so that its first update already finds consent
  // given.
  runtime().consentStore().save({ads::ConsentStatus::Obtained, true});
  GDPRScript& script = makeScript();
  frames(120);
  EXPECT_TRUE(script._consentForm);
  EXPECT_EQ(countCalls("consent.showForm"), 0);
}

TEST_F(GDPRScriptTest, NothingIsLoadedWhenTheServiceHasNoForm) {
  config().consent.formAvailable = false;
  GDPRScript& script = makeScript();
  frames(120);
  EXPECT_EQ(countCalls("consent.loadForm"), 0);
  EXPECT_FALSE(script._consentForm);
}

TEST_F(GDPRScriptTest, TheRequestAsksForTheEuropeanAreaOnTheTestDevice) {
  makeScript();
  frames(1);
  // The arguments are read back from the trace the fixture writes, one JSON object per line. If
  // several updates were recorded the last one counts, and with none the value stays null and the
  // checks below fail.
  std::ifstream in(tracePath());
  nlohmann::json update;
  for (std::string line; std::getline(in, line);)
    if (auto r = nlohmann::json::parse(line); r["kind"] == "call" && r["method"] == "update") update = r["args"];
  EXPECT_EQ(update["tagForUnderAgeOfConsent"], false);
  EXPECT_EQ(update["debugGeography"], "eea");
  // Has to stop the test on a mismatch, since the first element is read next.
  ASSERT_EQ(update["testDeviceHashedIds"].size(), 1u);
  const std::string id = update["testDeviceHashedIds"][0];
  // Checks the form of the id, 32 lower-case hexadecimal digits, and not its value.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// One step of the loop made to fail. setUp changes the live settings through its reference, and
// formLoads is the number of loads reached by the time the loop ends.
struct ErrorCase {
  const char* name;
  std::function<void(ads::ConsentBehaviour&)> setUp;
  std::string message;
  long formLoads;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class GDPRScriptErrorTest : public GDPRScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(GDPRScriptErrorTest, LogsTheErrorAndEndsTheLoop) {
  GetParam().setUp(config().consent);
  makeScript();
  // Replaces the fixture's missing answer, so a form that did open would be accepted and not wait.
  // A loop that carried on would then show up as extra loads during the 300 frames.
  config().consent.answer = ads::ConsentAnswer::Accept;
  frames(300);
  EXPECT_TRUE(log->contains(GetParam().message, LogLevel::Error));
  EXPECT_EQ(countCalls("consent.loadForm"), GetParam().formLoads);
  EXPECT_FALSE(formUp());
}

// An update error ends the loop before a form is requested, hence 0. The load and show errors come
// after one request, hence 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDPRScriptErrorTest,
    ::testing::Values(ErrorCase{"Update",
                                [](ads::ConsentBehaviour& c) { c.updateError = "Consent service unavailable."; },
                                "Consent service unavailable.", 0},
                      ErrorCase{"Load", [](ads::ConsentBehaviour& c) { c.formLoadError = "Form request timed out."; },
                                "Form request timed out.", 1},
                      ErrorCase{"Show", [](ads::ConsentBehaviour& c) { c.formShowError = "Activity missing."; },
                                "Activity missing.", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, AnAnswerAfterTheSceneIsGoneEndsTheLoopQuietly) {
  GDPRScript& script = makeScript();
  framesUntil([&] { return formUp(); });
  // The form belongs to the SDK's overlay and not to this object, so it stays up and can still be
  // answered afterwards.
  GameObject::destroy(script.gameObject());
  frames(1);
  runtime().press(runtime().overlay().consentForm()->decline.center());
  frames(120);
  // With the script alive, an answer leads to a second load. The count staying at one shows that
  // the late answer did not continue the loop.
  EXPECT_EQ(countCalls("consent.loadForm"), 1);
  EXPECT_FALSE(ads::ConsentInformation::canRequestAds());
}

class AdsConsentTest : public GameAdsTest {
 protected:
  AdsConsentTest() {
    Canvas& canvas = createCanvas("Canvas");
    panel = &createUiObject("ConsentPanel", canvas.transform());
    // The button is a child of the panel, so deactivating the panel disables the button as well.
    button = &createButton("Agree", panel->transform());
    AdsConsent& consent = panel->addComponent<AdsConsent>();
    consent.PolicyButton = button;
  }

  GameObject* panel = nullptr;
  Button* button = nullptr;
};

TEST_F(AdsConsentTest, TheTapWrites100ClosesThePanelAndFreesTheBackKey) {
  // An earlier value is stored first, to show that the tap overwrites it with 100.
  prefs.setInt("PolicyOff", 7);
  // This flag is static and outlives the object, so the test sets it itself and does not rely on
  // what an earlier test left.
  _1MainMenu::isPolicy = true;
  frames(1);
  button->onClick().invoke();
  EXPECT_FALSE(_1MainMenu::isPolicy);
  EXPECT_EQ(prefs.getInt("PolicyOff"), 100);
  prefs.flush();
  // A second store opened on the same file sees only what was written to disk, which is why the
  // flush has to come first.
  EXPECT_EQ(PreferenceStore(prefs.file()).getInt("PolicyOff"), 100) << "kept for the next run";
  EXPECT_FALSE(panel->activeSelf());
  // Its button went with the panel, so no second tap can reach it.
  EXPECT_FALSE(button->isActiveAndEnabled());
}

TEST_F(AdsConsentTest, NothingIsWrittenBeforeATap) {
  frames(5);
  EXPECT_FALSE(prefs.hasKey("PolicyOff"));
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace spruce::test
