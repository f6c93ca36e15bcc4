#pragma once
// An SDL window with an OpenGL 3.3 core context made current on it. Hidden
// windows serve offscreen rendering (tests, screenshots, benchmarks) under
// SDL's offscreen video driver as well as on a desktop.
#include <memory>
#include <string>

struct SDL_Window;

namespace spruce {

struct GlWindowSettings {
  std::string title = "Spruce";
  int width = 1280;  // window size in screen points
  int height = 720;
  bool hidden = false;
  bool resizable = true;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  bool vsync = true;
};

class GlWindow {
 public:
  // Starts SDL's video, opens the window and its context, and loads the GL
  // entry points; null, with the reason in `error`, when any of that fails.
  static std::unique_ptr<GlWindow> open(const GlWindowSettings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // In screen points (what mouse positions are in).
  void windowSize(int& width, int& height) const;
  // In pixels, which on a HiDPI screen is more than the window size.
  void drawableSize(int& width, int& height) const;
  void swap();
  // Whether swapping waits for the display's refresh.
  bool vsync() const;
  // "4.5 (Core Profile) Mesa ..., llvmpipe ...": what the driver gave.
  const std::string& description() const { return description_; }

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string description_;
};

}  // namespace spruce
