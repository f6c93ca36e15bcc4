#pragma once
// A linked vertex + fragment program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/gpu/GlApi.h"

namespace spruce {

class ShaderProgram {
 public:
  // Compiles and links sources without a #version line, which is added for
  // the current context's API; on failure ok() is false and error() holds the driver's log.
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }
  void use() const { gl::UseProgram(program_); }

  // Setters for the program in use; names it does not have are ignored, as
  // the driver drops uniforms a shader never reads.
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, const Vec2& value);
  void set(const char* name, const Vec3& value);
  void set(const char* name, const Vec4& value);
  void set(const char* name, const Mat3& value);
  void set(const char* name, const Mat4& value);

 private:
  GLint location(const char* name);

  std::string name_;
  GLuint program_ = 0;
  std::string error_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace spruce
