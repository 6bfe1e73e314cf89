/*
 * Keeps a component's enabled state in step with its OnEnable and OnDisable hooks, and passes
 * coroutine requests to the World. SetEnabled uses enable_called_ to pair the hooks, so OnDisable
 * runs here only after an OnEnable.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && game_object_ && game_object_->active_in_hierarchy() && !marked_for_destroy_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, but outside a live scene no hook runs.
  if (!game_object_ || !game_object_->scene() || !game_object_->scene()->live()) return;
  if (enabled) {
    if (awoken_ && game_object_->active_in_hierarchy() && !enable_called_ && !World::LifecycleSuspended()) {
      // Set before the hook, so an OnEnable that disables its own component still gets the
      // matching OnDisable.
      enable_called_ = true;
      OnEnable();
    }
  } else if (enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  if (!game_object_ || !game_object_->active_in_hierarchy()) {
    Log::Warning(Str("a timed sequence cannot start on the inactive object \"",
                     game_object_ ? game_object_->name : std::string("?"), "\""));
    return {};
  }
  return World::AddCoroutine(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) { World::StopCoroutine(id); }
void Component::StopAllCoroutines() { World::StopCoroutinesOf(*this); }

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
  // With 12 seconds elapsed, a wait of 1.5 resumes at 13.5.
  h.promise().resume_at = Time::Elapsed() + seconds;
  h.promise().suspended_frame = Time::FrameCount();
}

}  // namespace engine

namespace engine {
void WaitForFrame::await_suspend(Coroutine::Handle h) const noexcept {
  // There is no clock time to wait for, so -1 takes its place beside the frame of suspension.
  h.promise().resume_at = -1;
  h.promise().suspended_frame = Time::FrameCount();
}
}  // namespace engine
