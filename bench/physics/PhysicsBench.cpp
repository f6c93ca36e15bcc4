// Cost of one ray cast into a room full of colliders, and of one fixed step
// with a few hundred moving bodies and a set of triggers.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace spruce {
namespace {

// A grid of 20 x 10 x 10 static props, 3 units apart: boxes, spheres,
// capsules and now and then a triangle mesh. A second of frames lets the
// broadphase settle the props into its tree of things that stay put.
void buildProps(Engine& engine) {
  const CollisionMesh quad{
      {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}};
  int n = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z, ++n) {
        GameObject& o = GameObject::create("prop");
        o.transform().setPosition(
            {3.f * static_cast<float>(x), 3.f * static_cast<float>(y), 3.f * static_cast<float>(z)});
        o.transform().setEulerAngles({0.f, 17.f * static_cast<float>(n % 20), 0.f});
        switch (n % 10) {
          case 0:
            o.addComponent<MeshCollider>(quad);
            break;
          case 1:
          case 2:
          case 3:
            o.addComponent<SphereCollider>(0.6f);
            break;
          case 4:
          case 5:
            o.addComponent<CapsuleCollider>(0.4f, 1.6f);
            break;
          default:
            o.addComponent<BoxCollider>(Vec3(1.f, 1.2f, 0.8f));
        }
      }
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
}

// Rays from a sphere around the grid towards points inside it, the same every run.
std::vector<Ray> aimedRays(std::size_t count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  const Vec3 centre{28.5f, 13.5f, 13.5f};
  std::vector<Ray> rays;
  while (rays.size() < count) {
    const Vec3 from{unit(random), unit(random), unit(random)};
    if (glm::dot(from, from) < 0.01f) continue;
    const Vec3 origin = centre + 60.f * glm::normalize(from);
    const Vec3 target = centre + Vec3(28.f * unit(random), 13.f * unit(random), 13.f * unit(random));
    rays.push_back({origin, glm::normalize(target - origin)});
  }
  return rays;
}

void raycastAmongProps(benchmark::State& state) {
  Engine engine;
  buildProps(engine);
  PhysicsWorld& world = engine.system<PhysicsWorld>();
  const auto rays = aimedRays(1024);
  std::size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    hits += world.raycast(rays[i++ % rays.size()], 200.f, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void raycastAllAmongProps(benchmark::State& state) {
  Engine engine;
  buildProps(engine);
  PhysicsWorld& world = engine.system<PhysicsWorld>();
  const auto rays = aimedRays(1024);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto all = world.raycastAll(rays[i++ % rays.size()], 200.f);
    hits += all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hitsPerCast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// 10,000 boxes in a 40 x 25 x 10 grid, and rays that pass beside all of them:
// what a cast costs when the library has nothing to test, with as many props
// moved before each cast as the argument says (none, one, ten).
void raycastMissAmong10kColliders(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> props;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 25; ++y)
      for (int z = 0; z < 10; ++z) {
        GameObject& o = GameObject::create("prop");
        o.transform().setPosition({2.f * static_cast<float>(x), 2.f * static_cast<float>(y), 2.f * static_cast<float>(z)});
        o.addComponent<BoxCollider>(Vec3(1.f));
        props.push_back(&o.transform());
      }
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
  PhysicsWorld& world = engine.system<PhysicsWorld>();
  const auto moved = static_cast<std::size_t>(state.range(0));
  std::size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    for (std::size_t m = 0; m < moved; ++m) {
      Transform& t = *props[(i * moved + m) % props.size()];
      t.setPosition(t.position() + Vec3(0.f, 0.f, (i & 1) ? 0.01f : -0.01f));
    }
    const float side = static_cast<float>(i++ % 50);
    hits += world.raycast(Ray{{-10.f, side, -10.f}, {0.f, 0.f, -1.f}}, 100.f, hit) ? 1 : 0;
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["hits"] = static_cast<double>(hits);
}

// Counts what its trigger reports.
class EventCounter : public Behaviour {
 public:
  explicit EventCounter(long& count) : count_(count) {}
  void onTriggerEnter(Collider&) override { ++count_; }
  void onTriggerStay(Collider&) override { ++count_; }

 private:
  long& count_;
};

// 200 bodies dropping onto a floor laid with 50 trigger pads; every 100 steps
// they are lifted back up (untimed) so that the measured steps keep falls,
// landings and contacts going rather than a sleeping pile.
void fixedStepWithBodiesAndTriggers(benchmark::State& state) {
  Engine engine;
  long events = 0;
  GameObject::create("floor").addComponent<BoxCollider>(Vec3(60, 1, 60), Vec3(0, -0.5f, 0));
  for (int i = 0; i < 50; ++i) {
    GameObject& pad = GameObject::create("pad");
    pad.transform().setPosition(
        {-25.f + 10.f * static_cast<float>(i % 5), 0.5f, -25.f + 5.5f * static_cast<float>(i / 5)});
    pad.addComponent<BoxCollider>(Vec3(4, 1, 4)).setTrigger(true);
    pad.addComponent<EventCounter>(events);
  }
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> starts;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = GameObject::create("crate");
    starts.push_back({-27.f + 2.8f * static_cast<float>(i % 20), 2.f + 0.7f * static_cast<float>(i % 7),
                      -27.f + 5.5f * static_cast<float>(i / 20)});
    o.transform().setPosition(starts.back());
    o.transform().setEulerAngles({13.f * static_cast<float>(i % 7), 29.f * static_cast<float>(i % 11), 0.f});
    if (i % 2) {
      o.addComponent<BoxCollider>(Vec3(1.f));
    } else {
      o.addComponent<SphereCollider>(0.5f);
    }
    bodies.push_back(&o.addComponent<Rigidbody>());
  }
  const double step = engine.time().fixedDeltaTime;
  long steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().setPosition(starts[i]);
        bodies[i]->setVelocity(Vec3(0.f));
        bodies[i]->setAngularVelocity(Vec3(0.f));
      }
      state.ResumeTiming();
    }
    engine.frame(step);
  }
  state.counters["triggerEventsPerStep"] = static_cast<double>(events) / static_cast<double>(steps);
}

BENCHMARK(raycastAmongProps);
BENCHMARK(raycastAllAmongProps);
BENCHMARK(raycastMissAmong10kColliders)->ArgName("moved")->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(fixedStepWithBodiesAndTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
