/*
 * Keeps a rolling average of frame times and draws it with some engine state as a text panel at
 * the top left. noteFrame() feeds the window and its running sum whether or not the panel is
 * visible, so the average is current when it is switched on. draw() sizes the panel by however
 * many lines lines() returns.
 */
#include "platform/gpu/Overlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/gpu/OverlayHooks.h"
#include "platform/gpu/UiRenderer.h"

namespace spruce {

namespace {
constexpr std::size_t kWindow = 60;

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
}  // namespace

void Overlay::noteFrame(double seconds) {
  frames_.push_back(seconds);
  sum_ += seconds;
  // Adding the new frame and dropping the oldest keeps the sum right without adding up the window
  // again: 60 frames totalling 1.2 s average 20 ms, shown as 50 fps.
  if (frames_.size() > kWindow) {
    sum_ -= frames_.front();
    frames_.pop_front();
  }
}

std::vector<std::string> Overlay::lines(Engine& engine) const {
  const double average = frames_.empty() ? 0.0 : sum_ / static_cast<double>(frames_.size());
  const std::string level = OverlayHooks::level ? OverlayHooks::level() : "-";
  const std::string blocked = OverlayHooks::inputBlocked ? (OverlayHooks::inputBlocked() ? "yes" : "no") : "-";
  return {
      format("%.0f fps", average > 0.0 ? 1.0 / average : 0.0) + format("  %.1f ms", average * 1000.0),
      "scene: " + engine.scenes().activeScene().name(),
      "level: " + level,
      format("time scale: %.2f", engine.time().timeScale),
      "input blocked: " + blocked,
  };
}

void Overlay::draw(UiRenderer& ui, Engine& engine, int screenWidth, int screenHeight) const {
  if (!visible_) return;
  // Readable at any window size: about 2.2% of the screen height per line.
  const float size = std::max(12.f, static_cast<float>(std::min(screenWidth, screenHeight * 2)) * 0.022f);
  const float line = size * 1.25f, margin = size * 0.6f;
  const auto text = lines(engine);
  const float height = line * static_cast<float>(text.size()) + margin;
  const Rect panel{{margin, static_cast<float>(screenHeight) - margin - height}, {size * 12.f, height}};
  ui.drawPanel(panel, {{0.f, 0.f, 0.f, 0.6f}, size * 0.4f});
  TextStyle style;
  style.pixelSize = size;
  style.horizontal = HorizontalAlign::Left;
  style.vertical = VerticalAlign::Top;
  style.wrap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Y grows upward, so rows step down from the panel's top. At size 20 a line is 25 and the
    // margin 12: the first row's bottom lies 6 + 25 = 31 below the top.
    const Rect row{{panel.min.x + margin * 0.5f, panel.max().y - margin * 0.5f - line * static_cast<float>(i + 1)},
                   {panel.size.x - margin, line}};
    ui.drawText(text[i], row, style, Vec4(1.f));
  }
}

}  // namespace spruce
