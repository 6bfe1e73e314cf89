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
  /// The same rows by the address of the class's type_info: a pointer hash where type_index hashes
  /// the class's name. A class whose type_info has two addresses (across libraries) gets two entries
  /// leading to its one row.
  std::unordered_map<const std::type_info*, CastRow*> by_address;
};

CastTables& Tables() {
  static CastTables tables;
  return tables;
}

}  // namespace

uint32_t NewCastNumber() { return Tables().next_number++; }

CastRow* CastRowOf(const std::type_info& concrete) {
  CastTables& tables = Tables();
  CastRow*& known = tables.by_address[&concrete];
  if (known) return known;
  auto& row = tables.rows[std::type_index(concrete)];
  if (!row) row = std::make_unique<CastRow>();
  known = row.get();
  return known;
}

}  // namespace engine::detail
