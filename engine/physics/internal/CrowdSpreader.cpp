/*
 * Decides, for each body entering the world, whether it may stay where it is or must shift
 * sideways. Place hashes the box's centre and size class to a crowd, lets the first kCrowd bodies
 * stay and sends later ones out along a spiral; Clear reports the total and starts afresh.
 */
#include "engine/physics/internal/CrowdSpreader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::internal {
namespace {

/// The k-th cell of a square spiral around (0, 0): 0 is the centre, then ring after ring.
void SpiralCell(int k, int& x, int& z) {
  x = z = 0;
  if (k <= 0) return;
  const int ring = static_cast<int>(std::ceil((std::sqrt(double(k) + 1.0) - 1.0) / 2.0));
  // Ring r starts at k = (2r − 1)²: k = 1 gives (1, 0), k = 8 gives (1, -1) and k = 9 opens ring 2
  // at (2, -1).
  const int along = k - (2 * ring - 1) * (2 * ring - 1);  // 0 .. 8·ring − 1
  const int side = 2 * ring, offset = along % side;
  switch (along / side) {
    case 0: x = ring, z = -ring + 1 + offset; break;
    case 1: x = ring - 1 - offset, z = ring; break;
    case 2: x = -ring, z = ring - 1 - offset; break;
    default: x = -ring + 1 + offset, z = -ring; break;
  }
}

uint64_t PlaceKey(int size_class, const btVector3& centre, float cell) {
  // Masking wraps the coordinates, so cells 524288 apart on an axis share a key.
  auto q = [cell](float v) { return uint64_t(int64_t(std::floor(v / cell))) & 0x7FFFF; };  // 19 bits each
  return (uint64_t(size_class + 64) & 0x7F) << 57 | q(centre.x()) << 38 | q(centre.y()) << 19 | q(centre.z());
}

}  // namespace

btVector3 CrowdSpreader::Place(const btVector3& min, const btVector3& max) {
  const btVector3 size = max - min;
  const float smallest = std::min({size.x(), size.y(), size.z()});
  if (!(smallest > 0) || !std::isfinite(smallest)) return btVector3(0, 0, 0);
  int size_class = static_cast<int>(std::floor(std::log2(smallest)));
  size_class = std::clamp(size_class, -60, 60);
  const float cell = std::ldexp(0.5f, size_class);  // at most half the smallest size
  Crowd& crowd = crowds_[PlaceKey(size_class, (min + max) * 0.5f, cell)];
  if (crowd.count++ == 0) crowd.spacing = 1.1f * std::max(size.x(), size.z());
  if (crowd.count <= kCrowd) return btVector3(0, 0, 0);
  int x, z;
  // Incremented first, so cell 0, where the crowd already stands, is never handed out.
  SpiralCell(++crowd.next_slot, x, z);
  ++moved_;
  return btVector3(x * crowd.spacing, 0, z * crowd.spacing);
}

void CrowdSpreader::Clear() {
  if (moved_ > 0)
    Log::Warning(Str("physics: ", moved_, " bodies were placed inside one another; they were set apart around where "
                     "they were placed"));
  moved_ = 0;
  crowds_.clear();
}

}  // namespace engine::internal
