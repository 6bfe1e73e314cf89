/*
 * Runs a state machine parsed from JSON and writes the current state's clip into child transforms
 * and reflected fields. Rebuild fills graph_ and values_ and enters the default state; while
 * graph_ is null, parameter calls have no effect, getters return zero or empty values, and
 * Evaluate returns at once. Evaluate advances the clocks, lets Apply pose the current state, then
 * takes at most one transition through Enter. Enter stores in fade_from_ the live values that the
 * new clip will overwrite, and Apply blends away from them until the fade ends.
 */
#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/fx/internal/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

namespace {
using Type = AnimatorParameter::Type;
using Kind = AnimatorTrack::Kind;

// `width` must be 1 to 4, the size of `v`. Width 1 gives a bare number, so scalar fields are not
// handed an array.
nlohmann::json NumbersToJson(const glm::vec4& v, int width) {
  if (width == 1) return v.x;
  nlohmann::json j = nlohmann::json::array();
  for (int i = 0; i < width; ++i) j.push_back(v[i]);
  return j;
}

// Accepts an array longer than `width` and ignores the rest. A failure part way leaves `v` partly
// written, so callers must discard it when this returns false.
bool JsonToNumbers(const nlohmann::json& j, glm::vec4& v, int width) {
  if (width == 1 && j.is_number()) return JsonToFloat(j, v.x);
  if (!j.is_array() || int(j.size()) < width) return false;
  for (int i = 0; i < width; ++i) {
    if (!JsonToFloat(j[size_t(i)], v[i])) return false;
  }
  return true;
}
}  // namespace

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .ReadOnly("state", &Animator::GetCurrentStateName)
      .Method("SetTrigger", &Animator::SetTriggerMethod)
      .Method("ResetTrigger", &Animator::ResetTriggerMethod)
      .Method("Play", &Animator::PlayMethod);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnCreate() {
  Rebuild();
}

// The old graph is dropped first, so a failed read leaves no controller and state_ at -1. A null
// controller returns false without logging an error.
bool Animator::Rebuild() {
  graph_.reset();
  values_.clear();
  fade_from_.clear();
  state_ = -1;
  if (controller.is_null()) return false;
  auto parsed = std::make_unique<AnimatorController>();
  std::string error;
  bool ok = false;
  // The JSON library throws on a type mismatch, so its message is caught here and logged like a
  // parse error.
  try {
    ok = AnimatorController::Parse(controller, *parsed, error);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  if (!ok) {
    Log::Error(Str("Animator on ", scene_object()->name, ": ", error));
    return false;
  }
  graph_ = std::move(parsed);
  // values_ runs parallel to graph_->parameters; conditions refer to a parameter by that index.
  for (const AnimatorParameter& p : graph_->parameters) values_.push_back(p.value);
  Enter(graph_->default_state, 0.f);
  return true;
}

// Returns the index into values_, or -1. An unknown name is logged once, whichever call used it
// first; the "param|" prefix keeps these entries apart from the track keys that share warned_.
int Animator::Parameter(const std::string& name, const char* use) const {
  int i = graph_ ? graph_->FindParameter(name) : -1;
  if (i < 0 && graph_ && warned_.insert("param|" + name).second)
    Log::Warning(
        Str("Animator on ", scene_object()->name, ": ", use, " of an unknown parameter \"", name, "\""));
  return i;
}

void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, "SetTrigger");
  // A trigger is only a stored 1, so setting it twice before a transition uses it counts once.
  if (i >= 0) values_[size_t(i)] = 1.f;
}
void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, "ResetTrigger");
  if (i >= 0) values_[size_t(i)] = 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
  int i = Parameter(name, "SetFloat");
  if (i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, "GetFloat");
  return i >= 0 ? values_[size_t(i)] : 0.f;
}
void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, "SetBool");
  if (i >= 0) values_[size_t(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, "GetBool");
  return i >= 0 && values_[size_t(i)] != 0.f;
}

std::string Animator::GetCurrentStateName() const {
  return graph_ && state_ >= 0 ? graph_->states[size_t(state_)].name : std::string();
}

bool Animator::IsInState(const std::string& name) const { return graph_ && GetCurrentStateName() == name; }

// Keeps growing past 1 as time goes on: 0.5 s into a clip of 0.25 s gives 2.
float Animator::normalizedTime() const {
  if (!graph_ || state_ < 0) return 0.f;
  int clip = graph_->states[size_t(state_)].clip;
  float length = clip >= 0 ? graph_->clips[size_t(clip)].length : 0.f;
  return length > 0.f ? state_time_ / length : state_time_;  // a state without a clip lasts a second
}

// Restarts the state even when it is already current. Nothing is posed here; the next Evaluate
// writes the first pose.
void Animator::Play(const std::string& state) {
  int i = graph_ ? graph_->FindState(state) : -1;
  if (i < 0) {
    if (graph_) Log::Warning(Str("Animator on ", scene_object()->name, ": no state \"", state, "\""));
    return;
  }
  Enter(i, 0.f);
}

// Reading the scene rather than the old clip means that a transition taken in the middle of a fade
// starts from the blended pose on screen. Channels that the new clip does not drive are not
// captured and stay where they are.
void Animator::Enter(int state, float fade) {
  fade_from_.clear();
  fade_length_ = fade;
  fade_time_ = 0.f;
  if (fade > 0.f) {
    int clip = graph_->states[size_t(state)].clip;
    if (clip >= 0)
      for (const AnimatorTrack& t : graph_->clips[size_t(clip)].tracks) {
        Pose p{glm::vec4(0.f), glm::quat(1.f, 0.f, 0.f, 0.f)};
        // A channel that cannot be read gets no entry, and Apply then writes its clip value
        // unblended.
        if (ReadChannel(t, p.value, p.rotation)) fade_from_[t.ChannelKey()] = p;
      }
  }
  state_ = state;
  state_time_ = 0.f;
}

bool Animator::ConditionsHold(int index) const {
  const AnimatorTransition& t = graph_->transitions[size_t(index)];
  // A negative exit_time means the transition does not wait for the clip.
  if (t.exit_time >= 0.f && normalizedTime() < t.exit_time) return false;
  for (const AnimatorCondition& c : t.conditions) {
    float v = values_[size_t(c.parameter)];
    switch (c.op) {
      case AnimatorCondition::Op::Trigger:
      case AnimatorCondition::Op::IsTrue:
        if (v == 0.f) return false;
        break;
      case AnimatorCondition::Op::IsFalse:
        if (v != 0.f) return false;
        break;
      case AnimatorCondition::Op::Greater:
        // Written as a negated comparison so that a NaN parameter fails both Greater and Less.
        if (!(v > c.value)) return false;
        break;
      case AnimatorCondition::Op::Less:
        if (!(v < c.value)) return false;
        break;
    }
  }
  return true;
}

void Animator::OnFrame() {
  float dt = Time::frame();
  if (dt > 0.f) Evaluate(dt);
}

void Animator::Evaluate(float seconds) {
  if (!graph_) return;
  float step = seconds * speed;
  // The state's own speed scales its clip but not the fade. With speed 1, state speed 2 and a 0.1
  // s frame, state_time_ gains 0.2 and fade_time_ gains 0.1.
  state_time_ += step * graph_->states[size_t(state_)].speed;
  fade_time_ += step;
  // The current state is posed at the time it reached, so a clip that ends now shows its end.
  Apply(state_time_);
  for (size_t i = 0; i < graph_->transitions.size(); ++i) {
    const AnimatorTransition& t = graph_->transitions[i];
    // A negative `from` matches any state. Without to_self it skips the state already playing;
    // otherwise a bool that stays true would restart that state on each call.
    bool applies = t.from < 0 ? (t.to != state_ || t.to_self) : t.from == state_;
    if (!applies || !ConditionsHold(int(i))) continue;
    // Only the transition taken uses up its triggers; those of transitions passed over stay set.
    for (const AnimatorCondition& c : t.conditions)
      if (c.op == AnimatorCondition::Op::Trigger) values_[size_t(c.parameter)] = 0.f;
    Enter(t.to, t.duration);
    // Shows the new state in this same frame: with a fade the weight is 0 and the captured values
    // are written back, without one the clip's start is. Stopping after one transition keeps a
    // ring of states from looping here.
    Apply(state_time_);
    break;
  }
}

void Animator::Apply(float seconds) {
  int clip_index = graph_->states[size_t(state_)].clip;
  if (clip_index < 0) return;
  const AnimatorClip& clip = graph_->clips[size_t(clip_index)];
  // For a 2 s clip at 5 s, looping samples at 1 s and not looping holds at 2 s. The zero-length
  // case keeps fmod from dividing by zero.
  float t = clip.length <= 0.f ? 0.f : clip.loop ? std::fmod(seconds, clip.length) : std::min(seconds, clip.length);
  // Halfway through a 0.1 s fade w is 0.5. No fade gives 1 and avoids a division by zero.
  float w = fade_length_ > 0.f ? std::clamp(fade_time_ / fade_length_, 0.f, 1.f) : 1.f;
  for (const AnimatorTrack& track : clip.tracks) {
    glm::vec4 value = track.kind == Kind::LocalRotation ? glm::vec4(0.f) : track.Sample(t);
    glm::quat rotation = track.kind == Kind::LocalRotation ? track.SampleRotation(t) : glm::quat(1.f, 0.f, 0.f, 0.f);
    if (w < 1.f) {
      auto from = fade_from_.find(track.ChannelKey());
      if (from != fade_from_.end()) {
        value = from->second.value + (value - from->second.value) * w;
        rotation = Slerp(from->second.rotation, rotation, w);
      }
    }
    WriteChannel(track, value, rotation);
  }
  if (w >= 1.f) fade_from_.clear();
}

// Looked up on every use rather than cached, so a component added, replaced or marked for
// destruction later is handled. The first match by type name wins.
Component* Animator::FieldTarget(const AnimatorTrack& track) {
  Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
  if (!target) return nullptr;
  for (auto& c : target->scene_object()->components())
    if (c->Type().name == track.component && !c->marked_for_destroy()) return c.get();
  return nullptr;
}

// Fills `rotation` for a rotation track and `value` for the others, leaving the other one as the
// caller set it.
bool Animator::ReadChannel(const AnimatorTrack& track, glm::vec4& value, glm::quat& rotation) {
  if (track.kind != Kind::Field) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) return false;
    if (track.kind == Kind::LocalPosition) value = glm::vec4(target->local_position(), 0.f);
    else if (track.kind == Kind::LocalScale) value = glm::vec4(target->local_scale(), 0.f);
    else rotation = target->local_rotation();
    return true;
  }
  Component* c = FieldTarget(track);
  const FieldInfo* f = c ? c->Type().FindField(track.field) : nullptr;
  if (!f) return false;
  DumpContext dump{[](const SceneObject*) { return std::string(); }};
  nlohmann::json whole = f->to_json(*c, dump);
  if (!track.member.empty()) {
    if (!whole.contains(track.member)) return false;
    return JsonToNumbers(whole[track.member], value, track.width);
  }
  return JsonToNumbers(whole, value, track.width);
}

void Animator::WriteChannel(const AnimatorTrack& track, const glm::vec4& value, const glm::quat& rotation) {
  // Warns once per channel, yet the write is tried again on each Apply, so a track starts working
  // once its target exists.
  auto warn = [&](const std::string& why) {
    if (warned_.insert(track.ChannelKey()).second)
      Log::Warning(Str("Animator on ", scene_object()->name, ": ", why, "; the track is skipped"));
  };
  if (track.kind != Kind::Field) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) return warn("no object at \"" + track.path + "\"");
    if (track.kind == Kind::LocalPosition) target->SetLocalPosition(glm::vec3(value));
    else if (track.kind == Kind::LocalScale) target->SetLocalScale(glm::vec3(value));
    else target->SetLocalRotation(rotation);
    return;
  }
  Component* c = FieldTarget(track);
  if (!c) return warn("no " + track.component + " at \"" + track.path + "\"");
  const FieldInfo* f = c->Type().FindField(track.field);
  if (!f || !f->from_json) return warn(track.component + " has no writable field \"" + track.field + "\"");
  nlohmann::json j = NumbersToJson(value, track.width);
  // The field is written as a whole, so its current JSON is read and one member replaced; the
  // other members keep their values.
  if (!track.member.empty()) {
    DumpContext dump{[](const SceneObject*) { return std::string(); }};
    nlohmann::json whole = f->to_json(*c, dump);
    whole[track.member] = j;
    j = std::move(whole);
  }
  LoadContext ctx;
  ctx.file = "animator track";
  if (!f->from_json(*c, j, ctx)) warn(track.component + "." + track.field + " refused the value: " + ctx.error);
}

}  // namespace engine
