#pragma once
// What layout reads from an element: its sizes along an axis and whether layouts skip it.
#include "engine/ui/LayoutSizes.h"

namespace engine {
class RectLayout;
}

namespace engine::ui_internal {

/// The element's sizes along an axis (0 width, 1 height): from its child layout, else its
/// drawables' preferred sizes, then its LayoutSize overrides.
LayoutSizes SizesOf(RectLayout& element, int axis);
/// Whether layouts skip the element (inactive, or LayoutSize.ignoreLayout).
bool IgnoredByLayout(RectLayout& element);

}  // namespace engine::ui_internal
