#pragma once
// An engine per test with its physics world, helpers that build small scenes,
// and a behaviour that writes down the trigger events it receives.
#include <ostream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/LabelledCases.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace spruce::test {

struct TriggerEvent {
  std::string self, kind, other;
  long frame;
  bool operator==(const TriggerEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TriggerEvent& e) {
  return out << e.self << ":" << e.kind << ":" << e.other << "@" << e.frame;
}

class TriggerJournal : public Behaviour {
 public:
  explicit TriggerJournal(std::vector<TriggerEvent>& events) : events_(events) {}
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }

 private:
  void note(const char* kind, Collider& other) {
    events_.push_back({gameObject().name(), kind, other.gameObject().name(), gameTime().frameCount});
  }
  std::vector<TriggerEvent>& events_;
};

// Helpers are public so that tables of cases can use them.
class PhysicsTest : public EngineTest {
 public:
  PhysicsWorld& world() { return engine.system<PhysicsWorld>(); }

  // Frames of exactly one fixed step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }
  // A frame without a fixed step: carries out pending destroys and nothing else.
  void finishFrame() { engine.frame(0.0); }

  GameObject& object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  GameObject& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.f)) {
    GameObject& o = object(name, position);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  // A box that records its trigger events.
  GameObject& watchedBox(const std::string& name, const Vec3& position, bool trigger, const Vec3& size = Vec3(1.f)) {
    GameObject& o = box(name, position, size);
    o.getComponent<BoxCollider>()->setTrigger(trigger);
    o.addComponent<TriggerJournal>(events);
    return o;
  }

  std::vector<TriggerEvent> eventsOf(const std::string& self) const {
    std::vector<TriggerEvent> out;
    for (const auto& e : events)
      if (e.self == self) out.push_back(e);
    return out;
  }

  RaycastHit castFrom(const Vec3& origin, const Vec3& direction, bool& hit,
                      std::uint32_t mask = Layers::defaultRaycastMask) {
    RaycastHit out;
    hit = world().raycast(Ray{origin, direction}, 1000.f, out, mask);
    return out;
  }
  // Name of the first object the ray hits, or "" for a miss.
  std::string firstHit(const Vec3& origin, const Vec3& direction, std::uint32_t mask = Layers::defaultRaycastMask) {
    bool hit = false;
    RaycastHit h = castFrom(origin, direction, hit, mask);
    return hit ? h.object->name() : "";
  }

  std::vector<TriggerEvent> events;
};

}  // namespace spruce::test
