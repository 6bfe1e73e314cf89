/*
 * Stores each pose relative to its parent and derives the world pose only when it is read. Setters
 * write local values, converting world input through the parent, and MarkChanged then marks the
 * whole subtree dirty. Getters go through UpdateWorld, which rebuilds just the dirty ancestors and
 * this transform. SetParent keeps the child lists, the scene's root list and the active state in
 * step, then tells World. Watched transforms that move wait in a list in the engine context until
 * TakeWatchedMoves empties it.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform)

namespace {
/// The watched transforms that moved, by id (a listed transform may be destroyed before it is taken).
struct WatchedMoves : ContextModule {
  std::vector<ObjectId> moved;
};
}  // namespace

void Transform::ListMove() {
  // While this flag is set, MarkChanged does not list the transform again, so several moves
  // between two takes leave one entry.
  move_listed_ = true;
  EngineContext::Current().Get<WatchedMoves>().moved.push_back(Id());
}

std::vector<Transform*> Transform::TakeWatchedMoves() {
  std::vector<Transform*> out;
  WatchedMoves* watched = EngineContext::Current().Find<WatchedMoves>();
  if (!watched || watched->moved.empty()) return out;
  std::vector<ObjectId> ids;
  ids.swap(watched->moved);
  out.reserve(ids.size());
  for (ObjectId id : ids)
    if (auto* t = static_cast<Transform*>(Object::Find(id)); t && t->move_listed_) {
      // Cleared on taking, so the next move lists the transform again.
      t->move_listed_ = false;
      out.push_back(t);
    }
  return out;
}

// Both walks keep their own stack, so a hierarchy of any depth cannot overflow the call stack.
void Transform::MarkChanged() {
  // There is no early exit for a transform that is already dirty: the version must still rise, and
  // a watcher added since the last change must still get its entry.
  world_dirty_ = true;
  ++world_version_;
  if (watchers_ && !move_listed_) ListMove();
  if (children_.empty()) return;
  // Children without children of their own (a welded group's parts) need no walk.
  if (std::all_of(children_.begin(), children_.end(), [](const Transform* c) { return c->children_.empty(); })) {
    for (Transform* t : children_) {
      t->world_dirty_ = true;
      ++t->world_version_;
      if (t->watchers_ && !t->move_listed_) t->ListMove();
    }
    return;
  }
  // Children go on in reverse because the walk pops from the back; this visits the first child
  // first and lists watched moves depth first in child order.
  std::vector<Transform*> pending(children_.rbegin(), children_.rend());
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    t->world_dirty_ = true;
    ++t->world_version_;
    if (t->watchers_ && !t->move_listed_) t->ListMove();
    pending.insert(pending.end(), t->children_.rbegin(), t->children_.rend());
  }
}

void Transform::UpdateWorld() const {
  if (!world_dirty_) return;
  // MarkChanged dirties whole subtrees, so a clean parent means that all ancestors are clean and
  // only this transform needs work.
  if (!parent_ || !parent_->world_dirty_) {
    UpdateOwnWorld();
    return;
  }
  // The dirty chain from this transform up to the first clean ancestor, updated from the top.
  std::vector<const Transform*> chain;
  // With a clean root and dirty A, B and C below one another, a read of C collects C, B, A and
  // updates them as A, B, C, since each one builds on its parent's cached result.
  for (const Transform* t = this; t && t->world_dirty_; t = t->parent_) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->UpdateOwnWorld();
}

void Transform::UpdateOwnWorld() const {
  // Applies scale first, then rotation, then translation: with scale 2, no rotation and position
  // (1,0,0), the local point (1,0,0) lands at (3,0,0).
  glm::mat4 local = glm::translate(glm::mat4(1.f), local_position_) * glm::mat4_cast(local_rotation_) *
                    glm::scale(glm::mat4(1.f), local_scale_);
  if (parent_) {
    local_to_world_ = parent_->local_to_world_ * local;
    // The rotation is tracked beside the matrix, which also carries scale and possibly shear.
    // Normalizing stops rounding errors from building up down a deep hierarchy.
    world_rotation_ = glm::normalize(parent_->world_rotation_ * local_rotation_);
  } else {
    local_to_world_ = local;
    world_rotation_ = local_rotation_;
  }
  world_dirty_ = false;
}

glm::mat4 Transform::LocalToWorld() const {
  UpdateWorld();
  return local_to_world_;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::position() const {
  // A root's local pose is its world pose, so this skips the matrix update and leaves the dirty
  // flag as it is.
  if (!parent_) return local_position_;
  UpdateWorld();
  return glm::vec3(local_to_world_[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? parent_->PointToLocal(world) : world);
}

glm::quat Transform::rotation() const {
  if (!parent_) return local_rotation_;
  UpdateWorld();
  return world_rotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  // Takes the parent's turn out of the wanted one: under a parent turned 30 degrees about y, a
  // world turn of 90 about y is stored as 60.
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

glm::vec3 Transform::euler_angles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

// Writes both parts before a single MarkChanged, so the subtree is walked once and its versions
// rise by one instead of two.
void Transform::SetPositionAndRotation(const glm::vec3& world_position, const glm::quat& world_rotation) {
  if (parent_) {
    local_position_ = parent_->PointToLocal(world_position);
    local_rotation_ = glm::normalize(glm::inverse(parent_->rotation()) * world_rotation);
  } else {
    local_position_ = world_position;
    local_rotation_ = world_rotation;
  }
  MarkChanged();
}

glm::vec3 Transform::world_scale() const {
  glm::vec3 s = local_scale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
  return s;
}

void Transform::SetLocalPosition(const glm::vec3& local) {
  local_position_ = local;
  MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& local) {
  // Products of quaternions, as Rotate passes in, drift from unit length, and the matrix built
  // from them would then distort the object.
  local_rotation_ = glm::normalize(local);
  MarkChanged();
}

glm::vec3 Transform::local_euler_angles() const { return EulerAngles(local_rotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
  local_scale_ = scale;
  MarkChanged();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

glm::vec3 Transform::PointToWorld(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.f));
}
glm::vec3 Transform::PointToLocal(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.f));
}
glm::vec3 Transform::DirectionToWorld(const glm::vec3& local) const {
  // Uses the rotation alone, so the vector keeps its length and neither position nor scale affects
  // it, unlike PointToWorld.
  return rotation() * local;
}
glm::vec3 Transform::DirectionToLocal(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // The offset is in world units in both spaces: (0,0,2) in Self space moves the object 2 units
  // along its forward axis, whatever its scale.
  SetPosition(position() + (space == Space::Self ? DirectionToWorld(delta) : delta));
}

void Transform::Rotate(const glm::vec3& degrees, Space space) {
  glm::quat turn = Euler(degrees);
  // The side of the product picks the axes: a turn on the right acts about the object's own axes,
  // one on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(local_rotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& world_up) {
  glm::vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, world_up));
}

void Transform::SetParent(Transform* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so this also refuses to make a transform its own
  // parent. A cycle would keep every walk up or down the tree from ending.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error(Str("cannot make \"", scene_object()->name, "\" a child of its own descendant"));
      return;
    }
  }
  SceneObject* self = scene_object();
  // The world pose must be read before the links change; afterwards it would be worked out from
  // the new parent.
  glm::vec3 world_position = position();
  glm::quat world_rotation = rotation();
  glm::vec3 scale_now = world_scale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else if (self->scene()) {
    self->scene()->RemoveRoot(self);
  }
  if (parent) {
    Scene* target = parent->scene_object()->scene();
    // A subtree lives in its parent's scene. By now the object has left its old parent or root
    // list, so the move cannot leave an entry behind there.
    if (target && self->scene() != target) self->scene()->MoveSubtreeTo(self, *target);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else if (self->scene()) {
    self->scene()->AddRoot(self);
  }

  if (keep_world_pose) {
    if (parent) {
      local_position_ = parent->PointToLocal(world_position);
      local_rotation_ = glm::normalize(glm::inverse(parent->rotation()) * world_rotation);
      glm::vec3 ps = parent->world_scale();
      // A world scale of 2 under a parent scale of 4 is stored as 0.5. On an axis where the
      // parent's scale is 0, the old world scale is stored to avoid dividing by zero.
      local_scale_ = glm::vec3(ps.x != 0 ? scale_now.x / ps.x : scale_now.x,
                               ps.y != 0 ? scale_now.y / ps.y : scale_now.y,
                               ps.z != 0 ? scale_now.z / ps.z : scale_now.z);
    } else {
      local_position_ = world_position;
      local_rotation_ = world_rotation;
      local_scale_ = scale_now;
    }
  }
  MarkChanged();
  // A root counts as having an active parent. This precedes the notice to World, so systems hear
  // of the change once links, pose and active state are settled.
  self->UpdateActiveInHierarchy(parent ? parent->scene_object()->active_in_hierarchy() : true);
  World::NotifyHierarchyChanged(*self);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // "Body/Arm" looks for "Body" among the children, then "Arm" among that child's. The first match
  // at each level is final, with no return to a later sibling of the same name, and an empty path
  // gives this transform itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->scene_object()->name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts here, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

size_t Transform::sibling_index() const {
  if (parent_) {
    auto& s = parent_->children_;
    return std::find(s.begin(), s.end(), this) - s.begin();
  }
  // A root's index is its place in the scene's root list, so a transform without a parent must be
  // in a scene.
  const auto& roots = scene_object()->scene()->roots();
  return std::find(roots.begin(), roots.end(), scene_object()) - roots.begin();
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C, and an
  // index past the end puts it last. Order does not affect poses, so nothing is marked dirty.
  s.insert(s.begin() + std::min(index, s.size()), this);
  World::NotifyHierarchyChanged(*scene_object());
}

}  // namespace engine
