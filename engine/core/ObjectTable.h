#pragma once
// The table behind Object ids: one slot per live object, with a generation that grows each time a
// slot is reused so stale ids read as gone. It lives in the engine context and outlives every module.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is always null
  std::vector<uint32_t> free_slots;
  size_t live = 0;
};

}  // namespace engine
