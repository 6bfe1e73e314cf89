#pragma once
// The sizes layout reads from an element along an axis (0 width, 1 height): from its child layout,
// else its text or sprite, then LayoutSize overrides.
namespace engine {

struct LayoutSizes {
  /// Canvas units.
  float min = 0.f;
  float preferred = 0.f;
  /// Share of extra space (0 takes none).
  float flexible = 0.f;
};

}  // namespace engine
