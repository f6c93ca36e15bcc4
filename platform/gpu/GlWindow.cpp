#include "platform/gpu/GlWindow.h"

#include <SDL.h>
#include <malloc.h>

#include <string_view>

#include "platform/core/Log.h"
#include "platform/gpu/GlApi.h"

namespace spruce {

namespace {
const char* glText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(gl::GetString(name));
  return text ? text : "?";
}

// SDL falls back to these when there is no display; a window on them is never seen.
bool showsNothing(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

void askFor(GraphicsApi api) {
  SDL_GL_ResetAttributes();
  const bool es = api == GraphicsApi::Es;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own multisampled target and copies the result
  // over, so the window itself needs neither depth nor samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = settings.hidden ? std::string("cannot start video: ") + SDL_GetError()
                            : std::string("no display to open a window on (") + SDL_GetError() +
                                  "); use --headless to play without one";
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  if (!settings.hidden && showsNothing(SDL_GetCurrentVideoDriver())) {
    error = std::string("no display to open a window on (SDL's video driver is \"") + SDL_GetCurrentVideoDriver() +
            "\"); use --headless to play without one";
    return nullptr;
  }
#ifdef __ANDROID__
  const GraphicsApi first = GraphicsApi::Es;
#else
  const GraphicsApi first = settings.api == GraphicsApi::Automatic ? GraphicsApi::Desktop : settings.api;
#endif
  if (w->create(settings, first, error)) return w;
  if (settings.api != GraphicsApi::Automatic || first == GraphicsApi::Es) return nullptr;
  logWarning(error, "; trying OpenGL ES 3.0");
  // Destroying the window also unloads SDL's GL library, so the next window
  // loads it afresh for ES (on X11 SDL then picks between GLX and EGL).
  w->destroy();
  std::string esError;
  if (w->create(settings, GraphicsApi::Es, esError)) return w;
  error += "; " + esError;
  return nullptr;
}

bool GlWindow::create(const GlWindowSettings& settings, GraphicsApi api, std::string& error) {
  const bool es = api == GraphicsApi::Es;
  askFor(api);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ && !es) {
    // Some drivers hand out only what they call a compatibility context; take it if it runs 3.3 shaders.
    logWarning("no OpenGL 3.3 core context (", SDL_GetError(), "); trying the driver's default context");
    SDL_GL_ResetAttributes();
    context_ = SDL_GL_CreateContext(window_);
  }
  const char* const wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3";
  if (!context_) {
    error = std::string("cannot create an ") + wanted + " context: " + SDL_GetError();
    return false;
  }
  std::string missing;
  if (!gl::load(missing)) {
    error = std::string("the ") + wanted + " driver lacks " + missing;
    return false;
  }
  GLint major = 0, minor = 0;
  gl::GetIntegerv(GL_MAJOR_VERSION, &major);
  gl::GetIntegerv(GL_MINOR_VERSION, &minor);
  es_ = gl::es();
  // ES drivers start their version with "OpenGL ES"; desktop ones give the number alone.
  description_ = std::string(es_ ? "" : "OpenGL ") + glText(GL_VERSION) + ", " + glText(GL_RENDERER);
  // A default context may be desktop GL older than 3.3, or ES where desktop was asked for.
  if (es_ != es || major * 10 + minor < (es ? 30 : 33)) {
    error = std::string(wanted) + " is needed, the driver gives " + description_;
    return false;
  }
  // A software rasterizer allocates and frees its binning memory every frame;
  // keeping freed memory in the process spares the page faults of taking it back.
  if (gl::softwareRasterizer()) {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    logInfo("vsync is not available: ", SDL_GetError());
  return true;
}

void GlWindow::destroy() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

GlWindow::~GlWindow() {
  destroy();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::vsync() const { return SDL_GL_GetSwapInterval() != 0; }

}  // namespace spruce
