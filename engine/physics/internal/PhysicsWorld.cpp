#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/World.h"

namespace engine::internal {

PhysicsWorld& PhysicsWorld::Get() { return EngineContext::Current().Get<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<SettlingDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<SettlingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Sleeping bodies keep their boxes; a body moved while asleep has its box updated where it is moved.
  world_->setForceUpdateAllAabbs(false);
  guard_ = std::make_unique<PairGuard>(*world_);
}

void PhysicsWorld::HierarchyChanged(SceneObject&) { MarkDirty(); }

PhysicsWorld::~PhysicsWorld() {
  // Whatever is left leaves the Bullet world before the world and the record pool go.
  guard_.reset();
  for (Record* r : records_) RemoveFromWorld(*r);
}

void PhysicsWorld::Sync() {
  CheckShapes();
  // Pushing transforms may leave the structure dirty again; two passes bound the work, and the
  // check after the loop handles what remains.
  for (int pass = 0; pass < 2; ++pass) {
    if (dirty_) RebuildStructure();
    PushTransforms();
    if (!dirty_) break;
  }
  if (dirty_) RebuildStructure();
  for (size_t i = 0; i < attachments_.size(); ++i) {
    Attachment* a = attachments_[i];
    if (!a->attached) a->attached = a->Attach();
  }
}

void PhysicsWorld::PhysicsStep(float seconds) {
  if (seconds <= 0) return;
  last_step_ = seconds;
  Sync();
  for (size_t i = 0; i < attachments_.size(); ++i)
    if (attachments_[i]->attached) attachments_[i]->PreStep(seconds);
  ApplyPending(seconds);
  world_->stepSimulation(seconds, 0, seconds);
  broadphase_->m_deferedcollide = false;  // later bodies find their pairs as they enter
  AfterStep(seconds);
}

void PhysicsWorld::AfterStep(float dt) {
  guard_->Review();
  // Contacts of this step: which bodies touched something, which colliders are inside triggers.
  std::vector<PairKey> now = CollectContacts();
  ApplySleepChanges();
  WriteBackPoses(dt);
  for (size_t i = 0; i < attachments_.size(); ++i)
    if (attachments_[i]->attached) attachments_[i]->PostStep(dt);
  UpdateTriggerPairs(std::move(now));
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Record* r : bodies_)
    if (r && r->in_world) {
      ApplyGravity(*r);
      if (r->rigidbody->useGravity()) r->body()->activate(true);
    }
}

}  // namespace engine::internal
