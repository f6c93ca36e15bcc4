#pragma once
// Reads analytics events stored as JSON Lines: the service's own queue, or a file
// a collector wrote in the same format. One event a line:
//   {"event_id": "...", "session_id": "...", "game_time": 1.5, "wall_time": "...",
//    "kind": "custom"|"progression"|"ad", "name": "...", "params": {"key": "text", ...}}
// Bad lines are reported and skipped, never fatal.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace spruce {

struct EventLine {
  std::size_t lineNumber = 0;  // 1-based, in the file
  std::string text;            // the line as stored, without its newline
  nlohmann::ordered_json event;
};

struct EventLines {
  bool readable = true;  // false when the file exists but could not be read
  std::vector<EventLine> events;
  // True when the file holds anything besides complete event lines (a bad or
  // blank line, a missing final newline): rewriting it would tidy it.
  bool untidy = false;
};

// What keeps a parsed line from being an event, or an empty string when it is one.
std::string eventLineProblem(const nlohmann::ordered_json& event);

// Reads the text of a queue; `name` starts each warning as the file's name would.
EventLines parseEventLines(std::string_view text, const std::string& name,
                           const std::function<void(const std::string&)>& warn);

// Reads `file`; a missing file has no events. Each skipped line is reported through
// `warn` as "<file>:<line>: <what is wrong>".
EventLines readEventLines(const std::filesystem::path& file, const std::function<void(const std::string&)>& warn);

}  // namespace spruce
