/*
 * Caps the broadphase's pair count by acting as the pair cache's filter callback. Bullet consults
 * needBroadphaseCollision for new pairs, which notes a refusal in refused_; Review, run after each
 * step, turns that into one log line at the start and end of a capped spell.
 */
#include "engine/physics/internal/PairGuard.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::internal {
namespace {

/// A body Bullet moves (not static, not kinematic, with contact response).
bool Moving(const btBroadphaseProxy* p) {
  const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  return o && !o->isStaticOrKinematicObject() && o->hasContactResponse();
}

}  // namespace

PairGuard::PairGuard(btDiscreteDynamicsWorld& world)
    : world_(world), cache_(*world.getBroadphase()->getOverlappingPairCache()) {
  cache_.setOverlapFilterCallback(this);
}

PairGuard::~PairGuard() {
  cache_.setOverlapFilterCallback(nullptr);
}

int PairGuard::Budget() const {
  // 2000 bodies allow 32000 pairs, while 1000 would give 16000 and so get the minimum of 20000.
  return std::max(kMinPairs, kPairsPerBody * static_cast<int>(world_.getNonStaticRigidBodies().size()));
}

bool PairGuard::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  if (cache_.getNumOverlappingPairs() < Budget() || !Moving(a) || !Moving(b)) return true;
  refused_ = true;
  return false;
}

// The cap ends only after a step without refusals and below nine tenths of the budget, 18000 of
// 20000, so a count hovering at the limit does not flood the log.
void PairGuard::Review() {
  const int pairs = cache_.getNumOverlappingPairs();
  if (refused_ && !capped_) {
    capped_ = true;
    Log::Warning(Str("physics: ", pairs, " contact pairs, more than the ", Budget(),
                     " allowed: bodies are placed inside one another; new contacts between moving bodies are "
                     "skipped until they have moved apart"));
  } else if (capped_ && !refused_ && pairs < Budget() * 9 / 10) {
    capped_ = false;
    Log::Info(Str("physics: contacts back within bounds (", pairs, " pairs)"));
  }
  refused_ = false;
}

}  // namespace engine::internal
