#pragma once
// Writes every event Input applies to an input file, one line each and
// flushed at once, so a crash keeps everything up to it. Each line's t is
// the real time the event was applied; replaying the file with the same
// frame times applies every event in the same frame, at the same position.
#include <cstdio>
#include <string>

namespace spruce {

class Input;
struct InputEvent;

class InputRecorder {
 public:
  // Starts recording `input` into `path` (truncated). If the file cannot be
  // opened, ok() is false, error() says why and nothing is recorded.
  // The recorder must go before the engine that owns `input`.
  InputRecorder(Input& input, const std::string& path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void write(const InputEvent& event);

  Input& input_;
  std::string path_;
  std::string error_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace spruce
