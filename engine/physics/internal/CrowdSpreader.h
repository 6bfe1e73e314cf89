#pragma once
// Bodies that enter the world inside one another (a save with thousands of boxes at one point)
// would pair each with every other: Bullet's broadphase finds all those overlaps at every step, so
// even with the pair budget (PairGuard) their cost grows with the square of their number. Bodies
// entering between two steps whose centres share a place (a cell half their smallest size across,
// so they overlap by more than half their size every way) are let in kCrowd at a time; the rest
// are set aside on a square spiral around that place at the same height, each its own width apart,
// with one log line for the lot.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>

namespace engine::internal {

class CrowdSpreader {
 public:
  /// Bodies let in at one place before the rest are set aside.
  static constexpr int kCrowd = 8;

  /// Room for this many bodies entering before the next step.
  void Reserve(size_t bodies) { crowds_.reserve(bodies); }
  /// The shift (zero when it may stay) for a body entering the world with this world box.
  btVector3 Place(const btVector3& min, const btVector3& max);
  /// Forgets the places (after a step) and logs how many bodies were set aside.
  void Clear();

 private:
  struct Crowd {
    int count = 0;      // bodies entered at this place
    int next_slot = 0;  // the next free place on its spiral
    float spacing = 0;  // metres between places on its spiral
  };
  std::unordered_map<uint64_t, Crowd> crowds_;
  int moved_ = 0;
};

}  // namespace engine::internal
