#pragma once
// Scripted input files: JSON Lines, one input event an object a line, e.g.
//   {"t": 1.25, "type": "down", "x": 640, "y": 360}
//   {"t": 2, "type": "touch", "id": 0, "phase": "began", "at": "Level/Sponge"}
//   {"t": 3.5, "type": "key", "key": "Escape", "state": "up"}
// `t` is real seconds since start and never decreases. Blank lines and lines
// starting with '#' are skipped. The recorder writes the same format.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/InputEvent.h"

namespace spruce {

struct InputFileError {
  std::string file;
  int line = 0;  // 1-based; 0 when the file as a whole is at fault
  std::string message;

  // "FILE:LINE: message", or "FILE: message" for the whole file.
  std::string text() const;
};

using InputFileResult = std::variant<std::vector<InputEvent>, InputFileError>;

// Reads and checks a whole file; the first bad line stops it.
InputFileResult loadInputFile(const std::string& path);
// The same for text already in memory; `file` names it in errors.
InputFileResult parseInputText(std::string_view text, const std::string& file);

// One line of an input file, without the newline, that reads back as exactly
// `event` (numbers are written with as many digits as a round trip needs).
std::string formatInputEvent(const InputEvent& event);

}  // namespace spruce
