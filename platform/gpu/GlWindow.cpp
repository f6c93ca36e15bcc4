#include "platform/gpu/GlWindow.h"

#include <SDL.h>
#include <malloc.h>

#include "platform/core/Log.h"
#include "platform/gpu/GlApi.h"

namespace spruce {

namespace {
const char* glText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(gl::GetString(name));
  return text ? text : "?";
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own multisampled target and copies the result
  // over, so the window itself needs neither depth nor samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    // Some drivers hand out only what they call a compatibility context; take it if it runs 3.3 shaders.
    logWarning("no OpenGL 3.3 core context (", SDL_GetError(), "); trying the driver's default context");
    SDL_GL_ResetAttributes();
    w->context_ = SDL_GL_CreateContext(w->window_);
  }
  if (!w->context_) {
    error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
  std::string missing;
  if (!gl::load(missing)) {
    error = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  GLint major = 0, minor = 0;
  gl::GetIntegerv(GL_MAJOR_VERSION, &major);
  gl::GetIntegerv(GL_MINOR_VERSION, &minor);
  w->description_ = std::string(glText(GL_VERSION)) + ", " + glText(GL_RENDERER);
  if (major * 10 + minor < 33) {
    error = "OpenGL 3.3 is needed, the driver gives " + w->description_;
    return nullptr;
  }
  // A software rasterizer allocates and frees its binning memory every frame;
  // keeping freed memory in the process spares the page faults of taking it back.
  if (gl::softwareRasterizer()) {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    logInfo("vsync is not available: ", SDL_GetError());
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::vsync() const { return SDL_GL_GetSwapInterval() != 0; }

}  // namespace spruce
