#pragma once
// An SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context made current
// on it. Hidden windows serve offscreen rendering (tests, screenshots,
// benchmarks) under SDL's offscreen video driver as well as on a desktop.
#include <memory>
#include <string>

struct SDL_Window;

namespace spruce {

// Which OpenGL the context speaks. The renderer draws the same pictures through either.
enum class GraphicsApi {
  Automatic,  // desktop OpenGL where the driver offers it, else OpenGL ES (always ES on Android)
  Desktop,    // OpenGL 3.3 core
  Es,         // OpenGL ES 3.0, as phones have
};

struct GlWindowSettings {
  std::string title = "Spruce";
  int width = 1280;  // window size in screen points
  int height = 720;
  bool hidden = false;  // a visible window needs a display; a hidden one draws offscreen without
  bool resizable = true;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  bool vsync = true;
  GraphicsApi api = GraphicsApi::Automatic;
};

class GlWindow {
 public:
  // Starts SDL's video, opens the window and its context, and loads the GL
  // entry points; null, with the reason in `error`, when any of that fails
  // (a visible window fails when there is no display to show it on).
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
  // Whether the context is OpenGL ES.
  bool es() const { return es_; }
  // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ..." or "OpenGL ES 3.2 Mesa ...,
  // llvmpipe ...": what the driver gave.
  const std::string& description() const { return description_; }

 private:
  GlWindow() = default;
  // Opens the window and a context of one API; false, with the reason, when the driver has none.
  bool create(const GlWindowSettings& settings, GraphicsApi api, std::string& error);
  void destroy();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  std::string description_;
};

}  // namespace spruce
