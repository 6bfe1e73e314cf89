#pragma once
// Watches the broadphase's pairs. Bodies placed inside one another (a save with two thousand boxes
// at one point) would each pair with every other one, and Bullet's contact work and memory grow
// with the square of their number: beyond a budget of pairs (kPairsPerBody for every moving body,
// at least kMinPairs) no new pair between two moving bodies is made, with a log line, until enough
// of them have moved apart; pairs with the ground, static colliders, kinematic bodies, triggers and
// the character stay.
#include <btBulletDynamicsCommon.h>

namespace engine::internal {

class PairGuard final : public btOverlapFilterCallback {
 public:
  static constexpr int kPairsPerBody = 16;
  static constexpr int kMinPairs = 20000;

  /// Guards the pairs of `world`'s broadphase from now on.
  explicit PairGuard(btDiscreteDynamicsWorld& world);
  ~PairGuard() override;
  PairGuard(const PairGuard&) = delete;
  PairGuard& operator=(const PairGuard&) = delete;

  /// The most pairs allowed now.
  int Budget() const;
  /// Whether new pairs between moving bodies are being refused.
  bool Capped() const { return capped_; }
  /// After a step: logs when the cap starts or ends.
  void Review();

  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  btDiscreteDynamicsWorld& world_;
  btOverlappingPairCache& cache_;
  mutable bool refused_ = false;  // a pair was refused since the last review
  bool capped_ = false;
};

}  // namespace engine::internal
