#pragma once
// A line or block of text laid out in its element's rect.
#include <string>

#include "platform/ui/Graphic.h"

namespace spruce {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  // Labels sit on buttons and panels; they let the pointer through to them.
  Text() { setRaycastTarget(false); }
  explicit Text(std::string initial) : Text() { text = std::move(initial); }

  std::string text;
  float fontSize = 36.f;  // reference pixels
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
};

}  // namespace spruce
