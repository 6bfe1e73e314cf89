/*
 * Maps platform finger ids to small touch ids, which Begin assigns and End frees for reuse.
 */
#include "engine/platform/FingerIds.h"

#include <set>

namespace engine {

int FingerIds::Begin(long long finger) {
  // A repeated Begin keeps the finger's id.
  if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
  std::set<int> used;
  for (auto& [f, id] : ids_) used.insert(id);
  // With 0 and 2 taken, the search stops at 1.
  int id = 0;
  while (used.count(id)) ++id;
  ids_[finger] = id;
  return id;
}

int FingerIds::Find(long long finger) const {
  auto it = ids_.find(finger);
  return it == ids_.end() ? -1 : it->second;
}

int FingerIds::End(long long finger) {
  auto it = ids_.find(finger);
  if (it == ids_.end()) return -1;
  int id = it->second;
  ids_.erase(it);
  return id;
}

}  // namespace engine
