/*
 * Drives the game frame by frame: frame() advances the clock, then runs posted callbacks, input,
 * fixed steps, updates, timed sequences, late updates and rendering in that order, and leaves
 * queued destruction and scene loading to the end. Behaviours sit in plain pointer lists, and a
 * destroyed one is held in the graveyard until compactHookLists() has taken it out of them.
 * Objects made inside a build scope have their wake hooks held back until the outermost scope
 * closes. One engine exists at a time and is reached through current().
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"

namespace spruce {

Engine* Engine::current_ = nullptr;

Engine::Engine() {
  assert(!current_ && "one engine at a time");
  current_ = this;
  // The clock reads atomic copies rather than time_, so a log call from another thread does not
  // race with frame().
  Log::setClock([this](long& frame, double& time) {
    frame = logFrame_.load(std::memory_order_relaxed);
    time = logTime_.load(std::memory_order_relaxed);
  });
}

Engine::~Engine() {
  if (!shutDown_) {
    destroyAll(scenes_.activeScene());
    destroyAll(scenes_.persistentScene());
    compactHookLists();
  }
  // Systems go last: components unregister from them while being destroyed.
  // Newest first, since later systems build on earlier ones.
  while (!systems_.empty()) {
    // Taken out of both lists before it is destroyed, so neither still points at it while its
    // destructor runs.
    auto last = std::move(systems_.back());
    systems_.pop_back();
    std::replace(systemSlots_.begin(), systemSlots_.end(), static_cast<EngineSystem*>(last.get()),
                 static_cast<EngineSystem*>(nullptr));
    last.reset();
  }
  Log::setClock(nullptr);
  current_ = nullptr;
}

std::size_t Engine::nextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine& Engine::current() {
  assert(current_ && "no engine");
  return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

void Engine::post(std::function<void()> callback) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(callback));
}

void Engine::runPhase(FramePhase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPhase(phase, *this);
}

void Engine::frame(double realSeconds) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  logFrame_.store(time_.frameCount, std::memory_order_relaxed);
  logTime_.store(time_.time, std::memory_order_relaxed);

  // 1. Main-thread callbacks.
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    // Run from a local list without the lock, so a callback may call post() itself; what it posts
    // waits for the next frame.
    posted.swap(posted_);
  }
  for (auto& cb : posted) cb();
  runPhase(FramePhase::Callbacks);
  // 2. Input.
  runPhase(FramePhase::Input);
  // 3. Fixed steps.
  runFixedSteps();
  // 4. Updates.
  runUpdates();
  runPhase(FramePhase::AfterUpdate);
  // 5. Timed sequences, delayed calls, tweens.
  routines_.resumeDue();
  runPhase(FramePhase::AfterSequences);
  // 6. After-frame hooks, camera rig.
  runHook(lateUpdates_, Behaviour::kSkipLateUpdate, [](Behaviour& b) { b.lateUpdate(); });
  runPhase(FramePhase::AfterLateUpdate);
  // 7. Render.
  runPhase(FramePhase::Render);
  // 8. Deferred destroys, pending scene load.
  endFrame();
  runPhase(FramePhase::EndFrame);
}

// Destroyed behaviours may still be listed here, but live_ is false for them and the graveyard
// keeps their memory valid. One with its skip bit set only marks the list dirty; removing it
// mid-pass would shift the indices, so that is left to compactHookLists().
template <class Hook>
void Engine::runHook(HookList& list, std::uint8_t skipBit, Hook hook) {
  // Behaviours created during this pass wait for the next frame.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (b->skipped_ & skipBit) {
      list.dirty = true;
      continue;
    }
    if (b->live_ && b->started_) hook(*b);
  }
}

void Engine::runFixedSteps() {
  // With steps of 0.02 s and frames of 1/60 s, the first frame leaves 0.0167 and runs none; the
  // second reaches 0.0333, runs one and keeps 0.0133. The next four run one each, so six frames
  // make five steps, the last of them resting on the slack.
  fixedAccumulator_ += time_.deltaTime;
  // Slack so that accumulated 1/60 s frames give a step exactly every 0.02 s.
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    runHook(fixedUpdates_, Behaviour::kSkipFixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
    runPhase(FramePhase::FixedStep);
    time_.inFixedStep = false;
  }
}

void Engine::runUpdates() {
  // First-frame hooks, in creation order; behaviours not yet live keep waiting.
  if (!unstarted_.empty()) {
    // start() may create behaviours, which land in the emptied list and get their own start in a
    // later frame; the update pass below passes over them because started_ is still false.
    auto pending = std::move(unstarted_);
    unstarted_.clear();
    for (Behaviour* b : pending) {
      if (b->destroyed_) continue;
      // Most waiting behaviours sit in hidden levels, so the cheap test comes first.
      if (!b->live_) {
        unstarted_.push_back(b);
        continue;
      }
      // A behaviour whose object is already on its way out never starts.
      if (b->object_->destroyQueued()) continue;
      b->started_ = true;
      b->start();
    }
  }
  runHook(updates_, Behaviour::kSkipUpdate, [](Behaviour& b) { b.update(); });
}

void Engine::endFrame() {
  processDestroys();
  loadPendingScene();
  // Copies that the new scene's wake hooks destroyed never see a frame.
  processDestroys();
  scenes_.activeScene().compact();
  scenes_.persistentScene().compact();
  compactHookLists();
}

void Engine::processDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    // Objects go first; a component queued along with its own object is then already destroyed,
    // and destroyNow() returns at once.
    for (auto& o : objects) destroyNow(*o);
    for (auto& c : components) destroyNow(*c);
  }
}

void Engine::loadFirstScene(int buildIndex) {
  if (!scenes_.loadScene(buildIndex)) return;
  loadPendingScene();
  processDestroys();
}

void Engine::loadPendingScene() {
  if (!scenes_.pending_) return;
  const int index = *scenes_.pending_;
  // Cleared before the hooks and the build below run, so a scene they ask for is kept for the next
  // end of frame.
  scenes_.pending_.reset();
  destroyAll(scenes_.activeScene());
  const SceneEntry& entry = scenes_.buildList_[static_cast<std::size_t>(index)];
  scenes_.active_ = std::make_unique<Scene>(entry.name, index);
  {
    BuildScope scope;
    if (entry.build) entry.build(*scenes_.active_);
  }
  // Copied, so a listener may add or remove listeners while this runs.
  const auto listeners = scenes_.loaded_;
  for (const auto& l : listeners) l(*scenes_.active_);
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
  // A child joins its parent's scene, which need not be the active one.
  Scene& scene = parent ? *parent->gameObject().scene() : scenes_.activeScene();
  auto object = std::make_shared<GameObject>(GameObject::Token{}, std::move(name), scene);
  object->serial_ = nextSerial_++;
  GameObject& ref = *object;
  scene.add(object);
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
    ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    ref.transform_.noteTreeChange();
  }
  if (building()) noteBuilt(ref);
  return ref;
}

void Engine::registerBehaviour(Behaviour& b) {
  behaviours_.push_back(&b);
  unstarted_.push_back(&b);
  updates_.items.push_back(&b);
  lateUpdates_.items.push_back(&b);
  fixedUpdates_.items.push_back(&b);
}

void Engine::noteBuilt(GameObject& object) {
  // Catches only repeats in a row, cheaply; closeBuild() removes the others.
  if (built_.empty() || built_.back().get() != &object) built_.push_back(object.shared_from_this());
}

Engine::BuildScope::BuildScope() { ++Engine::current().buildDepth_; }

Engine::BuildScope::~BuildScope() {
  Engine& e = Engine::current();
  if (--e.buildDepth_ == 0) e.closeBuild();
}

void Engine::closeBuild() {
  auto built = std::move(built_);
  built_.clear();
  // Serials grow with creation, so wake hooks run oldest object first, whatever order the objects
  // were noted in. Sorting also puts repeats side by side, as std::unique needs.
  std::sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a->serial() < b->serial(); });
  built.erase(std::unique(built.begin(), built.end()), built.end());
  for (auto& o : built) {
    // Copied because a wake hook may add or remove components on this object.
    const auto components = o->components_;
    for (const auto& c : components) c->refresh();
  }
}

void Engine::queueDestroy(GameObject& object) {
  if (object.destroyed_ || object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.push_back(object.shared_from_this());
}

void Engine::queueDestroy(Component& component) {
  if (component.destroyed_) return;
  destroyComponents_.push_back(component.shared_from_this());
}

void Engine::onDeactivated(GameObject& object) {
  for (const auto& c : object.components_)
    if (c->isBehaviour_) routines_.stopAll(static_cast<Behaviour&>(*c));
}

// Takes a component through its last hooks: onDisable() if it was live, then onDestroy() if it
// ever woke. Sequences and delayed calls are cancelled between the two, after destroyed_ is set.
void Engine::destroyNow(Component& c) {
  if (c.destroyed_) return;
  c.object_->transform_.noteTreeChange();
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  c.destroyed_ = true;
  if (c.isBehaviour_) {
    auto& b = static_cast<Behaviour&>(c);
    routines_.stopAll(b);
    routines_.cancelCalls(b);
    graveyard_.push_back(c.shared_from_this());
  }
  if (c.awoken_) c.onDestroy();
  GameObject& o = *c.object_;
  auto keep = c.shared_from_this();
  std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
}

// Children are destroyed before the object's own components. The components are all disabled
// before the first onDestroy() runs, so an onDisable() can still use its siblings. The component
// list is copied because destroying one erases it from the original.
void Engine::destroyNow(GameObject& o) {
  if (o.destroyed_) return;
  o.transform_.noteTreeChange();
  auto keep = o.shared_from_this();
  const auto children = o.transform_.children();
  for (Transform* child : children) destroyNow(child->gameObject());
  const auto components = o.components_;
  for (const auto& c : components)
    if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
  o.destroyed_ = true;
  for (const auto& c : components) destroyNow(*c);
  o.transform_.detachFromParent();
  // Components keep their object alive; dropping the list breaks the cycle.
  o.components_.clear();
  o.scene_->needsCompaction_ = true;
}

void Engine::destroyAll(Scene& scene) {
  for (GameObject* root : scene.roots()) destroyNow(*root);
  scene.compact();
}

// The graveyard is emptied last, because the tests here read destroyed_ through the raw pointers
// it keeps valid.
void Engine::compactHookLists() {
  const bool destroyed = !graveyard_.empty();
  auto gone = [](Behaviour* b) { return b->destroyed_; };
  for (auto [list, bit] : {std::pair{&updates_, Behaviour::kSkipUpdate}, {&lateUpdates_, Behaviour::kSkipLateUpdate},
                           {&fixedUpdates_, Behaviour::kSkipFixedUpdate}}) {
    if (!destroyed && !list->dirty) continue;
    std::erase_if(list->items, [skipBit = bit](Behaviour* b) { return b->destroyed_ || (b->skipped_ & skipBit); });
    list->dirty = false;
  }
  if (destroyed) {
    std::erase_if(behaviours_, gone);
    std::erase_if(unstarted_, gone);
  }
  graveyard_.clear();
}

void Engine::markPersistent(GameObject& object) {
  GameObject& root = object.transform_.root().gameObject();
  Scene& target = scenes_.persistentScene();
  if (root.scene_ == &target) return;
  std::vector<GameObject*> subtree{&root};
  // The list grows while it is walked, so each object's children are visited in turn down the
  // whole tree.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
  for (GameObject* o : subtree) {
    // Holds the object while it belongs to neither scene.
    auto keep = o->shared_from_this();
    o->scene_->remove(*o);
    target.add(keep);
  }
}

void Engine::setApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b->live_) b->onApplicationPause(paused);
}

void Engine::shutdown() {
  if (shutDown_) return;
  // The quit hooks run before anything is destroyed here, so they can still use objects in both
  // scenes.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b->live_) b->onApplicationQuit();
  destroyAll(scenes_.activeScene());
  destroyAll(scenes_.persistentScene());
  compactHookLists();
  shutDown_ = true;
}

}  // namespace spruce
