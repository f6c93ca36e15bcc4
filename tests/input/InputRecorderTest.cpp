/*
 * Records the input applied by an engine, replays the file in a second engine and requires the
 * same state in every frame and the same bytes in the second recording. The live run stamps and
 * queues events just before each frame, whereas the replay queues them all at once and lets their
 * times choose the frame. Both runs must therefore use the same frame step and the same target
 * resolver. Further tests check when a line reaches the disk and what happens if the file cannot
 * be created.
 */
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/CoreFixture.h"
#include "input/InputEvents.h"
#include "platform/input/Input.h"
#include "platform/input/InputFile.h"

namespace spruce::test {
namespace {

using T = InputEventType;
namespace fs = std::filesystem;

// Owns a unique temporary directory and removes it with everything inside. Declared before an
// engine or recorder, it is destroyed after them.
class ScratchFile {
 public:
  ScratchFile() {
    std::string pattern = (fs::path(testing::TempDir()) / "spruce-input-XXXXXX").string();
    // The ASSERT macros return from the function and cannot be used in a constructor, so the
    // failure is only recorded.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    dir_ = pattern;
  }
  ~ScratchFile() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
  }
  // Only builds the name; no file or subdirectory is created.
  std::string path(const char* name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// Reads the bytes unchanged, and gives an empty string if the file cannot be opened.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one frame of input looked like, compared bit for bit.
struct FrameState {
  Vec2 pointer;
  bool down, up, held;
  std::vector<Touch> touches;
  float motionX, motionY;
  bool backKeyUp;

  bool operator==(const FrameState& o) const {
    // Comparing memory tells 0.0 from -0.0, which == on floats would not.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Must come before the loop, which uses this side's count to index both lists.
    if (touches.size() != o.touches.size()) return false;
    for (std::size_t i = 0; i < touches.size(); ++i)
      if (!same(touches[i], o.touches[i])) return false;
    return same(pointer, o.pointer) && down == o.down && up == o.up && held == o.held && same(motionX, o.motionX) &&
           same(motionY, o.motionY) && backKeyUp == o.backKeyUp;
  }
};

// Copies the state out, to be called right after a frame, because the next frame replaces it.
FrameState capture(const Input& in) {
  FrameState s{in.pointerPosition(), in.pointerDown(), in.pointerUp(), in.pointerHeld(), {}, in.motionX(),
               in.motionY(), in.backKeyUp()};
  for (int i = 0; i < in.touchCount(); ++i) s.touches.push_back(in.touch(i));
  return s;
}

// A live session: events arrive between frames, stamped with the current time.
std::vector<FrameState> runLiveSession(Engine& engine) {
  Input& input = engine.system<Input>();
  // A fixed point stands for whatever target is named, so "Button" needs no UI. The replay must
  // return the same point or its pointer positions would differ.
  input.setTargetResolver([](const std::string&, std::string&) { return std::optional<Vec2>(Vec2(0.1f, 0.2f)); });
  const std::vector<std::vector<InputEvent>> arrivals = {
      {pointerEvent(T::Down, 100.3, 200.7)},
      {},
      {pointerEvent(T::Move, 1.0 / 3.0, 719.123456789), motionEvent(0.1, -0.7)},
      {touchEvent(0, TouchPhase::Began, 50.5, 60.25), touchEvent(1, TouchPhase::Began, 9, 9)},
      {touchEvent(0, TouchPhase::Moved, 51.75, 61), keyEvent(Key::Escape, KeyState::Down)},
      {touchEvent(0, TouchPhase::Ended, 52, 62), keyEvent(Key::Escape, KeyState::Up), targetEvent(T::Up, "Button")},
      {{.type = T::Pause}, {.type = T::Resume}},
  };
  std::vector<FrameState> states;
  for (const auto& events : arrivals) {
    for (InputEvent e : events) {
      // This is the time before the coming frame, so the first event is queued at 0 and applied,
      // and recorded, at 1/60.
      e.t = engine.time().unscaledTime;
      input.queue(e);
    }
    engine.frame(1.0 / 60.0);
    states.push_back(capture(input));
  }
  return states;
}

std::vector<FrameState> replay(Engine& engine, const std::vector<InputEvent>& events, std::size_t frameCount) {
  Input& input = engine.system<Input>();
  input.setTargetResolver([](const std::string&, std::string&) { return std::optional<Vec2>(Vec2(0.1f, 0.2f)); });
  // Queued all at once: an event recorded at 1/60 is taken by the first frame and later ones wait
  // for their turn.
  input.queue(events);
  std::vector<FrameState> states;
  for (std::size_t i = 0; i < frameCount; ++i) {
    engine.frame(1.0 / 60.0);
    states.push_back(capture(input));
  }
  return states;
}

TEST(InputRecorderTest, RecordingReplaysToTheSameFramesAndTheSameFile) {
  ScratchFile scratch;
  const std::string first = scratch.path("first.jsonl");
  const std::string second = scratch.path("second.jsonl");

  std::vector<FrameState> live;
  {
    Engine engine;
    InputRecorder recorder(engine.system<Input>(), first);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    live = runLiveSession(engine);
  }
  const InputFileResult loaded = loadInputFile(first);
  ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(loaded)) << std::get<InputFileError>(loaded).text();
  const auto& events = std::get<std::vector<InputEvent>>(loaded);
  // The seven arrivals hold 1, 0, 2, 2, 2, 3 and 2 events, which puts the one aimed at "Button" at
  // index 9.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0], pointerEvent(T::Down, 100.3, 200.7, 1.0 / 60.0)) << "t is the time of the frame applying it";
  EXPECT_EQ(events[9].at, "Button") << "targets are recorded as targets";

  std::vector<FrameState> replayed;
  {
    Engine engine;
    InputRecorder recorder(engine.system<Input>(), second);
    replayed = replay(engine, events, live.size());
  }
  EXPECT_TRUE(replayed == live);
  // Equal bytes mean that replaying moved no event to another frame and changed no digit.
  EXPECT_EQ(readText(second), readText(first));
}

TEST(InputRecorderTest, EveryLineIsOnDiskAsSoonAsItIsApplied) {
  ScratchFile scratch;
  const std::string path = scratch.path("live.jsonl");
  Engine engine;
  Input& input = engine.system<Input>();
  InputRecorder recorder(input, path);
  input.queue(keyEvent(Key::F1, KeyState::Down));
  // Due at 0.05, after the single frame at about 0.017, so it stays queued and must not be in the
  // file.
  input.queue(keyEvent(Key::F1, KeyState::Up, 0.05));
  engine.frame(1.0 / 60.0);
  // Read while the recorder is still alive, so the line cannot have waited for the file to be
  // closed.
  EXPECT_EQ(readText(path), formatInputEvent(keyEvent(Key::F1, KeyState::Down, 1.0 / 60.0)) + "\n");
}

TEST(InputRecorderTest, UnwritablePathIsReportedAndNothingIsRecorded) {
  ScratchFile scratch;
  // The parent directory does not exist, so the file cannot be created.
  const std::string path = scratch.path("no-such-dir/rec.jsonl");
  Engine engine;
  Input& input = engine.system<Input>();
  InputRecorder recorder(input, path);
  EXPECT_FALSE(recorder.ok());
  EXPECT_EQ(recorder.error(), path + ": cannot write input recording: No such file or directory");
  // A recorder that failed to open its file must leave no listener behind on the input.
  EXPECT_FALSE(input.hasAppliedListener());
}

}  // namespace
}  // namespace spruce::test

