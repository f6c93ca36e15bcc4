#pragma once
// The look of the game's screens: one palette and the few pictures the
// screens draw, all made by code.
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"

namespace spruce::skin {

inline constexpr Vec4 kBackdrop{0.56f, 0.80f, 0.93f, 1.f};
// Popups and panels are opaque, so nothing behind them shows through their text.
inline constexpr Vec4 kPanel{0.12f, 0.20f, 0.33f, 1.f};
// What lies under a popup: the screen, darkened.
inline constexpr Vec4 kShade{0.f, 0.f, 0.f, 0.55f};
inline constexpr Vec4 kButton{0.30f, 0.72f, 0.42f, 1.f};
inline constexpr Vec4 kButtonQuiet{0.30f, 0.45f, 0.66f, 1.f};
inline constexpr Vec4 kAccent{1.f, 0.78f, 0.25f, 1.f};
inline constexpr Vec4 kText{1.f, 1.f, 1.f, 1.f};
// A locked tile is washed out under a pale veil, its text dimmed but readable.
inline constexpr Vec4 kLocked{0.9f, 0.92f, 0.95f, 0.68f};
// Text on the light level tiles.
inline constexpr Vec4 kTextDark{0.08f, 0.10f, 0.16f, 1.f};
inline constexpr Vec4 kBarBack{0.f, 0.f, 0.f, 0.35f};
inline constexpr Vec4 kBlack{0.f, 0.f, 0.f, 1.f};

// A round badge in `color` with a white star: a level's completion picture.
// Drawn once per colour; every caller shares it, so it must not be drawn on.
std::shared_ptr<Sprite> badge(const Vec4& color);
// The on and off pictures of a settings toggle.
std::shared_ptr<Sprite> toggleOn();
std::shared_ptr<Sprite> toggleOff();
// A closed padlock in white: what a locked level tile shows.
std::shared_ptr<Sprite> padlock();
// A pair of eyes, open (white with dark pupils) or closed (two dark lids), for a
// face `width` world units wide.
std::shared_ptr<Sprite> eyesOpen(float width);
std::shared_ptr<Sprite> eyesClosed(float width);
// A bright colour for level `index`, walking round the colour wheel.
Vec4 levelColor(int index);

}  // namespace spruce::skin
