#include "engine/scene/ComponentCast.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {
namespace {

/// Class numbers and rows describe the program's classes: they never need a reset.
struct CastTables {
  uint32_t next_number = 0;
  std::unordered_map<std::type_index, std::unique_ptr<CastRow>> rows;
};

CastTables& Tables() {
  static CastTables tables;
  return tables;
}

}  // namespace

uint32_t NewCastNumber() { return Tables().next_number++; }

CastRow* CastRowOf(const std::type_info& concrete) {
  auto& row = Tables().rows[std::type_index(concrete)];
  if (!row) row = std::make_unique<CastRow>();
  return row.get();
}

}  // namespace engine::detail
