#pragma once
// The sizes layout reads from an element along an axis (0 width, 1 height): from its layout group,
// else its text or sprite, then LayoutElement overrides.
namespace engine {

class RectTransform;

struct LayoutSizes {
  /// Canvas units.
  float min = 0.f;
  float preferred = 0.f;
  /// Share of extra space (0 takes none).
  float flexible = 0.f;
};

class LayoutUtility {
 public:
  static LayoutSizes Get(RectTransform& element, int axis);
  static float GetPreferredSize(RectTransform& element, int axis) { return Get(element, axis).preferred; }
  static float GetMinSize(RectTransform& element, int axis) { return Get(element, axis).min; }
  /// Whether layout groups skip the element (inactive or LayoutElement.ignoreLayout).
  static bool Ignored(RectTransform& element);
};

}  // namespace engine
