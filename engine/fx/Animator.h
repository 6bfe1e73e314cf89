#pragma once
// Plays named states whose clips move child transforms (local position, rotation, scale) or
// drive reflected fields (a renderer's material colour), switching states on trigger, float and
// bool parameters. One layer. Evaluated in OnFrame with scaled game time.
//
// Content: the "controller" field is one JSON object:
//   "controller": {
//     "parameters": {"Speed": 0, "Grounded": true, "Fire": "trigger"},   // number, bool or "trigger"
//     "default": "Idle",                                                  // else the first state
//     "clips": {                                                          // shared by name
//       "recoil": {"length": 0.25, "loop": false, "tracks": [
//         {"path": "Barrel", "property": "localPosition", "keys": [[0, 0,0,0], [0.05, 0,0,-0.12], [0.25,
//         0,0,0]]},
//         {"path": "Barrel", "property": "localRotation", "keys": [[0, 0,0,0], [0.05, -8,0,0], [0.25,
//         0,0,0]]},
//         {"path": "", "component": "Model", "field": "material/color",
//          "keys": [[0, 1,1,1,1], [0.05, 1,0.6,0.2,1], [0.25, 1,1,1,1]]}]}},
//     "states": [
//       {"name": "Idle"},                                   // a state may animate nothing
//       {"name": "Fire", "clip": "recoil", "speed": 1},     // a clip by name, or inline {...}
//       {"name": "Locomotion", "clip": {"loop": true, "tracks": [...]}}],
//     "transitions": [
//       {"from": "*", "to": "Fire", "trigger": "Fire", "toSelf": true},      // "*" is any state
//       {"from": "Fire", "to": "Idle", "exitTime": 1, "duration": 0.1},      // after the clip, 0.1 s fade
//       {"from": "Idle", "to": "Locomotion", "when": [{"param": "Speed", "greater": 0.1}]},
//       {"from": "Locomotion", "to": "Idle", "when": [{"param": "Speed", "less": 0.1},
//                                                       {"param": "Grounded", "is": true}]}]}
// Keys are [seconds, value...]; rotations are Euler degrees (slerped); a field track writes 1..4
// numbers into the named reflected field, "/" reaching into JSON members of that field.
// Any-state transitions are weighed first, then the current state's, in order; the first whose
// conditions hold (and whose exitTime, in normalized state time, has passed) is taken, using up
// its triggers. A trigger stays set until a transition uses it or ResetTrigger.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Component.h"

namespace engine {

struct AnimatorController;
struct AnimatorTrack;

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  Animator();
  ~Animator() override;
  static void Reflect(Reflector<Animator>& r);

  /// The states, clips, parameters and transitions (format in the header comment).
  nlohmann::json controller;
  /// Playback speed factor for every state.
  float speed = 1.f;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  /// The state playing on layer 0 ("" with no valid controller).
  std::string GetCurrentStateName() const;
  bool IsInState(const std::string& name) const;
  /// Seconds and clip lengths spent in the current state (1 = one pass of its clip).
  float normalizedTime() const;
  /// Jumps to a state at once, from its start.
  void Play(const std::string& state);
  /// Reads `controller` again (after changing it in code); false when it is not valid.
  bool Rebuild();
  /// Whether the controller was read without error.
  bool hasController() const { return graph_ != nullptr; }

  void OnCreate() override;
  void OnFrame() override;
  /// Advances by `seconds` of game time: transitions, then the pose (OnFrame calls it).
  void Evaluate(float seconds);

 private:
  int Parameter(const std::string& name, const char* use) const;
  void Enter(int state, float fade);
  bool ConditionsHold(int transition) const;
  void Apply(float state_seconds);
  bool ReadChannel(const AnimatorTrack& track, glm::vec4& value, glm::quat& rotation);
  void WriteChannel(const AnimatorTrack& track, const glm::vec4& value, const glm::quat& rotation);
  Component* FieldTarget(const AnimatorTrack& track);
  void PlayMethod(std::string state) { Play(state); }
  void SetTriggerMethod(std::string name) { SetTrigger(name); }
  void ResetTriggerMethod(std::string name) { ResetTrigger(name); }

  struct Pose {
    glm::vec4 value;
    glm::quat rotation;
  };
  std::unique_ptr<AnimatorController> graph_;
  std::vector<float> values_;
  int state_ = -1;
  float state_time_ = 0.f;
  float fade_time_ = 0.f;
  float fade_length_ = 0.f;
  std::unordered_map<std::string, Pose> fade_from_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
