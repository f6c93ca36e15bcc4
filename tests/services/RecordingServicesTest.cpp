#include "platform/services/RecordingServices.h"

#include <gtest/gtest.h>

#include "tests/services/UuidFormat.h"

namespace spruce {
namespace {

TEST(RecordingServicesTest, RecordsEveryCallInOrderWithItsArguments) {
  RecordingServices services;
  // The calls go through the base interface, as code under test would make them.
  AppServices& app = services;
  app.openUrl("https://spruce.test/");
  app.setScreenNeverSleeps(true);
  app.vibrate();
  app.screenNeverSleeps();
  app.setMultiTouchEnabled(false);
  app.multiTouchEnabled();
  app.reachability();
  app.isEditor();
  app.newUuid();
  app.openUrl("file:///etc/passwd");
  app.quit();

  // Getters are recorded like commands, and so is a link that is refused. Booleans appear as
  // "true" or "false".
  const std::vector<ServiceCall> expected = {
      {"openUrl", {"https://spruce.test/"}},
      {"setScreenNeverSleeps", {"true"}},
      {"vibrate", {}},
      {"screenNeverSleeps", {}},
      {"setMultiTouchEnabled", {"false"}},
      {"multiTouchEnabled", {}},
      {"reachability", {}},
      {"isEditor", {}},
      {"newUuid", {}},
      {"openUrl", {"file:///etc/passwd"}},
      {"quit", {}},
  };
  EXPECT_EQ(services.calls(), expected);
  services.clearCalls();
  EXPECT_TRUE(services.calls().empty());
}

TEST(RecordingServicesTest, AnswersWhatTheTestSets) {
  RecordingServices services;
  EXPECT_TRUE(services.multiTouchEnabled());
  EXPECT_FALSE(services.screenNeverSleeps());
  services.setScreenNeverSleeps(true);
  EXPECT_TRUE(services.screenNeverSleeps());

  services.answers.reachability = NetworkReachability::CarrierData;
  services.answers.editor = true;
  EXPECT_EQ(services.reachability(), NetworkReachability::CarrierData);
  EXPECT_TRUE(services.isEditor());

  EXPECT_TRUE(services.openUrl("https://spruce.test/"));
  EXPECT_FALSE(services.openUrl("javascript:alert(1)"));
  // Two separate reasons make openUrl fail: a link that may not be opened, as above, and a missing
  // opener, which stops even a good link.
  services.answers.openerFound = false;
  EXPECT_FALSE(services.openUrl("https://spruce.test/"));
}

TEST(RecordingServicesTest, HandsOutQueuedUuidsThenARepeatableSequence) {
  RecordingServices first, second;
  first.answers.uuids = {"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa", "bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb"};
  EXPECT_EQ(first.newUuid(), "aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa");
  EXPECT_EQ(first.newUuid(), "bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb");
  std::string generated = first.newUuid();
  EXPECT_TRUE(test::isVersion4Uuid(generated)) << generated;
  // `second` had nothing queued, so its first draw equals the third of `first`: queued ids do not
  // use up steps of the generated sequence.
  EXPECT_EQ(second.newUuid(), generated);
  EXPECT_NE(first.newUuid(), generated);
}

}  // namespace
}  // namespace spruce
