/*
 * Enrols listeners with the audio system while active, making them candidates for the hearing
 * position.
 */
#include "engine/audio/Listener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Listener)

void Listener::OnActivate() {
  AudioSystem::Get().Add(this);
}
void Listener::OnDeactivate() {
  AudioSystem::Get().Remove(this);
}

}  // namespace engine
