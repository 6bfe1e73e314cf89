/*
 * Resizes an element to its own measured minimum or preferred size, separately for each axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Reflect(Reflector<ContentSizeFitter>& r) {
  r.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Apply(RectTransform& self) const {
  FitMode fits[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (fits[axis] == FitMode::Unconstrained) continue;
    // Measured inside the loop, after any width change, so a height that depends on width is read
    // with the new width already set.
    LayoutSizes s = LayoutUtility::Get(self, axis);
    self.SetSizeWithCurrentAnchors(axis, fits[axis] == FitMode::MinSize ? s.min : s.preferred);
  }
}

ENGINE_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace engine
