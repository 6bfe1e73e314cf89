#pragma once
// The parsed form of an animator's controller JSON (the format is described in Animator.h).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct AnimatorTrack {
  enum class Kind { LocalPosition, LocalRotation, LocalScale, Field };
  /// Object path from the animator's object ("" is the object itself).
  std::string path;
  Kind kind = Kind::LocalPosition;
  /// For field tracks: the component's type name and the field, with "/" into JSON members.
  std::string component;
  std::string field;
  nlohmann::json::json_pointer member;
  /// Numbers per key (3 for transform tracks; 1..4 for fields).
  int width = 3;
  std::vector<float> times;
  std::vector<glm::vec4> values;
  /// Rotation keys as quaternions (rotation tracks only).
  std::vector<glm::quat> rotations;

  /// The track's channel identity: two tracks with the same key drive the same value.
  std::string ChannelKey() const;
  glm::vec4 Sample(float seconds) const;
  glm::quat SampleRotation(float seconds) const;
};

struct AnimatorClip {
  std::string name;
  /// Seconds; the last key's time unless given.
  float length = 0.f;
  bool loop = false;
  std::vector<AnimatorTrack> tracks;
};

struct AnimatorCondition {
  enum class Op { Trigger, Greater, Less, IsTrue, IsFalse };
  int parameter = 0;
  Op op = Op::Trigger;
  float value = 0.f;
};

struct AnimatorTransition {
  /// State index, or -1 for any state.
  int from = -1;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  /// Normalized time of the source state before the transition may run; negative for none.
  float exit_time = -1.f;
  /// Seconds of cross-fade into the new state.
  float duration = 0.f;
  /// For any-state transitions: whether they may restart the state they lead to.
  bool to_self = false;
};

struct AnimatorState {
  std::string name;
  /// Index into clips, or -1 for a state that animates nothing.
  int clip = -1;
  float speed = 1.f;
};

struct AnimatorParameter {
  enum class Type { Float, Bool, Trigger };
  std::string name;
  Type type = Type::Float;
  /// Default value (bools and triggers as 0 or 1).
  float value = 0.f;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int default_state = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  /// Reads a controller; false with the reason in `error`.
  static bool Parse(const nlohmann::json& j, AnimatorController& out, std::string& error);
};

}  // namespace engine
