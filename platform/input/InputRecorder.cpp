/*
 * Records applied events through Input's listener, which the constructor installs and the
 * destructor removes before it closes the file. A failed open leaves file_ null, and then no
 * listener is set or removed.
 */
#include "platform/input/InputRecorder.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputFile.h"

namespace spruce {

InputRecorder::InputRecorder(Input& input, const std::string& path)
    : input_(input), path_(path), file_(std::fopen(path.c_str(), "w")) {
  if (!file_) {
    error_ = path + ": cannot write input recording: " + std::strerror(errno);
    return;
  }
  assert(!input_.hasAppliedListener() && "one recorder at a time");
  input_.setAppliedListener([this](const InputEvent& e) { write(e); });
}

InputRecorder::~InputRecorder() {
  if (!file_) return;
  input_.setAppliedListener(nullptr);
  std::fclose(file_);
}

void InputRecorder::write(const InputEvent& event) {
  // After one failed write later events are dropped, so nothing is appended behind a line that may
  // be cut short.
  if (failed_) return;
  const std::string line = formatInputEvent(event) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    // A full disk should not end the game; the recording just stops here.
    logError(path_, ": input recording stopped: ", std::strerror(errno));
    failed_ = true;
  }
}

}  // namespace spruce
