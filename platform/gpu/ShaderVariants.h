#pragma once
// One program source compiled once per combination of its optional features,
// each feature a #define seen by both stages. A draw then pays only for what
// its material uses: a software rasterizer runs both sides of every branch,
// so a texture read behind `if (useTexture)` costs every pixel it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/ShaderProgram.h"

namespace spruce {

class ShaderVariants {
 public:
  // Sources have no #version line (ShaderProgram adds it); `features[i]` is the define of
  // bit i. `setUp` runs once on each new program, in use, for uniforms that
  // never change (texture units, say). The plain variant is compiled at once
  // so that ok() tells early.
  using SetUp = std::function<void(ShaderProgram&)>;
  ShaderVariants(const char* name, const char* vertexSource, const char* fragmentSource,
                 std::vector<std::string> features, SetUp setUp = {});

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The program for this combination, compiled on first use. Null when it
  // does not compile; the reason is added to error().
  ShaderProgram* get(unsigned features);

 private:
  std::string withDefines(const char* source, unsigned features) const;

  std::string name_;
  std::string vertex_, fragment_;
  std::vector<std::string> features_;
  SetUp setUp_;
  std::map<unsigned, std::unique_ptr<ShaderProgram>> programs_;
  std::string error_;
};

}  // namespace spruce
