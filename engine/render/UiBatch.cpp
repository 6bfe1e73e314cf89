#include "engine/render/UiBatch.h"

#include "engine/scene/EngineSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// The frame's interface quads; emptied at the start of each frame.
class UiBatchState final : public EngineSystem, public ContextModule {
 public:
  int Order() const override { return -1000; }
  void BeginFrame() override { quads.clear(); }
  std::vector<UiQuad> quads;
};
ENGINE_ALWAYS_MAKE_SYSTEM(UiBatchState);

std::vector<UiQuad>& Quads() { return EngineContext::Current().Get<UiBatchState>().quads; }

}  // namespace

void UiBatch::Submit(const UiQuad& quad) { Quads().push_back(quad); }
const std::vector<UiQuad>& UiBatch::Pending() { return Quads(); }
void UiBatch::Clear() { Quads().clear(); }

}  // namespace engine
