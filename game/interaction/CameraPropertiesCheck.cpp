/*
 * Sets a camera's orthographic size from the stored preference or, failing that, by searching. The
 * search changes the size one step at a time and measures the distance between the bottom screen
 * corners until it reaches or crosses the target width. start then shares the result through
 * cameraSize and saves it.
 */
#include "game/interaction/CameraPropertiesCheck.h"

#include "game/shell/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/Preferences.h"

namespace spruce {

float CameraPropertiesCheck::cameraSize = 0.f;

void CameraPropertiesCheck::start() {
  if (!mainCam) mainCam = Camera::main();
  if (!mainCam) {
    logWarning(gameObject().name(), ": no camera to fit");
    return;
  }
  // Zero stands for no stored size and leads to the search.
  const float stored = preferences().getFloat(prefs::kCameraSize);
  if (stored != 0.f) {
    cameraSize = stored;
  } else {
    fit();
    cameraSize = mainCam->orthographicSize();
    preferences().setFloat(prefs::kCameraSize, cameraSize);
  }
  mainCam->setOrthographicSize(cameraSize);
}

float CameraPropertiesCheck::placeMarkers() const {
  const Vec3 left = mainCam->screenToWorldPoint(Vec3(0.f, 0.f, 10.f));
  const Vec3 right = mainCam->screenToWorldPoint(Vec3(static_cast<float>(Screen::width()), 0.f, 10.f));
  if (leftSide) leftSide->transform().setPosition(left);
  if (rightSide) rightSide->transform().setPosition(right);
  return glm::distance(left, right);
}

void CameraPropertiesCheck::fit() {
  Camera& camera = *mainCam;
  float d = placeMarkers();
  int steps = 0;
  // Grow to the last size still narrower than the target, or shrink to the last one still wider.
  if (d < kViewWidth) {
    for (; steps < kMaxSteps; ++steps) {
      d = placeMarkers();
      // Width is measured before each step, so a crossing is undone by one step. In a 3:2 view the
      // width is three times the size: growing from 3.00, size 3.42 measures 10.26 and the search
      // returns to 3.41.
      if (d >= kViewWidth) {
        camera.setOrthographicSize(camera.orthographicSize() - kStep);
        break;
      }
      camera.setOrthographicSize(camera.orthographicSize() + kStep);
    }
  } else if (d > kViewWidth) {
    for (; steps < kMaxSteps; ++steps) {
      d = placeMarkers();
      // Shrinking settles on the other side: in the same 3:2 view, from 4.00, size 3.41 measures
      // 10.23 and the search returns to 3.42.
      if (d <= kViewWidth) {
        camera.setOrthographicSize(camera.orthographicSize() + kStep);
        break;
      }
      if (camera.orthographicSize() <= kStep) break;  // a camera whose width does not follow its size
      camera.setOrthographicSize(camera.orthographicSize() - kStep);
    }
  }
  if (steps == kMaxSteps || camera.orthographicSize() <= kStep)
    logWarning(gameObject().name(), ": the camera's view width does not follow its size; fit stopped");
}

}  // namespace spruce
