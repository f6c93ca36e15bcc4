/*
 * Builds a GL program from two sources and sends uniform values to it. The constructor compiles
 * both stages and links them, keeping the program only if everything worked; otherwise program_
 * stays 0 and error_ holds a message. The setters find their uniform through location() and write
 * to whichever program is current, so use() must come first.
 */
#include "platform/gpu/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/gpu/Shaders.h"

namespace spruce {

namespace {
GLuint compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = gl::CreateShader(stage);
  // The prologue goes first because GLSL allows only comments and white space before #version;
  // null lengths below mean both strings are zero-terminated.
  const char* const parts[] = {shaders::prologue(), source};
  gl::ShaderSource(shader, 2, parts, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  gl::DeleteShader(shader);
  return 0;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error_);
  // A failed vertex stage skips the fragment stage, so error_ keeps the vertex log.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error_) : 0;
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    error_ = name_ + ": " + error_;
    return;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::LinkProgram(program);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint linked = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    error_ = name_ + ": link: " + log;
    gl::DeleteProgram(program);
    return;
  }
  program_ = program;
}

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

// A name the program lacks gives -1, which is cached as well and which glUniform calls silently
// ignore.
GLint ShaderProgram::location(const char* name) {
  auto found = locations_.find(name);
  if (found == locations_.end()) found = locations_.emplace(name, gl::GetUniformLocation(program_, name)).first;
  return found->second;
}

void ShaderProgram::set(const char* name, int value) { gl::Uniform1i(location(name), value); }
void ShaderProgram::set(const char* name, float value) { gl::Uniform1f(location(name), value); }
void ShaderProgram::set(const char* name, const Vec2& v) { gl::Uniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(const char* name, const Vec3& v) { gl::Uniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, const Vec4& v) { gl::Uniform4f(location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::set(const char* name, const Mat3& m) {
  gl::UniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const Mat4& m) {
  gl::UniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace spruce
