/*
 * Registers RowLayout; the layout work itself is in its base, LineLayout.
 */
#include "engine/ui/RowLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RowLayout)

}  // namespace engine
