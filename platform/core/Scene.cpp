#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace spruce {

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::add(std::shared_ptr<GameObject> object) {
  object->scene_ = this;
  // Keep creation order so hooks and searches see objects as they were made.
  auto at = std::upper_bound(objects_.begin(), objects_.end(), object->serial(),
                             [](std::uint64_t s, const auto& o) { return s < o->serial(); });
  objects_.insert(at, std::move(object));
}

void Scene::remove(GameObject& object) {
  std::erase_if(objects_, [&](const auto& o) { return o.get() == &object; });
}

void Scene::compact() {
  if (!needsCompaction_) return;
  std::erase_if(objects_, [](const auto& o) { return o->isDestroyed(); });
  needsCompaction_ = false;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
  pending_ = buildIndex;
  return true;
}

bool SceneManager::loadScene(const std::string& name) {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) {
      pending_ = static_cast<int>(i);
      return true;
    }
  return false;
}

void SceneManager::reloadActiveScene() { loadScene(active_->name()); }

}  // namespace spruce
