#include "engine/ui/ClipRect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClipRect)

}  // namespace engine
