#pragma once
// The interface's part in the frame, and its state for the run: the registered canvases, the
// version of the interface's structure (what hangs under which canvas, with which interface
// components), the canvas passes, the quads of the last draw, the pointers and the text field
// being edited.
//
// At the frame start it lays the canvases out and refreshes the passes, then runs the pointer pass
// (so OnFrame sees this frame's clicks and OverInterface); after OnLateFrame it lays out
// again, refreshes and hands the quads to the renderer's interface batch.
#include <vector>

#include "engine/render/UiBatch.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/internal/CanvasPasses.h"
#include "engine/ui/internal/PointerStates.h"

namespace engine {
class Canvas;
class TextField;
}

namespace engine::ui_internal {

class UiSystem final : public EngineSystem, public ContextModule {
 public:
  /// The interface system of the engine context.
  static UiSystem& Get();

  int Order() const override { return 100; }
  void BeginFrame() override;
  void LateFrame() override;
  void SceneUnloading(Scene& scene) override;
  /// The interface's structure may have changed.
  void HierarchyChanged(SceneObject& object) override;

  /// Canvases enabled on active objects of the live scenes, in the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  /// A number for a new canvas, growing with creation order (draw order among equal drawOrder).
  unsigned long NextCanvasSerial() { return next_canvas_serial_++; }

  /// Bumped when the interface's structure may have changed: a parent changed, or an interface
  /// component was made, destroyed or registered. Cached root canvases and the passes' structure
  /// are rebuilt at their next use.
  unsigned long structure_version() const { return structure_version_; }
  void StructureChanged() { ++structure_version_; }

  CanvasPasses& passes() { return passes_; }
  /// The pointer pass's state (Pointers).
  PointerStates& pointers() { return pointers_; }
  /// The text field being edited, or null.
  Ref<TextField>& focused_field() { return focused_field_; }

 private:
  std::vector<Canvas*> canvases_;
  unsigned long structure_version_ = 1;
  unsigned long next_canvas_serial_ = 0;
  CanvasPasses passes_;
  std::vector<UiQuad> quads_;
  PointerStates pointers_;
  Ref<TextField> focused_field_;
};

}  // namespace engine::ui_internal
