#pragma once
// Easing curves: progress t in [0, 1] to eased progress. Every curve maps 0 to 0
// and 1 to 1; Back and Elastic overshoot in between.
namespace spruce {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses unless told otherwise.
inline constexpr Ease defaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1] first.
float evaluateEase(Ease ease, float t);

}  // namespace spruce
