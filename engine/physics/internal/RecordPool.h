#pragma once
// Records in blocks that never move: a record keeps its address for its whole life, and records
// made one after another (with their Bullet objects) sit side by side in memory.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/internal/Record.h"

namespace engine::internal {

class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;

  /// A new record of `kind`, in the most recently freed slot or the next unused one.
  Record* Create(RecordKind kind);
  /// Destroys a record made by Create and frees its slot.
  void Destroy(Record* record);

 private:
  static constexpr size_t kBlockSize = 256;
  struct Block {
    alignas(Record) std::byte bytes[kBlockSize * sizeof(Record)];
  };
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<void*> free_;
  size_t used_in_last_ = kBlockSize;
};

}  // namespace engine::internal
