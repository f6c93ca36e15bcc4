#pragma once
// Parsing JSON from outside the game without letting any of the library's
// errors escape: syntax errors, numbers beyond the range of a double ("1e999"),
// bad UTF-8 and text after the value all come back as a JsonError that names
// the line and column, instead of an exception that would end the game.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace spruce {

struct JsonError {
  std::size_t byte = 0;  // 1-based offset of the character at fault
  std::size_t line = 1;
  std::size_t column = 1;
  std::string message;  // the library's reason, without its tag and position

  // "line 3, column 7: number overflow parsing '1e999'"
  std::string text() const { return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message; }
};

namespace detail {

// The library's reason without "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string jsonReason(const std::string& what);
// Line and column of the 1-based `byte` in `text`.
void locateJsonError(std::string_view text, JsonError& error);

// Builds the value as the library's own DOM parser does, but records the first
// error instead of throwing it.
template <class BasicJson>
class RecordingDomParser : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
 public:
  RecordingDomParser(BasicJson& out, std::optional<JsonError>& error)
      : nlohmann::detail::json_sax_dom_parser<BasicJson>(out, false), error_(error) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& ex) {
    if (!error_) error_ = JsonError{byte, 1, 1, jsonReason(ex.what())};
    return nlohmann::detail::json_sax_dom_parser<BasicJson>::parse_error(byte, token, ex);
  }

 private:
  std::optional<JsonError>& error_;
};

}  // namespace detail

// Parses all of `text` (one value, nothing after it but white space) into `out`;
// on an error `out` is left discarded and the error is returned.
template <class BasicJson = nlohmann::json>
std::optional<JsonError> parseJson(std::string_view text, BasicJson& out) {
  std::optional<JsonError> error;
  out = BasicJson();
  detail::RecordingDomParser<BasicJson> sax(out, error);
  try {
    BasicJson::sax_parse(text, &sax);
  } catch (const nlohmann::json::exception& e) {
    // The parser reports every error through the handler; this is only a guard.
    if (!error) error = JsonError{text.size(), 1, 1, detail::jsonReason(e.what())};
  }
  if (error) {
    out = BasicJson(nlohmann::detail::value_t::discarded);
    detail::locateJsonError(text, *error);
  }
  return error;
}

}  // namespace spruce
