/*
 * Parses scripted input text into events and formats an event back into one line of the same form.
 * parseInputText cuts the text into lines and gives each JSON object to a LineReader, along with
 * the time of the last accepted event, so that time cannot run backwards. The reader's methods
 * return an error message, or nothing on success. The first message ends the parse with its line
 * number attached, and the events read up to then are dropped.
 */
#include "platform/input/InputFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/JsonText.h"
#include "platform/core/ReadFile.h"

namespace spruce {

namespace {

using nlohmann::json;

// Lets checkFields tell a misspelt name from a real field on the wrong type of event. A new field
// has to be listed both here and in fieldsOf, or it is rejected.
constexpr std::array<std::string_view, 11> knownFields = {"t",  "type",  "x",   "y",     "at", "id",
                                                           "phase", "key", "state", "dx", "dy"};

// The fields an event of `type` may carry besides "t" and "type".
std::vector<std::string_view> fieldsOf(InputEventType type) {
  switch (type) {
    case InputEventType::Down:
    case InputEventType::Move:
    case InputEventType::Up: return {"x", "y", "at"};
    case InputEventType::Touch: return {"id", "phase", "x", "y", "at"};
    case InputEventType::Key: return {"key", "state"};
    case InputEventType::Motion: return {"dx", "dy"};
    case InputEventType::Pause:
    case InputEventType::Resume:
    case InputEventType::Quit: return {};
  }
  return {};
}

// dump() adds the quotes and escapes what needs it; it throws on text that is not valid UTF-8.
std::string jsonString(std::string_view s) { return json(std::string(s)).dump(); }

// to_chars without a precision writes the shortest text that reads back as the same double,
// whatever the locale: 2.0 becomes "2" and 0.1 stays "0.1". The value must be finite, as JSON has
// no form for infinity.
std::string formatNumber(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Reads one object into `out`; returns what is wrong with it, if anything.
class LineReader {
 public:
  // Keeps references only, so both the object and the event must outlive the reader.
  LineReader(const json& object, InputEvent& out) : j_(object), out_(out) {}

  std::optional<std::string> read(double previousT) {
    if (!j_.is_object()) return "expected a JSON object";
    if (auto e = readNumber("t", out_.t)) return e;
    // Tested before the order check: previousT starts at 0, so a first line with -1 would
    // otherwise be reported as going back in time. Equal times pass both checks.
    if (out_.t < 0) return "\"t\" is negative (" + formatNumber(out_.t) + ")";
    if (out_.t < previousT)
      return "\"t\" goes back in time (" + formatNumber(out_.t) + " after " + formatNumber(previousT) + ")";
    std::string typeName;
    if (auto e = readString("type", typeName)) return e;
    const auto type = parseInputEventType(typeName);
    if (!type) return "unknown type " + jsonString(typeName);
    out_.type = *type;
    // Runs once the type is known, since the type decides which fields are allowed.
    if (auto e = checkFields()) return e;
    switch (out_.type) {
      case InputEventType::Down:
      case InputEventType::Move:
      case InputEventType::Up: return position();
      case InputEventType::Touch: return touch();
      case InputEventType::Key: return key();
      case InputEventType::Motion: return motion();
      case InputEventType::Pause:
      case InputEventType::Resume:
      case InputEventType::Quit: return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  // With type "key", a field "x" is known but does not belong, while "xx" is unknown; the two get
  // different messages.
  std::optional<std::string> checkFields() const {
    const auto allowed = fieldsOf(out_.type);
    for (const auto& [name, value] : j_.items()) {
      if (name == "t" || name == "type") continue;
      if (std::find(knownFields.begin(), knownFields.end(), name) == knownFields.end())
        return "unknown field " + jsonString(name);
      if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
        return "field " + jsonString(name) + " does not belong to a " + jsonString(inputEventTypeName(out_.type)) +
               " event";
    }
    return std::nullopt;
  }

  std::optional<std::string> position() {
    // One coordinate is enough to count as x/y, so {"x": 5} alone goes on to fail with a missing
    // "y" rather than a missing position.
    const bool hasXY = j_.contains("x") || j_.contains("y");
    const bool hasAt = j_.contains("at");
    if (hasXY && hasAt) return "give either \"x\" and \"y\" or \"at\", not both";
    if (!hasXY && !hasAt) return "missing position: give \"x\" and \"y\", or \"at\"";
    if (hasAt) {
      if (auto e = readString("at", out_.at)) return e;
      if (out_.at.empty()) return "field \"at\" is empty";
      return std::nullopt;
    }
    if (auto e = readNumber("x", out_.x)) return e;
    return readNumber("y", out_.y);
  }

  std::optional<std::string> touch() {
    // Indexing a const json object with an absent key is undefined, so each lookup in this class
    // comes after a contains() test.
    if (!j_.contains("id")) return missing("id");
    const json& id = j_["id"];
    // Integers above the signed 64-bit range read back negative and fail too.
    const std::int64_t value = id.is_number_integer() ? id.get<std::int64_t>() : -1;
    // A value that is not an integer was turned into -1 above, so 1.5, "3" and -2 all end here.
    // The upper bound keeps the cast to int exact.
    if (value < 0 || value > INT_MAX) return "field \"id\" must be a whole number from 0 to " + std::to_string(INT_MAX);
    out_.id = static_cast<int>(value);
    std::string phaseName;
    if (auto e = readString("phase", phaseName)) return e;
    const auto phase = parseTouchPhase(phaseName);
    if (!phase) return "unknown phase " + jsonString(phaseName) + " (began, moved, stationary, ended or cancelled)";
    out_.phase = *phase;
    return position();
  }

  std::optional<std::string> key() {
    std::string keyText;
    if (auto e = readString("key", keyText)) return e;
    const auto k = parseKey(keyText);
    if (!k) return "unknown key " + jsonString(keyText);
    out_.key = *k;
    std::string stateText;
    if (auto e = readString("state", stateText)) return e;
    const auto s = parseKeyState(stateText);
    if (!s) return "unknown state " + jsonString(stateText) + " (down or up)";
    out_.state = *s;
    return std::nullopt;
  }

  std::optional<std::string> motion() {
    if (auto e = readNumber("dx", out_.dx)) return e;
    return readNumber("dy", out_.dy);
  }

  static std::string missing(std::string_view name) { return "missing field " + jsonString(name); }

  // Whole numbers are accepted too and become doubles. `out` is written before the finite check,
  // so after an error its value must not be used.
  std::optional<std::string> readNumber(const char* name, double& out) const {
    if (!j_.contains(name)) return missing(name);
    const json& v = j_[name];
    if (!v.is_number()) return "field " + jsonString(name) + " must be a number";
    out = v.get<double>();
    if (!std::isfinite(out)) return "field " + jsonString(name) + " is out of range";
    return std::nullopt;
  }

  std::optional<std::string> readString(const char* name, std::string& out) const {
    if (!j_.contains(name)) return missing(name);
    const json& v = j_[name];
    if (!v.is_string()) return "field " + jsonString(name) + " must be a string";
    out = v.get<std::string>();
    return std::nullopt;
  }

  const json& j_;
  InputEvent& out_;
};

bool skipped(std::string_view line) {
  // Counting '\r' as space makes an empty line in a file with Windows line ends blank as well. A
  // '#' may follow indentation.
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::string InputFileError::text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

InputFileResult parseInputText(std::string_view text, const std::string& file) {
  std::vector<InputEvent> events;
  double previousT = 0.0;
  int lineNumber = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // The last line may lack a newline. For "a\nb" the second search finds nothing, end becomes 3
    // and begin 4, which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Counted before the skip, so that blank and comment lines keep reported numbers in step with
    // the file.
    ++lineNumber;
    if (skipped(line)) continue;
    json j;
    if (const auto error = parseJson(line, j))
      return InputFileError{file, lineNumber, "not valid JSON (at byte " + std::to_string(error->byte) + ": " +
                                                  error->message + ")"};
    // A fresh event for each line: fields the line does not give keep their defaults and nothing
    // carries over from the line before.
    InputEvent event;
    if (auto error = LineReader(j, event).read(previousT)) return InputFileError{file, lineNumber, *error};
    previousT = event.t;
    events.push_back(std::move(event));
  }
  // Text with no events gives an empty list, not an error.
  return events;
}

InputFileResult loadInputFile(const std::string& path) {
  const FileText file = readRegularFile(path, kLargeFileLimit);
  if (file.missing()) return InputFileError{path, 0, "cannot open: No such file or directory"};
  if (!file.ok()) return InputFileError{path, 0, "cannot read: " + file.error};
  return parseInputText(file.text, path);
}

// Writes only the fields that belong to the event's type, because checkFields would reject others
// on reading; any left out read back as defaults. A touch with id 2 beginning at (10, 20) at 1.5 s
// gives {"t": 1.5, "type": "touch", "id": 2, "phase": "began", "x": 10, "y": 20}.
std::string formatInputEvent(const InputEvent& e) {
  std::string out = "{\"t\": " + formatNumber(e.t) + ", \"type\": " + jsonString(inputEventTypeName(e.type));
  auto field = [&out](std::string_view name, const std::string& value) {
    out += ", " + jsonString(name) + ": " + value;
  };
  switch (e.type) {
    case InputEventType::Touch:
      field("id", std::to_string(e.id));
      field("phase", jsonString(touchPhaseName(e.phase)));
      break;
    case InputEventType::Key:
      field("key", jsonString(keyName(e.key)));
      field("state", jsonString(keyStateName(e.state)));
      break;
    case InputEventType::Motion:
      field("dx", formatNumber(e.dx));
      field("dy", formatNumber(e.dy));
      break;
    default: break;
  }
  if (e.hasPosition()) {
    // A target wins over x/y, as position() refuses a line that has both.
    if (e.at.empty()) {
      field("x", formatNumber(e.x));
      field("y", formatNumber(e.y));
    } else {
      field("at", jsonString(e.at));
    }
  }
  return out + "}";
}

}  // namespace spruce
