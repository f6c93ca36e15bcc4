/*
 * Splits JSON Lines text into checked events, each kept with its line number and stored text.
 * readEventLines fetches the file, parseEventLines walks through it, and eventLineProblem judges
 * each line that parsed. A rejected line costs a warning and sets untidy, and reading goes on.
 */
#include "platform/sdk/analytics/EventLineReader.h"

#include "platform/core/ReadFile.h"

namespace spruce {

namespace {

bool isKnownKind(const std::string& kind) { return kind == "custom" || kind == "progression" || kind == "ad"; }

}  // namespace

// Returns the first problem found. The session id and the two times are not checked, so a line
// without them still counts as an event.
std::string eventLineProblem(const nlohmann::ordered_json& event) {
  if (!event.is_object()) return "not a JSON object";
  const auto id = event.find("event_id");
  // The order of the tests matters: get_ref throws when the value is not a string.
  if (id == event.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
    return "no \"event_id\" text";
  const auto kind = event.find("kind");
  if (kind == event.end() || !kind->is_string() || !isKnownKind(kind->get<std::string>()))
    return "\"kind\" is not one of custom, progression, ad";
  const auto name = event.find("name");
  if (name == event.end() || !name->is_string()) return "no \"name\" text";
  const auto params = event.find("params");
  if (params == event.end() || !params->is_object()) return "no \"params\" object";
  for (const auto& [key, value] : params->items())
    if (!value.is_string()) return "parameter \"" + key + "\" is not text";
  return {};
}

EventLines readEventLines(const std::filesystem::path& file, const std::function<void(const std::string&)>& warn) {
  EventLines out;
  const FileText queue = readRegularFile(file, kLargeFileLimit);
  // A missing file leaves readable true, unlike one that fails to read; EventQueue does not
  // rewrite its file on loading when readable is false.
  if (queue.missing()) return out;
  if (!queue.ok()) {
    out.readable = false;
    warn(file.string() + ": cannot be read (" + queue.error + ")");
    return out;
  }
  return parseEventLines(queue.text, file.string(), warn);
}

EventLines parseEventLines(std::string_view text, const std::string& name,
                           const std::function<void(const std::string&)>& warn) {
  EventLines out;
  std::size_t lineNumber = 0;
  // For "A\n\nB" the lines are 1, 2 and 3: the blank one is counted, so warnings match the file.
  // Text ending in a newline yields no extra line.
  for (std::size_t begin = 0; begin < text.size();) {
    ++lineNumber;
    const std::size_t newline = text.find('\n', begin);
    const bool complete = newline != std::string_view::npos;
    const std::size_t end = complete ? newline : text.size();
    std::string line(text.substr(begin, end - begin));
    begin = complete ? newline + 1 : text.size();
    // Applies even when the line is a valid event, which is still kept: without its newline, the
    // next append would run onto the same line.
    if (!complete) out.untidy = true;
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      out.untidy = true;
      continue;
    }
    const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    auto event = nlohmann::ordered_json::parse(line, nullptr, false);
    std::string problem = event.is_discarded() ? "not valid JSON" : eventLineProblem(event);
    if (problem.empty()) {
      out.events.push_back({lineNumber, std::move(line), std::move(event)});
      continue;
    }
    out.untidy = true;
    // A crash in the middle of an append leaves the last line cut short.
    if (!complete)
      warn(where + "incomplete last line (" + problem + "), dropped");
    else
      warn(where + "malformed event (" + problem + "), skipped");
  }
  return out;
}

}  // namespace spruce
