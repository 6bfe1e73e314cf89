/*
 * Registers the vertical line layout, whose behaviour comes from LineLayout.
 */
#include "engine/ui/ColumnLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ColumnLayout)

}  // namespace engine
