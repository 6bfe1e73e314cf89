/*
 * Each constructed Object takes a slot in the current context's table and frees it on destruction,
 * while Find checks an id against that slot.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
ObjectTable& Table() { return EngineContext::Current().objects(); }
}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.free_slots.empty()) {
    index = t.free_slots.back();
    t.free_slots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  ObjectTable::Slot& slot = t.slots[index];
  // Reusing slot 3 at generation 1 gives {3, 2}, so old {3, 1} ids stop matching; wraparound skips
  // 0, which means nothing.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  slot.object = this;
  id_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() {
  // The current context must be the one used at construction, since id_.index belongs to that
  // table.
  ObjectTable& t = Table();
  ObjectTable::Slot& slot = t.slots[id_.index];
  // The generation stays until reuse, so this null is what makes Find fail meanwhile.
  slot.object = nullptr;
  t.free_slots.push_back(id_.index);
  --t.live;
}

Object* Object::Find(ObjectId id) {
  if (id.generation == 0) return nullptr;
  ObjectTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const ObjectTable::Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
