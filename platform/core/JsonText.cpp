/*
 * Turns the JSON library's exception text and byte offset into the bare reason, line and column of
 * a JsonError.
 */
#include "platform/core/JsonText.h"

#include <algorithm>

namespace spruce::detail {

std::string jsonReason(const std::string& what) {
  std::string reason = what;
  if (reason.starts_with("[json.exception.")) {
    const auto close = reason.find("] ");
    if (close != std::string::npos) reason.erase(0, close + 2);
  }
  if (reason.starts_with("parse error")) {
    const auto colon = reason.find(": ");
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  return reason;
}

void locateJsonError(std::string_view text, JsonError& error) {
  const std::size_t before = std::min(error.byte == 0 ? 0 : error.byte - 1, text.size());
  const std::string_view head = text.substr(0, before);
  error.line = 1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
  const auto lastNewline = head.rfind('\n');
  error.column = 1 + (lastNewline == std::string_view::npos ? before : before - lastNewline - 1);
}

}  // namespace spruce::detail
