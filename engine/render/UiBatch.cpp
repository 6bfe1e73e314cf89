#include "engine/render/UiBatch.h"

#include "engine/scene/EngineSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<UiQuad>& Quads() {
  static std::vector<UiQuad> quads;
  return quads;
}

/// Empties the list at the start of each frame.
class UiBatchClearer final : public EngineSystem {
 public:
  int Order() const override { return -1000; }
  void BeginFrame() override { UiBatch::Clear(); }
};

[[maybe_unused]] const bool registered = [] {
  static UiBatchClearer clearer;
  World::AddSystem(&clearer);
  return true;
}();

}  // namespace

void UiBatch::Submit(const UiQuad& quad) { Quads().push_back(quad); }
const std::vector<UiQuad>& UiBatch::Pending() { return Quads(); }
void UiBatch::Clear() { Quads().clear(); }

}  // namespace engine
