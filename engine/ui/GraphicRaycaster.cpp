/*
 * Registers the component, which holds no fields or behaviour itself.
 */
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GraphicRaycaster)

}  // namespace engine
