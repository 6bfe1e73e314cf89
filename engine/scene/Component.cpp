/*
 * Implements a component's enabled state and its timed sequences. SetEnabled pairs OnActivate with
 * OnDeactivate through activate_called_, while routines are handed to World, which keeps them. The
 * two await_suspend functions record in the routine's promise when it was suspended and when it
 * may resume.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
  return scene_object_ ? scene_object_->transform() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && scene_object_ && scene_object_->active_in_hierarchy() && !marked_for_destroy_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside a live scene only the flag changes and no hook runs.
  if (!scene_object_ || !scene_object_->scene() || !scene_object_->scene()->live()) return;
  if (enabled) {
    if (created_ && scene_object_->active_in_hierarchy() && !activate_called_ &&
        !World::LifecycleSuspended()) {
      // Set before the hook, so that a component disabling itself inside OnActivate still gets its
      // OnDeactivate.
      activate_called_ = true;
      OnActivate();
    }
  } else if (activate_called_) {
    activate_called_ = false;
    OnDeactivate();
  }
}

RoutineId Component::StartRoutine(Routine coroutine) {
  if (!scene_object_ || !scene_object_->active_in_hierarchy()) {
    Log::Warning(Str("a timed sequence cannot start on the inactive object \"",
                     scene_object_ ? scene_object_->name : std::string("?"), "\""));
    return {};
  }
  return World::AddRoutine(*this, std::move(coroutine));
}

void Component::StopRoutine(RoutineId id) {
  World::StopRoutine(id);
}
void Component::StopAllRoutines() {
  World::StopRoutinesOf(*this);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  // At 10 seconds elapsed, a wait of 2 sets 12.
  h.promise().resume_at = Time::elapsed() + seconds;
  h.promise().suspended_frame = Time::frame_count();
}

}  // namespace engine

namespace engine {
void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
  // A negative time has already passed, leaving only the frame number to wait on.
  h.promise().resume_at = -1;
  h.promise().suspended_frame = Time::frame_count();
}
}  // namespace engine
