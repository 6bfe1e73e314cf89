/*
 * Registers the row group; its base class does the layout.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
