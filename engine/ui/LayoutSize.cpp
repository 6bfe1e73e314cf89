/*
 * Registers a component that holds only settings, and exposes its size overrides and skip switch
 * by name through reflection; no size is computed here.
 */
#include "engine/ui/LayoutSize.h"

namespace engine {

void LayoutSize::Reflect(Reflector<LayoutSize>& r) {
  r.Field("ignoreLayout", &LayoutSize::ignoreLayout)
      .Field("minWidth", &LayoutSize::minWidth)
      .Field("minHeight", &LayoutSize::minHeight)
      .Field("preferredWidth", &LayoutSize::preferredWidth)
      .Field("preferredHeight", &LayoutSize::preferredHeight)
      .Field("flexibleWidth", &LayoutSize::flexibleWidth)
      .Field("flexibleHeight", &LayoutSize::flexibleHeight);
}

ENGINE_REGISTER_COMPONENT(LayoutSize)

}  // namespace engine
