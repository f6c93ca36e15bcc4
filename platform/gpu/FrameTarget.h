#pragma once
// Where a frame is drawn: a multisampled colour and depth target (when the
// driver has samples), resolved into a plain texture that screenshots read
// and the window is given. Drawing into our own target keeps MSAA and
// read-back the same on a desktop and under the offscreen driver.
#include <cstdint>
#include <vector>

#include "platform/gpu/GlApi.h"

namespace spruce {

class FrameTarget {
 public:
  explicit FrameTarget(int samples);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Reallocates when the size changes; binds the target for drawing.
  void begin(int width, int height);
  // Resolves the samples into the plain texture.
  void resolve();
  // Copies the resolved frame to the window's framebuffer, scaled to fit.
  void present(int drawableWidth, int drawableHeight);
  // The resolved frame as RGBA rows, top row first.
  std::vector<std::uint8_t> readPixels() const;
  // A spare copy of the drawing so far, colour and depth, from which a later
  // frame at this size can start instead of redrawing what it holds; false
  // when the GPU cannot hold one.
  bool keepCopy();
  // Puts the kept copy back in place of the drawing; false, changing
  // nothing, when no copy is kept at this size.
  bool restoreCopy();

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void allocate();
  void release();
  // The framebuffer the frame is drawn into.
  GLuint drawing() const { return samples_ ? multisampled_ : resolved_; }
  // Colour and depth buffers of the frame's size and samples on the bound framebuffer.
  void attachBuffers(GLuint color, GLuint depth) const;
  // Copies colour and depth from one framebuffer to another, then binds the drawing again.
  void copy(GLuint from, GLuint to) const;

  int samples_;
  int width_ = 0, height_ = 0;
  GLuint multisampled_ = 0, msColor_ = 0, msDepth_ = 0;
  GLuint resolved_ = 0, resolvedColor_ = 0, resolvedDepth_ = 0;
  GLuint spare_ = 0, spareColor_ = 0, spareDepth_ = 0;
  bool copyKept_ = false, spareFailed_ = false;
};

}  // namespace spruce
