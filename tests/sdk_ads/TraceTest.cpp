/*
 * Makes a series of ad and consent calls with the trace open, then reads the file back and checks
 * that each left a record with its service, method and arguments, in call order. No frames run in
 * between, so calls are recorded when made, not when answered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/Consent.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/QuarnAds.h"
#include "sdk_ads/AdsFixture.h"

namespace spruce::test {
namespace {

using namespace spruce::ads;

TEST_F(AdsTest, EveryCallTheGameMakesIsInTheTrace) {
  const auto path = std::filesystem::path(testing::TempDir()) / "spruce-ads-trace.jsonl";
  ASSERT_TRUE(Trace::open(path.string()));
  auto banner = std::make_shared<BannerView>(testUnits::banner, AdSize::mediumRectangle(), AdPosition::Center);
  banner->loadAd(AdRequest{});
  banner->hide();
  InterstitialAd::load(testUnits::interstitial, AdRequest{}, [](auto, auto) {});
  ConsentInformation::update({}, [](auto) {});
  QuarnAds::load("Rewarded_Android", {});
  // Closed before the file is read back, so that no record is still waiting to be written.
  Trace::close();

  std::vector<nlohmann::json> calls;
  std::ifstream in(path);
  // Each line is one JSON record. Records of other kinds are passed over and do not affect the
  // count or the order.
  for (std::string line; std::getline(in, line);)
    if (auto record = nlohmann::json::parse(line); record["kind"] == "call") calls.push_back(record);
  std::filesystem::remove(path);

  std::vector<std::string> names;
  for (const auto& c : calls) names.push_back(c["service"].get<std::string>() + "." + c["method"].get<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"ads.bannerCreate", "ads.bannerLoad", "ads.bannerHide",
                                             "ads.interstitialLoad", "consent.update", "ads.secondaryLoad"}));
  // Stops the test on a wrong count, because the checks below index up to 5.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0]["args"]["size"], "mediumRectangle");
  EXPECT_EQ(calls[0]["args"]["position"], "center");
  EXPECT_EQ(calls[3]["args"]["unit"], testUnits::interstitial);
  EXPECT_EQ(calls[5]["args"]["placement"], "Rewarded_Android");
}

}  // namespace
}  // namespace spruce::test
