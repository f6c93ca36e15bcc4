/*
 * Fills the function pointers declared in the header and answers questions about the current
 * context from its version and renderer strings.
 */
#include "platform/gpu/GlApi.h"

#include <SDL.h>

#include <string_view>

namespace spruce::gl {

namespace {
bool currentIsEs = false;
}

bool load(std::string& missing) {
// Expands once per list entry, so Clear is looked up as "glClear". The first null result ends the
// load, with earlier pointers already set.
#define SPRUCE_GL_LOAD(type, name)                                           \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));          \
  if (!name) {                                                               \
    missing = "gl" #name;                                                    \
    return false;                                                            \
  }
  SPRUCE_GL_FUNCTIONS(SPRUCE_GL_LOAD)
#undef SPRUCE_GL_LOAD
  // An ES context names itself first: "OpenGL ES 3.2 Mesa ...".
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  // Stays false until a load succeeds in an ES context.
  currentIsEs = version && std::string_view(version).starts_with("OpenGL ES");
  return true;
}

bool es() { return currentIsEs; }

bool softwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(GetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(software) != renderer.npos) return true;
  return false;
}

}  // namespace spruce::gl
