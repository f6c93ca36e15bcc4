/*
 * Turns the text of an event's target into one scene object and then into a screen point. The text
 * is split at slashes: a single part is looked up by name in every loaded scene, several parts are
 * walked down from the root objects. Both searches collect all matches, so that a missing target
 * can be told from an ambiguous one, and the projection runs once exactly one object was found.
 */
#include "platform/input/TargetResolver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace spruce {

namespace {
bool visible(const GameObject& o, const std::string& name) {
  return !o.isDestroyed() && o.activeInHierarchy() && o.name() == name;
}

// Empty parts are kept so that findTargetObject can reject them: "/A" gives "" and "A", and an
// empty text gives one empty part. The result therefore has at least one entry, which byPath
// relies on for parts.front().
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::vector<GameObject*> byName(const std::string& name) {
  std::vector<GameObject*> out;
  for (Scene* s : Engine::current().scenes().loadedScenes())
    for (GameObject* o : s->named(name))
      if (visible(*o, name)) out.push_back(o);
  return out;
}

// Every active object at the path; several when siblings share a name.
std::vector<GameObject*> byPath(const std::vector<std::string>& parts) {
  std::vector<GameObject*> level;
  for (Scene* s : Engine::current().scenes().loadedScenes())
    for (GameObject* o : s->named(parts.front()))
      if (!o->transform().parent() && visible(*o, parts.front())) level.push_back(o);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Each step keeps the matching children of every object found so far. With two roots A of
    // which one has a child B, "A/B" still finds a single object.
    std::vector<GameObject*> next;
    for (GameObject* o : level)
      for (Transform* c : o->transform().children())
        if (visible(c->gameObject(), parts[i])) next.push_back(&c->gameObject());
    level = std::move(next);
  }
  return level;
}
}  // namespace

GameObject* findTargetObject(const std::string& at, std::string& error) {
  const std::vector<std::string> parts = splitPath(at);
  for (const std::string& p : parts)
    if (p.empty()) {
      error = "\"" + at + "\" has an empty name in it";
      return nullptr;
    }
  const bool isPath = parts.size() > 1;
  const std::vector<GameObject*> found = isPath ? byPath(parts) : byName(at);
  if (found.size() == 1) return found.front();
  const std::string what = isPath ? "at path \"" + at + "\"" : "named \"" + at + "\"";
  error = found.empty() ? "no active object " + what
                        : std::to_string(found.size()) + " active objects " + what + ", expected one";
  return nullptr;
}

TargetResolver objectTargetResolver(ScreenPointOf screenPoint) {
  return [screenPoint = std::move(screenPoint)](const std::string& at, std::string& error) -> std::optional<Vec2> {
    GameObject* object = findTargetObject(at, error);
    if (!object) return std::nullopt;
    return screenPoint(*object, error);
  };
}

}  // namespace spruce
