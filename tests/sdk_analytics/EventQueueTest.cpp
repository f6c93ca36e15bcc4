#include "platform/sdk/analytics/EventQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

std::string eventLine(const std::string& id) {
  return R"({"event_id":")" + id + R"(","session_id":"s","game_time":0.5,"wall_time":"2026-01-01T00:00:00.000Z",)" +
         R"("kind":"custom","name":"n","params":{"a":"b"}})";
}

class EventQueueTest : public testing::Test {
 protected:
  EventQueueTest() { Log::addSink(log); }
  ~EventQueueTest() override { Log::removeSink(log); }

  std::filesystem::path file() const { return dir.path() / "analytics_queue.jsonl"; }

  static std::vector<std::string> ids(const EventQueue& queue) {
    std::vector<std::string> out;
    for (const auto& e : queue.front(1000)) out.push_back(e.id);
    return out;
  }

  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const LogLine& l : log->lines())
      if (l.level == LogLevel::Warning) out.push_back(l.text);
    return out;
  }

  ScratchDir dir;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(EventQueueTest, AppendedEventsAreOnDiskAtOnceAndComeBackInOrder) {
  {
    EventQueue queue(file());
    queue.append({"a", eventLine("a")});
    queue.append({"b", eventLine("b")});
    EXPECT_EQ(readText(file()), eventLine("a") + "\n" + eventLine("b") + "\n");
  }
  EventQueue reopened(file());
  EXPECT_EQ(ids(reopened), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(reopened.front(1).front().line, eventLine("a"));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(EventQueueTest, RemovingTheFrontRewritesTheFile) {
  EventQueue queue(file());
  for (const char* id : {"a", "b", "c"}) queue.append({id, eventLine(id)});
  EXPECT_EQ(queue.removeFront(2), "");
  EXPECT_EQ(ids(queue), std::vector<std::string>{"c"});
  EXPECT_EQ(readText(file()), eventLine("c") + "\n");
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
  queue.append({"d", eventLine("d")});
  EXPECT_EQ(ids(EventQueue(file())), (std::vector<std::string>{"c", "d"}));
}

// A crash in the middle of an append leaves half a line at the end of the file.
TEST_F(EventQueueTest, TornLastLineIsDroppedAndLaterAppendsStayReadable) {
  const std::string torn = eventLine("c").substr(0, 40);
  writeText(file(), eventLine("a") + "\n" + eventLine("b") + "\n" + torn);
  {
    EventQueue queue(file());
    EXPECT_EQ(ids(queue), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(file().string() + ":3: incomplete last line"), std::string::npos) << warnings()[0];
    queue.append({"d", eventLine("d")});
  }
  log->clear();
  EXPECT_EQ(ids(EventQueue(file())), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(warnings().empty()) << "the torn line was cleared away, not glued to the next event";
}

struct BadLineCase {
  const char* name;
  std::string line;
  std::string problem;
};

std::ostream& operator<<(std::ostream& out, const BadLineCase& c) { return out << c.name; }

class MalformedLine : public EventQueueTest, public testing::WithParamInterface<BadLineCase> {};

TEST_P(MalformedLine, IsSkippedWithAWarningNamingFileAndLine) {
  const BadLineCase& c = GetParam();
  writeText(file(), eventLine("a") + "\n" + c.line + "\n" + eventLine("c") + "\n");
  EventQueue queue(file());
  EXPECT_EQ(ids(queue), (std::vector<std::string>{"a", "c"}));
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(file().string() + ":2: malformed event (" + c.problem + "), skipped"),
            std::string::npos)
      << warnings()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLine,
    testing::Values(
        BadLineCase{"Garbage", "\x01\x02 not json", "not valid JSON"},
        BadLineCase{"Array", "[1, 2]", "not a JSON object"},
        BadLineCase{"NoId", R"({"kind":"custom","name":"n","params":{}})", "no \"event_id\" text"},
        BadLineCase{"EmptyId", R"({"event_id":"","kind":"custom","name":"n","params":{}})", "no \"event_id\" text"},
        BadLineCase{"UnknownKind", R"({"event_id":"x","kind":"other","name":"n","params":{}})",
                    "\"kind\" is not one of custom, progression, ad"},
        BadLineCase{"NoName", R"({"event_id":"x","kind":"ad","params":{}})", "no \"name\" text"},
        BadLineCase{"NumberParam", R"({"event_id":"x","kind":"custom","name":"n","params":{"Number":7}})",
                    "parameter \"Number\" is not text"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

TEST_F(EventQueueTest, BlankLinesAreIgnoredQuietly) {
  writeText(file(), std::string("\n").append(eventLine("a")).append("\n\n").append(eventLine("b")).append("\n"));
  EXPECT_EQ(ids(EventQueue(file())), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(readText(file()), eventLine("a") + "\n" + eventLine("b") + "\n");
}

}  // namespace
}  // namespace spruce::test
