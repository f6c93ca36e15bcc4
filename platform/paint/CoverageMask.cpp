/*
 * Stamps round brushes into a grid of bytes while keeping a running count of the painted texels.
 * stamp() checks its input and picks the paint or erase version of stampAs(), which goes row by
 * row: it works out the amounts, puts the new values in a scratch row, then copies back the
 * stretch that changed. painted_ has to match values_ after every change, because coverage() reads
 * it without a scan.
 */
#include "platform/paint/CoverageMask.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spruce {

CoverageMask::CoverageMask(int resolution, std::uint8_t value)
    : size_(resolution),
      values_(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)),
      amounts_(static_cast<std::size_t>(resolution)),
      next_(static_cast<std::size_t>(resolution)) {
  assert(resolution > 0);
  fill(value);
}

std::uint8_t CoverageMask::at(int x, int y) const {
  assert(x >= 0 && x < size_ && y >= 0 && y < size_);
  return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)];
}

float CoverageMask::coverage() const {
  return static_cast<float>(static_cast<double>(painted_) / static_cast<double>(values_.size()));
}

void CoverageMask::fill(std::uint8_t value) {
  std::fill(values_.begin(), values_.end(), value);
  painted_ = value >= paintedThreshold ? values_.size() : 0;
}

PixelRect CoverageMask::stamp(const Vec2& uv, const Brush& brush) {
  assert(brush.radius >= 0.f && std::isfinite(brush.radius));
  assert(brush.softness >= 0.f && brush.softness <= 1.f);
  assert(brush.strength >= 0.f && brush.strength <= 1.f);
  // Non-finite UVs (a hit on a degenerate triangle) must not turn into stray indices.
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return {};
  // With the mode as a template argument, the inner loop has no run-time test for it.
  return brush.mode == PaintMode::Paint ? stampAs<PaintMode::Paint>(uv, brush) : stampAs<PaintMode::Erase>(uv, brush);
}

template <PaintMode mode>
PixelRect CoverageMask::stampAs(const Vec2& uv, const Brush& brush) {
  const float n = static_cast<float>(size_);
  const float cx = uv.x * n, cy = uv.y * n;
  const float r = brush.radius * n, r2 = r * r;
  if (!(r > 0.f)) return {};
  const bool hardEdge = brush.softness == 0.f;
  const float invFeather = hardEdge ? 0.f : 1.f / (r * brush.softness);
  const float full = brush.strength * 255.f;
  // Rounded to nearest: strength 0.5 gives 127.5 + 0.5 = 128, so one hard stamp on an empty texel
  // already makes it count as painted.
  const int fullAmount = static_cast<int>(full + 0.5f);
  // Candidate texels, one wider than the circle on each side against rounding:
  // the exact test is made per texel centre.
  const auto index = [n](float v) { return static_cast<int>(std::clamp(v, 0.f, n - 1.f)); };
  // index() clamps while the value is still a float, as casting a far-off one to int would be
  // undefined. For size 256, radius 0.0625 and v = 0.5 the rows are 111 to 144; the centre of row
  // 111 is 16.5 from cy, beyond the radius of 16, so the test below drops it.
  const int y0 = index(std::floor(cy - r - 0.5f)), y1 = index(std::ceil(cy + r - 0.5f));

  long long paintedDelta = 0;
  int left = size_, right = -1, bottom = size_, top = -1;
  int* amount = amounts_.data();
  std::uint8_t* next = next_.data();
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy, dy2 = dy * dy;
    if (dy2 > r2) continue;
    const float half = std::sqrt(r2 - dy2);
    const int x0 = index(std::floor(cx - half - 0.5f)), x1 = index(std::ceil(cx + half - 0.5f));
    const int span = x1 - x0 + 1;
    const float dx0 = static_cast<float>(x0) + 0.5f - cx;
    // Branch-free passes over the row, so that they vectorise.
    if (hardEdge) {
      for (int i = 0; i < span; ++i) {
        const float dx = dx0 + static_cast<float>(i);
        amount[i] = dx * dx + dy2 <= r2 ? fullAmount : 0;
      }
    } else {
      for (int i = 0; i < span; ++i) {
        const float dx = dx0 + static_cast<float>(i);
        // t is 0 at the rim and reaches 1 at (1 - softness) of the radius. With r = 16 and
        // softness 0.5, a texel 12 away has t = 4 / 8 = 0.5 and gets half the strength. Outside
        // the circle the clamp gives 0.
        const float t = std::min(std::max((r - std::sqrt(dx * dx + dy2)) * invFeather, 0.f), 1.f);
        amount[i] = static_cast<int>(full * t * t * (3.f - 2.f * t) + 0.5f);
      }
    }
    std::uint8_t* row = values_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + x0;
    int rowDelta = 0;
    for (int i = 0; i < span; ++i) {
      const int before = row[i];
      const int after = mode == PaintMode::Paint ? std::min(255, before + amount[i]) : std::max(0, before - amount[i]);
      next[i] = static_cast<std::uint8_t>(after);
      // Counts crossings of the threshold: painting from 120 to 130 adds one, from 130 to 200
      // nothing.
      rowDelta += static_cast<int>(after >= paintedThreshold) - static_cast<int>(before >= paintedThreshold);
    }
    int first = 0, last = span - 1;
    while (first < span && next[first] == row[first]) ++first;
    // Leaving here on an unchanged row also guards the backward scan below, which needs a changed
    // texel to stop at.
    if (first == span) continue;
    while (next[last] == row[last]) --last;
    std::copy(next + first, next + last + 1, row + first);
    paintedDelta += rowDelta;
    left = std::min(left, x0 + first);
    right = std::max(right, x0 + last);
    bottom = std::min(bottom, y);
    top = y;
  }
  // The delta is signed because erasing lowers the count.
  painted_ = static_cast<std::size_t>(static_cast<long long>(painted_) + paintedDelta);
  if (right < 0) return {};
  return {left, bottom, right - left + 1, top - bottom + 1};
}

}  // namespace spruce
