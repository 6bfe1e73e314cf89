/*
 * Registers the column layout group as a component; its class is defined in the header.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
