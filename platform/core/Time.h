#pragma once
// The engine's clocks. Scaled time stands still at time scale 0; real time
// always runs (in headless mode it is the simulated clock, 1/60 s a frame).
namespace spruce {

struct Time {
  double time = 0.0;              // scaled seconds since start
  double deltaTime = 0.0;         // scaled seconds of this frame
  double unscaledTime = 0.0;      // real seconds since start
  double unscaledDeltaTime = 0.0; // real seconds of this frame
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;         // scaled time of the last fixed step
  long frameCount = 0;
  bool inFixedStep = false;       // frame time reads as the fixed step inside fixed hooks

  double frameTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace spruce
