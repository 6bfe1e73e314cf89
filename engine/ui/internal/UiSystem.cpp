// The interface's part in the frame: at the frame start, layout and the pointer pass (so Update
// sees this frame's clicks and IsPointerOverGameObject); after LateUpdate, layout again and the
// quads for the renderer's interface batch.
#include <vector>

#include "engine/render/UiBatch.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/internal/CanvasPass.h"

namespace engine::ui_internal {
namespace {

class UiSystem final : public EngineSystem, public ContextModule {
 public:
  int Order() const override { return 100; }
  void BeginFrame() override {
    LayoutCanvases();
    BuildPasses();
    EventSystem::Process();
  }
  void LateFrame() override {
    LayoutCanvases();
    BuildPasses();
    quads_.clear();
    Draw(quads_);
    for (const UiQuad& q : quads_) UiBatch::Submit(q);
  }
  void SceneUnloading(Scene&) override { EventSystem::Reset(); }

 private:
  std::vector<UiQuad> quads_;
};

ENGINE_REGISTER_SYSTEM(UiSystem);

}  // namespace
}  // namespace engine::ui_internal
