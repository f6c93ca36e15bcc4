#pragma once
// A UI test with a main camera at the origin looking along +z and a 2 m box
// ten metres in front of it, under the middle of the screen.
#include "UiFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace spruce::test {

class SceneTest : public UiTest {
 protected:
  SceneTest() {
    GameObject& cameraObject = GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    camera = &cameraObject.addComponent<Camera>();
    box.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    box.addComponent<BoxCollider>(Vec3(2.f));
  }

  using Journal = std::vector<std::string>;
  const Vec2 onBox{640.f, 360.f};
  const Vec2 empty{100.f, 100.f};
  Camera* camera = nullptr;
  GameObject& box = GameObject::create("Box");
};

}  // namespace spruce::test
