/*
 * Keeps an object's derived state (effective activity, owning scene, component list) in step with
 * changes to its own flag, its parent and its components. Both setActive and onParentChanged end
 * in updateActiveInHierarchy, which walks down the tree and refreshes components only where the
 * effective flag flipped. Creation and destruction are handed to the current Engine. Class numbers
 * come from an unlocked static map, so components must be attached on the main thread.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace spruce {

GameObject::GameObject(Token, std::string name, Scene& scene)
    : name_(std::move(name)), serial_(0), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
  return Engine::current().createObject(std::move(name), parent);
}

GameObject* GameObject::find(const std::string& name) {
  for (Scene* s : Engine::current().scenes().loadedScenes())
    for (GameObject* o : s->named(name))
      if (!o->destroyed_ && o->activeInHierarchy_) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::findWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Engine::current().scenes().loadedScenes())
    for (const auto& o : s->objects())
      if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  std::string from = std::exchange(name_, std::move(name));
  scene_->rename(*this, from);
}

bool GameObject::destroyQueued() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject().destroyPending_) return true;
  return false;
}

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  updateActiveInHierarchy();
}

void GameObject::updateActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Descendants depend on the ancestors above only through this flag, so an unchanged value ends
  // the walk for the whole subtree.
  if (now == activeInHierarchy_) return;
  // Stored before the hooks and the recursion because each child reads its parent's flag. A child
  // with its own flag set turns inactive under an inactive parent and comes back with it, its own
  // flag untouched.
  activeInHierarchy_ = now;
  transform_.noteTreeChange();
  if (!now) Engine::current().onDeactivated(*this);
  // Copies: hooks may add or remove components and children.
  const auto components = components_;
  for (const auto& c : components) c->refresh();
  const auto children = transform_.children();
  for (Transform* c : children) c->gameObject().updateActiveInHierarchy();
}

void GameObject::onParentChanged() {
  // A child lives in its root's scene.
  Scene* target = transform_.parent() ? transform_.root().gameObject().scene_ : scene_;
  if (target != scene_) {
    std::vector<GameObject*> subtree{this};
    // The list grows while it is walked, so the size is read again on each pass and entries are
    // reached by index; parents come before their children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
      for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    for (GameObject* o : subtree) {
      // Holds a reference across the move, so the object survives even if the old scene drops the
      // last other one.
      auto keep = o->shared_from_this();
      o->scene_->remove(*o);
      target->add(keep);
    }
  }
  updateActiveInHierarchy();
}

int GameObject::rootIndex() const {
  // An object that is not among the roots gets 0 as well, the same as the first root.
  const auto roots = scene_->roots();
  auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

namespace {
std::uint32_t classNumberOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> numbers;
  // The size is taken before the insertion, so the first class gets 0 and the next 1, while a
  // known class keeps its number. Dense numbers keep the tables in componentAs short.
  return numbers.try_emplace(type, static_cast<std::uint32_t>(numbers.size())).first->second;
}
}  // namespace

void GameObject::attach(std::shared_ptr<Component> component) {
  Component& added = *component;
  // typeid on the reference gives the most derived class. The number must be set before the
  // component joins the list, since searches by type index with it.
  added.classNumber_ = classNumberOf(typeid(added));
  component->object_ = shared_from_this();
  Component& c = *component;
  components_.push_back(std::move(component));
  transform_.noteTreeChange();
  Engine& e = Engine::current();
  if (c.isBehaviour_) e.registerBehaviour(static_cast<Behaviour&>(c));
  if (e.building()) {
    e.noteBuilt(*this);
  } else {
    c.refresh();
  }
}

void GameObject::sendToBehaviours(const std::function<void(Behaviour&)>& hook) {
  const auto components = components_;
  for (const auto& c : components)
    if (c->isBehaviour_ && c->live_ && !c->destroyed_) hook(static_cast<Behaviour&>(*c));
}

void GameObject::destroy(GameObject& object) { Engine::current().queueDestroy(object); }

void GameObject::destroy(Component& component) { Engine::current().queueDestroy(component); }

}  // namespace spruce
