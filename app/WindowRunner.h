#pragma once
// Runs the game with the GPU renderer: in a window (real frame times, sound,
// mouse, touch and keyboard from SDL), or with --headless --render on a
// hidden offscreen window at fixed 1/60 s frames, for screenshots.
#include <functional>
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "platform/audio/OpeningMixer.h"
#include "platform/gpu/GlWindow.h"
#include "platform/gpu/Renderer.h"

namespace spruce {

// Headless runs, drawn or not, step exactly this much real time a frame.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

class WindowRunner {
 public:
  // Opens the window and the renderer for `session`; null, with the reason in
  // `error`, when there is no display or no usable OpenGL.
  static std::unique_ptr<WindowRunner> open(GameSession& session, std::string& error);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Frames until the game quits, a limit is reached or `stop` says so;
  // returns the exit status.
  int run(const std::function<bool()>& stop);

 private:
  explicit WindowRunner(GameSession& session) : session_(session) {}
  int runWindowed(const std::function<bool()>& stop);
  int runHeadless(const std::function<bool()>& stop);
  bool headless() const { return session_.options().headless; }
  // Screenshots due at the clock's time; false when one could not be written.
  bool takeDueScreenshots();
  bool saveScreenshot(const std::string& path);
  void saveTimestampedScreenshot();
  // One frame of the game; with --frame-stats, timed to the end of its drawing.
  void frame(double seconds);
  // With --frame-stats, after the run: times trivial frames at the same size,
  // which the report reads the scenes against.
  void measureTrivialFrames();
  static constexpr int kTrivialFrames = 120;

  GameSession& session_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  OpeningMixer* audio_ = nullptr;  // the window's mixer, which the audio system owns
  std::size_t nextShot_ = 0;  // into the sorted screenshot times
  std::vector<Options::ShotTime> shots_;
  FrameStats stats_;
};

}  // namespace spruce
