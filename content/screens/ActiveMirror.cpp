/*
 * Polls the leader every late update and switches only followers whose own state differs.
 */
#include "content/screens/ActiveMirror.h"

#include "platform/core/GameObject.h"

namespace spruce {

void ActiveMirror::lateUpdate() {
  if (!leader) return;
  // With whileHidden set, an active leader gives false.
  const bool shown = leader->activeInHierarchy() != whileHidden;
  for (const Ref<GameObject>& follower : followers)
    if (follower && follower->activeSelf() != shown) follower->setActive(shown);
}

}  // namespace spruce
