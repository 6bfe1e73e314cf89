/*
 * Hands out Record-sized slots from blocks of 256, taking the most recently freed slot before an
 * unused one.
 */
#include "engine/physics/internal/RecordPool.h"

#include <new>

namespace engine::internal {

Record* RecordPool::Create(RecordKind kind) {
  void* slot = nullptr;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // The counter starts at kBlockSize, so the first Create adds a block before blocks_.back() is
    // read.
    if (used_in_last_ == kBlockSize) {
      blocks_.push_back(std::make_unique<Block>());
      used_in_last_ = 0;
    }
    slot = blocks_.back()->bytes + used_in_last_++ * sizeof(Record);
  }
  return new (slot) Record(kind);
}

void RecordPool::Destroy(Record* record) {
  if (!record) return;
  record->~Record();
  free_.push_back(record);
}

}  // namespace engine::internal
