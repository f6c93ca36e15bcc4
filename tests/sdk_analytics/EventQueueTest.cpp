/*
 * Drives the event queue through the files it keeps on disk. A case appends, acknowledges or
 * refuses entries over a scratch folder, then reads the files back or opens another queue on the
 * same path, which stands for a restart. While a queue is still open, its files are read after
 * flush(). Cases about damage write the file first and open the queue on it afterwards. The
 * fixture also captures the log, because a dropped or skipped event has to show up as a warning.
 */
#include "platform/sdk/analytics/EventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

// The id goes into the JSON unescaped, so it must hold no quote or backslash. The text depends on
// the id alone and has no newline, which lets a case rebuild the expected file from ids.
std::string eventLine(const std::string& id) {
  return R"({"event_id":")" + id + R"(","session_id":"s","game_time":0.5,"wall_time":"2026-01-01T00:00:00.000Z",)" +
         R"("kind":"custom","name":"n","params":{"a":"b"}})";
}

class EventQueueTest : public testing::Test {
 protected:
  // Members are initialised before this body runs, so the sink exists here, and it is in place
  // before a test body opens a queue and triggers load warnings.
  EventQueueTest() { Log::addSink(log); }
  ~EventQueueTest() override { Log::removeSink(log); }

  // The stem matters: cases below expect analytics_queue.cursor.json and
  // analytics_queue.refused.jsonl beside this file.
  std::filesystem::path file() const { return dir.path() / "analytics_queue.jsonl"; }

  // Looks at the first 1000 waiting events without removing them; a longer queue would be cut
  // short here.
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

TEST_F(EventQueueTest, AppendedEventsReachTheDiskAndComeBackInOrder) {
  {
    EventQueue queue(file());
    queue.append({"a", eventLine("a")});
    queue.append({"b", eventLine("b")});
    queue.flush();
    EXPECT_EQ(readText(file()), eventLine("a") + "\n" + eventLine("b") + "\n");
  }
  // The first queue has been destroyed, so these entries can come from the file alone.
  EventQueue reopened(file());
  EXPECT_EQ(ids(reopened), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(reopened.front(1).front().line, eventLine("a"));
  EXPECT_TRUE(warnings().empty());
}

// "e7": built by appending, as `"e" + std::to_string(i)` sets off a false alarm of gcc 12.
std::string idNumber(int i) { return std::string("e").append(std::to_string(i)); }

std::vector<EventQueue::Entry> entries(std::initializer_list<const char*> ids) {
  std::vector<EventQueue::Entry> out;
  for (const char* id : ids) out.push_back({id, eventLine(id)});
  return out;
}

TEST_F(EventQueueTest, RemovingABatchRecordsACursorAndLeavesTheEventFileAlone) {
  {
    EventQueue queue(file());
    for (const auto& e : entries({"a", "b", "c"})) queue.append(e);
    queue.acknowledge(queue.front(2));
    EXPECT_EQ(ids(queue), std::vector<std::string>{"c"});
    queue.flush();
    EXPECT_EQ(readText(file()), eventLine("a") + "\n" + eventLine("b") + "\n" + eventLine("c") + "\n")
        << "a removal costs the batch, not a rewrite of the queue";
    // One id covers the whole batch: b was the last of a and b to go, and everything up to it
    // counts as removed.
    EXPECT_EQ(nlohmann::json::parse(readText(queue.cursorFile()))["removed_through"], "b");
    // No flush() follows, yet d is expected after reopening, so destroying the queue has to write
    // out pending appends.
    queue.append({"d", eventLine("d")});
  }
  EventQueue reopened(file());
  EXPECT_EQ(ids(reopened), (std::vector<std::string>{"c", "d"}));
  reopened.flush();
  EXPECT_EQ(readText(file()), eventLine("c") + "\n" + eventLine("d") + "\n") << "compacted on load";
  EXPECT_TRUE(warnings().empty());
}

TEST_F(EventQueueTest, EventFileIsCompactedOnceRemovedLinesOutnumberWaitingOnes) {
  EventQueue queue(file());
  std::vector<std::string> all;
  for (int i = 0; i < 2500; ++i) {
    all.push_back(idNumber(i));
    queue.append({all.back(), eventLine(all.back())});
  }
  // 48 batches of 50 remove e0 to e2399 and leave 100 events waiting.
  for (int i = 0; i < 2400; i += 50) queue.acknowledge(queue.front(50));
  queue.flush();
  const std::string text = readText(file());
  const auto lines = std::count(text.begin(), text.end(), '\n');
  // Without compaction all 2500 lines would still be there. The exact count is left open, but the
  // 100 waiting events set the lower bound.
  EXPECT_LT(lines, 2500) << "compacted at least once";
  EXPECT_GE(lines, 100);
  EXPECT_EQ(ids(EventQueue(file())), std::vector<std::string>(all.begin() + 2400, all.end()));
}

TEST_F(EventQueueTest, FullQueueDropsItsOldestEventsWithAWarning) {
  EventQueue queue(file(), 10);
  // The eleventh append exceeds 10, and nine tenths of 10 is 9, so e0 and e1 go together under a
  // single warning.
  for (int i = 0; i < 11; ++i) queue.append({idNumber(i), eventLine(idNumber(i))});
  EXPECT_EQ(queue.size(), 9u) << "over capacity: back to nine tenths of it";
  EXPECT_EQ(ids(queue).front(), "e2");
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0], "analytics queue: more than 10 events are waiting to be sent; the 2 oldest were dropped");
  queue.flush();
  EXPECT_EQ(ids(EventQueue(file(), 10)).front(), "e2") << "the drop holds across a restart";
}

TEST_F(EventQueueTest, BatchThinnedByTheCapacityRemovesOnlyWhatIsStillThere) {
  EventQueue queue(file(), 4);
  for (const auto& e : entries({"a", "b", "c", "d"})) queue.append(e);
  const std::vector<EventQueue::Entry> batch = queue.front(3);  // a, b, c in flight
  queue.append({"e", eventLine("e")});                          // a is dropped meanwhile
  // The batch is a copy that still names a. Removing three entries from the front instead of
  // matching them would take d as well.
  queue.acknowledge(batch);
  EXPECT_EQ(ids(queue), (std::vector<std::string>{"d", "e"}));
}

TEST_F(EventQueueTest, RefusedEventsAreKeptBesideTheQueue) {
  EventQueue queue(file());
  for (const auto& e : entries({"a", "b", "c"})) queue.append(e);
  queue.refuse(queue.front(2));
  queue.flush();
  EXPECT_EQ(ids(queue), std::vector<std::string>{"c"});
  EXPECT_EQ(readText(queue.refusedFile()), eventLine("a") + "\n" + eventLine("b") + "\n");
  EXPECT_EQ(queue.refusedFile().filename(), "analytics_queue.refused.jsonl");
}

TEST_F(EventQueueTest, DamagedCursorRemovesNothingAndSaysSo) {
  writeText(file(), eventLine("a") + "\n" + eventLine("b") + "\n");
  for (const std::string& cursor : {std::string("{\"removed_through\": 1e999}"), std::string("\x01junk"),
                                   std::string("{\"removed_through\": \"gone\"}")}) {
    SCOPED_TRACE(cursor);
    // The three rounds share one sink, so earlier warnings would spoil the count.
    log->clear();
    writeText(dir.path() / "analytics_queue.cursor.json", cursor);
    EXPECT_EQ(ids(EventQueue(file())), (std::vector<std::string>{"a", "b"}));
    const bool known = cursor.find("gone") != std::string::npos;  // well formed, names no waiting event
    EXPECT_EQ(warnings().size(), known ? 0u : 1u);
    // EXPECT_EQ does not end the test, so the emptiness check keeps the index below valid.
    if (!known && !warnings().empty()) {
      EXPECT_NE(warnings()[0].find("may be sent again"), std::string::npos);
    }
  }
}

// A crash in the middle of an append leaves half a line at the end of the file.
TEST_F(EventQueueTest, TornLastLineIsDroppedAndLaterAppendsStayReadable) {
  // The cut falls inside the "game_time" key: the id is complete, but the line is not valid JSON
  // and has no newline.
  const std::string torn = eventLine("c").substr(0, 40);
  writeText(file(), eventLine("a") + "\n" + eventLine("b") + "\n" + torn);
  {
    EventQueue queue(file());
    EXPECT_EQ(ids(queue), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(file().string() + ":3: incomplete last line"), std::string::npos) << warnings()[0];
    queue.append({"d", eventLine("d")});
  }
  // From here on, warnings can come from the second load alone.
  log->clear();
  EXPECT_EQ(ids(EventQueue(file())), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(warnings().empty()) << "the torn line was cleared away, not glued to the next event";
}

struct BadLineCase {
  // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
  const char* name;
  std::string line;
  // The wording expected between the brackets of the warning.
  std::string problem;
};

// Lets GoogleTest print a failing case by name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const BadLineCase& c) { return out << c.name; }

class MalformedLine : public EventQueueTest, public testing::WithParamInterface<BadLineCase> {};

TEST_P(MalformedLine, IsSkippedWithAWarningNamingFileAndLine) {
  const BadLineCase& c = GetParam();
  // The bad line sits between two good ones, to show that loading carries on after it.
  writeText(file(), eventLine("a") + "\n" + c.line + "\n" + eventLine("c") + "\n");
  EventQueue queue(file());
  EXPECT_EQ(ids(queue), (std::vector<std::string>{"a", "c"}));
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(file().string() + ":2: malformed event (" + c.problem + "), skipped"),
            std::string::npos)
      << warnings()[0];
}

// The object rows also lack session_id and both times, yet the expected texts name other problems,
// so those absences must not be what gets reported.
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
  // Opening and closing the queue is enough to rewrite the file without its blank lines.
  EXPECT_EQ(readText(file()), eventLine("a") + "\n" + eventLine("b") + "\n");
}

}  // namespace
}  // namespace spruce::test
