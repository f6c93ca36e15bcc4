#include "platform/gpu/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace spruce {

FrameTarget::FrameTarget(int samples) {
  GLint most = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  if (samples_ < 2) samples_ = 0;
  if (samples > 1 && samples_ == 0) logInfo("the GPU has no multisampling; edges are drawn without it");
}

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  const GLuint framebuffers[] = {multisampled_, resolved_};
  gl::DeleteFramebuffers(2, framebuffers);
  const GLuint renderbuffers[] = {msColor_, msDepth_, resolvedDepth_};
  gl::DeleteRenderbuffers(3, renderbuffers);
  gl::DeleteTextures(1, &resolvedColor_);
  multisampled_ = msColor_ = msDepth_ = resolved_ = resolvedColor_ = resolvedDepth_ = 0;
}

void FrameTarget::allocate() {
  gl::GenFramebuffers(1, &resolved_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, resolved_);
  gl::GenTextures(1, &resolvedColor_);
  gl::BindTexture(GL_TEXTURE_2D, resolvedColor_);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColor_, 0);
  if (samples_ == 0) {
    // Without samples the frame is drawn straight into the resolved target.
    gl::GenRenderbuffers(1, &resolvedDepth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    return;
  }
  gl::GenFramebuffers(1, &multisampled_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, multisampled_);
  GLuint renderbuffers[2];
  gl::GenRenderbuffers(2, renderbuffers);
  msColor_ = renderbuffers[0];
  msDepth_ = renderbuffers[1];
  gl::BindRenderbuffer(GL_RENDERBUFFER, msColor_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    logWarning("the GPU cannot draw with ", samples_, " samples here; edges are drawn without multisampling");
    release();
    samples_ = 0;
    allocate();
  }
}

void FrameTarget::begin(int width, int height) {
  if (width != width_ || height != height_ || !resolved_) {
    release();
    width_ = width;
    height_ = height;
    allocate();
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, samples_ ? multisampled_ : resolved_);
  gl::Viewport(0, 0, width_, height_);
}

void FrameTarget::resolve() {
  if (!samples_) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::present(int drawableWidth, int drawableHeight) {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize = drawableWidth == width_ && drawableHeight == height_;
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> FrameTarget::readPixels() const {
  const auto row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom; image files start at the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
  return topDown;
}

}  // namespace spruce
