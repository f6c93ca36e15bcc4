// Scripted input: whatever parses formats back to lines that parse to the same events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/FuzzCheck.h"
#include "platform/input/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const InputFileResult first = parseInputText(text, "fuzz.jsonl");
  if (const auto* error = std::get_if<InputFileError>(&first)) {
    // Refused input passes, provided the error gives a reason and a line counted from 1.
    fuzz::check(!error->message.empty() && error->line >= 1, "an error without a reason or a line");
    return 0;
  }
  const auto& events = std::get<std::vector<InputEvent>>(first);
  std::string formatted;
  // No events leave the text empty, and that empty text must then parse to an empty list as well.
  for (const InputEvent& e : events) formatted += formatInputEvent(e) + "\n";
  const InputFileResult again = parseInputText(formatted, "formatted.jsonl");
  // The call to fail never returns, so std::get below is reached only when the result holds
  // events; on an error it would throw instead of reporting the reason.
  if (const auto* error = std::get_if<InputFileError>(&again)) fuzz::fail("formatted events do not parse: " + error->text());
  fuzz::check(std::get<std::vector<InputEvent>>(again) == events, "formatted events read back different:\n" + formatted);
  return 0;
}
