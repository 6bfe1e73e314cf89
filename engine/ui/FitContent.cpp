/*
 * Resizes an element to its own measured minimum or preferred size along each constrained axis,
 * and leaves an unconstrained axis as it is.
 */
#include "engine/ui/FitContent.h"

#include "engine/ui/RectLayout.h"
#include "engine/ui/internal/LayoutQuery.h"

namespace engine {

void FitContent::Reflect(Reflector<FitContent>& r) {
  r.Field("horizontalFit", &FitContent::horizontalFit).Field("verticalFit", &FitContent::verticalFit);
}

void FitContent::Apply(RectLayout& self) const {
  FitMode fits[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (fits[axis] == FitMode::Unconstrained) continue;
    // Measured inside the loop, so the height is queried after the width has been set.
    LayoutSizes s = ui_internal::SizesOf(self, axis);
    self.SetSizeKeepingAnchors(axis, fits[axis] == FitMode::MinSize ? s.min : s.preferred);
  }
}

ENGINE_REGISTER_COMPONENT(FitContent)

}  // namespace engine
