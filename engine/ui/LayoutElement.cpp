/*
 * Exposes the layout overrides to reflection by field name and registers the component; the values
 * are only stored here, and LayoutUtility reads them when it works out sizes.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Reflect(Reflector<LayoutElement>& r) {
  r.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

ENGINE_REGISTER_COMPONENT(LayoutElement)

}  // namespace engine
