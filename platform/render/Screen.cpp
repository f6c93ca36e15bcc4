/*
 * Holds one screen size for the whole program, 1280 by 720 until setSize replaces it; both sides
 * must be positive, as aspect() divides by the height.
 */
#include "platform/render/Screen.h"

#include <cassert>

namespace spruce {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int Screen::width() { return screenWidth; }

int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
  assert(width > 0 && height > 0 && "screen size must be positive");
  screenWidth = width;
  screenHeight = height;
}

}  // namespace spruce
