#pragma once
// The generated sounds that answer the player's actions, in one style: a soft attack, damped
// modes over filtered noise, and an exponential tail, none longer than a second.
#include <vector>

namespace engine::feedback_sounds {

// The body: steps, a jump's push-off and a landing.
std::vector<float> Footstep();
std::vector<float> Jump();
std::vector<float> Land();

// Props meeting something, by what they are made of.
std::vector<float> ImpactWood();
std::vector<float> ImpactMetal();
std::vector<float> ImpactRubber();
std::vector<float> ImpactGround();

// The hand tools and the spawn menu.
std::vector<float> Spawn();
std::vector<float> Delete();
std::vector<float> Weld();
std::vector<float> Grab();
std::vector<float> Drop();
/// A one-second loop.
std::vector<float> Hum();
std::vector<float> Freeze();
std::vector<float> Refuse();
std::vector<float> Undo();

}  // namespace engine::feedback_sounds
