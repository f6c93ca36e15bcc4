/*
 * Owns the framebuffers a frame passes through: begin binds the drawing target, resolve averages
 * its samples into a plain texture, and present or readPixels takes the result from there. With
 * multisampling, resolve must therefore run before either of those, or they see an earlier frame.
 * Without it, drawing goes directly into the resolved target and resolve has nothing to do. A
 * spare framebuffer can hold colour and depth for a later frame, until a change of size releases
 * everything.
 */
#include "platform/gpu/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace spruce {

FrameTarget::FrameTarget(int samples) {
  GLint most = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  // A single sample is no multisampling, so samples_ is either 0 or at least 2, and the rest of
  // the class tests it as a flag.
  if (samples_ < 2) samples_ = 0;
  if (samples > 1 && samples_ == 0) logInfo("the GPU has no multisampling; edges are drawn without it");
}

FrameTarget::~FrameTarget() { release(); }

// GL ignores the name 0 when deleting, so this works on a target that is only partly allocated.
// Zeroing resolved_ makes the next begin allocate again, and clearing spareFailed_ lets a new size
// try for a spare copy.
void FrameTarget::release() {
  const GLuint framebuffers[] = {multisampled_, resolved_, spare_};
  gl::DeleteFramebuffers(3, framebuffers);
  const GLuint renderbuffers[] = {msColor_, msDepth_, resolvedDepth_, spareColor_, spareDepth_};
  gl::DeleteRenderbuffers(5, renderbuffers);
  gl::DeleteTextures(1, &resolvedColor_);
  multisampled_ = msColor_ = msDepth_ = resolved_ = resolvedColor_ = resolvedDepth_ = 0;
  spare_ = spareColor_ = spareDepth_ = 0;
  copyKept_ = spareFailed_ = false;
}

// The drawing and its spare both get their buffers here because a blit between multisampled
// framebuffers needs equal sample counts, and a depth blit needs equal formats.
void FrameTarget::attachBuffers(GLuint color, GLuint depth) const {
  gl::BindRenderbuffer(GL_RENDERBUFFER, color);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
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
  gl::GenRenderbuffers(1, &msColor_);
  gl::GenRenderbuffers(1, &msDepth_);
  attachBuffers(msColor_, msDepth_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    logWarning("the GPU cannot draw with ", samples_, " samples here; edges are drawn without multisampling");
    // The retry runs once at most: with samples_ at 0, the nested call returns from the branch
    // above and never reaches this check.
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
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawing());
  gl::Viewport(0, 0, width_, height_);
}

void FrameTarget::copy(GLuint from, GLuint to) const {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // GL accepts only nearest filtering when a blit includes depth.
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, drawing());
}

bool FrameTarget::keepCopy() {
  // OpenGL ES copies into no multisampled framebuffer.
  if (spareFailed_ || (samples_ && gl::es())) return false;
  if (!spare_) {
    gl::GenFramebuffers(1, &spare_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, spare_);
    gl::GenRenderbuffers(1, &spareColor_);
    gl::GenRenderbuffers(1, &spareDepth_);
    attachBuffers(spareColor_, spareDepth_);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Allocating the spare left it bound, so the drawing target is bound again before either way
    // out.
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawing());
    if (!complete) {
      spareFailed_ = true;
      return false;
    }
  }
  copy(drawing(), spare_);
  copyKept_ = true;
  return true;
}

bool FrameTarget::restoreCopy() {
  if (!copyKept_) return false;
  copy(spare_, drawing());
  return true;
}

void FrameTarget::resolve() {
  if (!samples_) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  // Resolving samples requires source and destination rectangles of equal size, so any scaling
  // waits until present. Depth is not carried over.
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::present(int drawableWidth, int drawableHeight) {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize = drawableWidth == width_ && drawableHeight == height_;
  // Equal sizes are copied texel for texel; otherwise the frame is stretched to fill the window,
  // whatever its proportions.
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
  // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
  return topDown;
}

}  // namespace spruce
