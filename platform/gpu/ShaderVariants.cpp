/*
 * Compiles a shader variant the first time its feature bits are asked for and keeps it under those
 * bits. get() has withDefines() turn the bits into #define lines, builds the program and runs the
 * set-up callback.
 */
#include "platform/gpu/ShaderVariants.h"

#include "platform/core/Log.h"

namespace spruce {

ShaderVariants::ShaderVariants(const char* name, const char* vertexSource, const char* fragmentSource,
                               std::vector<std::string> features, SetUp setUp)
    : name_(name),
      vertex_(vertexSource),
      fragment_(fragmentSource),
      features_(std::move(features)),
      setUp_(std::move(setUp)) {
  get(0);
}

// Bit i stands for features_[i]: 5 (binary 101) defines the first and third names, ahead of the
// source.
std::string ShaderVariants::withDefines(const char* source, unsigned features) const {
  std::string text;
  for (std::size_t bit = 0; bit < features_.size(); ++bit)
    if (features & (1u << bit)) text.append("#define ").append(features_[bit]).append("\n");
  return text.append(source);
}

ShaderProgram* ShaderVariants::get(unsigned features) {
  auto found = programs_.find(features);
  if (found == programs_.end()) {
    std::string label = name_;
    for (std::size_t bit = 0; bit < features_.size(); ++bit)
      if (features & (1u << bit)) label += "+" + features_[bit];
    auto program = std::make_unique<ShaderProgram>(label.c_str(), withDefines(vertex_.c_str(), features).c_str(),
                                                   withDefines(fragment_.c_str(), features).c_str());
    if (!program->ok()) {
      logError("shader ", program->error());
      error_ += program->error() + "\n";
    } else if (setUp_) {
      // The callback's setters write to the current program, so this one is bound first.
      program->use();
      setUp_(*program);
    }
    // Failures are stored too, so a broken combination is compiled and logged once.
    found = programs_.emplace(features, std::move(program)).first;
  }
  return found->second->ok() ? found->second.get() : nullptr;
}

}  // namespace spruce
