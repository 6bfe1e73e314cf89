/*
 * Runs the interface's two turns in a frame and keeps the canvas list. Both turns refresh the
 * passes first, so pointers and drawing work on current layout.
 */
#include "engine/ui/internal/UiSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Pointers.h"

namespace engine::ui_internal {

UiSystem& UiSystem::Get() { return EngineContext::Current().Get<UiSystem>(); }

namespace {
ENGINE_ALWAYS_MAKE_SYSTEM(UiSystem);
}  // namespace

void UiSystem::HierarchyChanged(SceneObject&) { StructureChanged(); }

void UiSystem::BeginFrame() {
  passes_.Refresh(true);
  Pointers::Route();
}

void UiSystem::LateFrame() {
  passes_.Refresh(true);
  // The buffer is reused between frames, so last frame's quads must go first.
  quads_.clear();
  passes_.Draw(quads_);
  for (const UiQuad& q : quads_) UiBatch::Submit(q);
}

void UiSystem::SceneUnloading(Scene&) {
  Pointers::Forget();
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Registering a canvas again keeps its place and leaves the version alone.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvases_.push_back(&canvas);
  StructureChanged();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  if (std::erase(canvases_, &canvas) > 0) StructureChanged();
}

}  // namespace engine::ui_internal
