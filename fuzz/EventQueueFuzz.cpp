// The analytics queue: the events a queue yields, written back one a line, read
// back as the same events, with nothing skipped and nothing untidy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/sdk/analytics/EventLineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t warnings = 0;
  const EventLines first = parseEventLines(text, "queue", [&](const std::string& w) {
    fuzz::check(w.starts_with("queue:"), "a warning that does not name the file: " + w);
    ++warnings;
  });
  // The rule runs one way: each warning demands untidy, while an untidy queue with zero warnings
  // still passes.
  fuzz::check(first.untidy || warnings == 0, "lines were skipped but the queue counts as tidy");
  std::string tidy;
  for (const EventLine& line : first.events) {
    fuzz::check(eventLineProblem(line.event).empty(), "an accepted event has a problem: " + line.text);
    // The kept text goes back unchanged with one newline each, so the event at index i stands on
    // line i + 1 of the new queue, which the line number check below relies on.
    tidy += line.text + "\n";
  }
  bool warned = false;
  const EventLines again = parseEventLines(tidy, "tidy", [&](const std::string&) { warned = true; });
  fuzz::check(!warned && !again.untidy, "the accepted lines alone are not a tidy queue");
  fuzz::check(again.events.size() == first.events.size(), "a different number of events read back");
  // A differing count has already aborted in the check above, so i is a valid index into
  // first.events too.
  for (std::size_t i = 0; i < again.events.size(); ++i) {
    fuzz::check(again.events[i].event == first.events[i].event, "event read back different: " + first.events[i].text);
    fuzz::check(again.events[i].lineNumber == i + 1, "line numbers of a tidy queue are not 1, 2, 3, ...");
  }
  return 0;
}
