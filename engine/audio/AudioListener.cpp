/*
 * Keeps AudioSystem's listener list in step with which of these components are enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

void AudioListener::OnEnable() { AudioSystem::Get().Add(this); }
void AudioListener::OnDisable() { AudioSystem::Get().Remove(this); }

}  // namespace engine
