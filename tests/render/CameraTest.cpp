/*
 * Checks the camera's conversions between pixels, rays and world points against each other and
 * against its matrices, then the choice of main camera and the draw order. Pixels count from the
 * bottom left of the screen, and depth is measured along the camera's forward axis, not along the
 * ray. The screen size is shared and not held by a camera, so the fixture sets 1280 by 720 before
 * each test, and the expected pixels rest on it. Changes to tag, depth or enabled state show in
 * the next lookup without a frame in between.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace spruce::test {
namespace {

class CameraTest : public EngineTest {
 protected:
  CameraTest() { Screen::setSize(1280, 720); }

  Camera& makeCamera(const std::string& name, bool mainTag = true) {
    GameObject& o = GameObject::create(name);
    // Without the tag the camera still converts points and is listed for drawing, but it cannot
    // become the main one.
    if (mainTag) o.setTag("MainCamera");
    return o.addComponent<Camera>();
  }
};

float distanceToLine(const Ray& ray, const Vec3& p) {
  const Vec3 d = p - ray.origin;
  // Takes away the part of d that runs along the ray and measures what is left. This needs a unit
  // direction, and it measures to the whole line, so a point behind the ray's origin would pass
  // too.
  return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

struct Pose {
  const char* name;
  bool orthographic;
  Vec3 position;
  Vec3 euler;
  float lens;  // field of view or orthographic size
  friend void PrintTo(const Pose& p, std::ostream* os) { *os << p.name; }
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ScreenToRayToWorldToScreen) {
  const Pose& pose = GetParam();
  Camera& cam = makeCamera("cam");
  cam.setOrthographic(pose.orthographic);
  if (pose.orthographic) {
    cam.setOrthographicSize(pose.lens);
  } else {
    cam.setFieldOfView(pose.lens);
  }
  cam.transform().setPosition(pose.position);
  cam.transform().setEulerAngles(pose.euler);
  const Vec3 forward = cam.transform().forward();

  // The centre, two opposite corners and two uneven points, where a swapped or mirrored axis would
  // show.
  for (const Vec2 pixel : {Vec2{640, 360}, Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 650}, Vec2{1200, 33}}) {
    for (const float depth : {0.5f, 7.f, 40.f}) {
      SCOPED_TRACE(testing::Message() << "pixel " << pixel.x << "," << pixel.y << " depth " << depth);
      const Ray ray = cam.screenPointToRay(pixel);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // The ray starts on the near plane.
      EXPECT_NEAR(glm::dot(ray.origin - pose.position, forward), cam.nearClipPlane(), 1e-4f);
      if (pose.orthographic) {
        // Orthographic rays are parallel: they run along forward, whatever the pixel.
        EXPECT_NEAR(glm::dot(ray.direction, forward), 1.f, 1e-5f);
      }

      const Vec3 world = cam.screenToWorldPoint({pixel, depth});
      EXPECT_NEAR(distanceToLine(ray, world), 0.f, 1e-3f) << "the world point lies on the pixel's ray";
      // Depth is the distance along forward. Towards the corners of a perspective view the
      // distance along the ray is longer.
      EXPECT_NEAR(glm::dot(world - pose.position, forward), depth, 1e-3f);

      const Vec3 back = cam.worldToScreenPoint(world);
      // Pixels get a wider tolerance because the screen magnifies small errors: at depth 0.5 in a
      // 60 degree view, 360 pixels span 0.289 units, so a world error of 1e-5 is already about
      // 0.012 pixels.
      EXPECT_NEAR(back.x, pixel.x, 2e-2f);
      EXPECT_NEAR(back.y, pixel.y, 2e-2f);
      EXPECT_NEAR(back.z, depth, 1e-3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(Pose{"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}, 60.f},
                                           Pose{"PerspectiveRotated", false, {3, -2, 5}, {25, 130, 10}, 45.f},
                                           Pose{"OrthographicAtOrigin", true, {0, 0, 0}, {0, 0, 0}, 5.f},
                                           Pose{"OrthographicRotated", true, {-4, 6, 1}, {60, -35, 20}, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, CentrePixelRayIsTheForwardAxis) {
  Camera& cam = makeCamera("cam");
  cam.transform().setPosition({1, 2, 3});
  cam.transform().setEulerAngles({30, 45, 0});
  for (bool ortho : {false, true}) {
    cam.setOrthographic(ortho);
    const Ray ray = cam.screenPointToRay({640, 360});
    const Vec3 forward = cam.transform().forward();
    EXPECT_NEAR(glm::distance(ray.direction, forward), 0.f, 1e-5f) << "orthographic " << ortho;
    // The near plane is 0.3 away by default, and the ray starts there in both projections.
    EXPECT_NEAR(glm::distance(ray.origin, Vec3{1, 2, 3} + forward * 0.3f), 0.f, 1e-5f) << "orthographic " << ortho;
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& cam = makeCamera("cam");
  cam.setOrthographic(true);
  cam.setOrthographicSize(5.f);
  const Vec3 top = cam.worldToScreenPoint({0, 5, 10});
  EXPECT_NEAR(top.y, 720.f, 1e-3f);
  EXPECT_NEAR(top.x, 640.f, 1e-3f);
  // The height is fixed by the size, and the width follows from the screen's shape: 5 * 1280 / 720
  // = 8.89.
  const float halfWidth = 5.f * 1280.f / 720.f;
  EXPECT_NEAR(cam.worldToScreenPoint({halfWidth, -5, 3}).x, 1280.f, 1e-2f);
  EXPECT_NEAR(cam.worldToScreenPoint({halfWidth, -5, 3}).y, 0.f, 1e-3f);
  // Depth does not change where an orthographic camera shows a point.
  EXPECT_NEAR(cam.screenToWorldPoint({1280, 0, 50}).x, halfWidth, 1e-3f);
}

TEST_F(CameraTest, PerspectiveEdgesFollowTheFieldOfView) {
  Camera& cam = makeCamera("cam");
  cam.setFieldOfView(90.f);
  // tan(45 degrees) = 1: at depth d the view reaches d up and d * aspect across.
  EXPECT_NEAR(cam.worldToScreenPoint({0, 8, 8}).y, 720.f, 1e-2f);
  // At depth 8 the view reaches 8 * 1280 / 720 = 14.2 to each side, so this point is on the left
  // edge.
  EXPECT_NEAR(cam.worldToScreenPoint({-8 * 1280.f / 720.f, 0, 8}).x, 0.f, 1e-2f);
  // The camera is not told of the new size, so the conversion has to read it when called. At 2:1
  // the 8 up become 16 across.
  Screen::setSize(1600, 800);
  EXPECT_NEAR(cam.worldToScreenPoint({16, 0, 8}).x, 1600.f, 1e-2f) << "the view follows the screen's shape";
  EXPECT_NEAR(cam.worldToScreenPoint({0, 8, 8}).y, 800.f, 1e-2f);
  // Upright, the view widens so that a 1.5:1 frame stays in sight across, instead of
  // the sides of the scene falling off: at depth 8 it reaches 12 across, 24 up.
  Screen::setSize(400, 800);
  // The width is held at 8 * 1.5 = 12, and the height follows from the screen's 0.5 aspect: 12 /
  // 0.5 = 24.
  EXPECT_NEAR(cam.worldToScreenPoint({12.f, 0, 8}).x, 400.f, 1e-2f);
  EXPECT_NEAR(cam.worldToScreenPoint({0, 24.f, 8}).y, 800.f, 1e-2f);
  // The same corner sent through the matrices must land on 1, 1 after the division by w, so that
  // drawing and picking share the widened view.
  const Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vec4(12.f, 24.f, 8.f, 1.f);
  EXPECT_NEAR(clip.x / clip.w, 1.f, 1e-4f) << "the projection agrees";
  EXPECT_NEAR(clip.y / clip.w, 1.f, 1e-4f);
  Screen::setSize(1280, 720);
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenConversions) {
  Camera& cam = makeCamera("cam");
  cam.transform().setPosition({2, 1, -4});
  cam.transform().setEulerAngles({15, -40, 5});
  for (bool ortho : {false, true}) {
    cam.setOrthographic(ortho);
    const Mat4 viewProjection = cam.projectionMatrix() * cam.viewMatrix();
    // Depths 0.3 and 1000 are the near and far planes, which check both ends of the depth range.
    // The exact comparisons below work because they repeat these same literals.
    for (const Vec3 pixel : {Vec3{640, 360, 5}, Vec3{10, 700, 0.3f}, Vec3{1100, 90, 1000}}) {
      const Vec4 clip = viewProjection * Vec4(cam.screenToWorldPoint(pixel), 1.f);
      const Vec3 ndc = Vec3(clip) / clip.w;
      // Maps the normalised range from -1 to 1 onto 0 to 1280 pixels, and onto 0 to 720 for y
      // below.
      EXPECT_NEAR((ndc.x + 1.f) * 640.f, pixel.x, 1e-1f) << "orthographic " << ortho;
      EXPECT_NEAR((ndc.y + 1.f) * 360.f, pixel.y, 1e-1f) << "orthographic " << ortho;
      if (pixel.z == 0.3f) {
        EXPECT_NEAR(ndc.z, -1.f, 1e-3f) << "the near plane maps to -1";
      }
      if (pixel.z == 1000.f) {
        EXPECT_NEAR(ndc.z, 1.f, 1e-3f) << "the far plane maps to +1";
      }
    }
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& cam = makeCamera("cam");
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -3}).z, 0.f);
  // This point lies in the camera's own plane, where the depth to divide by is 0. Its pixel has no
  // useful value, and the check rules out only NaN.
  const Vec3 inPlane = cam.worldToScreenPoint({1, 1, 0});
  EXPECT_FALSE(std::isnan(inPlane.x) || std::isnan(inPlane.y));
}

TEST_F(CameraTest, MainIsTheFirstLiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = makeCamera("untagged", false);
  EXPECT_EQ(Camera::main(), nullptr) << "only the tag makes a main camera";
  Camera& first = makeCamera("first");
  Camera& second = makeCamera("second");
  EXPECT_EQ(Camera::main(), &first);

  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.setEnabled(true);
  EXPECT_EQ(Camera::main(), &first) << "creation order, not enable order";

  first.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), &second);
  first.gameObject().setActive(true);

  first.gameObject().setTag("Untagged");
  untagged.gameObject().setTag("MainCamera");
  // Untagged was created before second, so it wins as soon as it has the tag, even though it was
  // tagged last.
  EXPECT_EQ(Camera::main(), &untagged) << "the tag is read when asked";

  GameObject::destroy(untagged.gameObject());
  // After the frame the destroyed camera is gone, and first lost its tag above, which leaves
  // second.
  frames(1);
  EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, MainCameraUnderAnInactiveParentIsNotLive) {
  GameObject& root = GameObject::create("root");
  GameObject& child = GameObject::create("cam", &root.transform());
  child.setTag("MainCamera");
  Camera& cam = child.addComponent<Camera>();
  // The camera's own object stays active; the parent alone takes it out of the running.
  root.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  root.setActive(true);
  EXPECT_EQ(Camera::main(), &cam);
}

TEST_F(CameraTest, AllListsLiveCamerasInDrawOrder) {
  Camera& a = makeCamera("a");
  Camera& b = makeCamera("b", false);
  Camera& c = makeCamera("c", false);
  a.setDepth(2.f);
  b.setDepth(-1.f);
  c.setDepth(2.f);
  // Lower depth comes first, and a and c, tied at 2, keep their creation order. The tag plays no
  // part here.
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{&b, &a, &c}));
  b.setEnabled(false);
  EXPECT_EQ(Camera::all(), (std::vector<Camera*>{&a, &c}));
}

}  // namespace
}  // namespace spruce::test
