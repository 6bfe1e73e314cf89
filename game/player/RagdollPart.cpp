/*
 * Registers the limb marker and exposes its ragdoll link to reflection.
 */
#include "game/player/RagdollPart.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RagdollPart)

void RagdollPart::Reflect(engine::Reflector<RagdollPart>& r) { r.Field("parent", &RagdollPart::parent); }

}  // namespace game
