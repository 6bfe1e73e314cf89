/*
 * Turns controller JSON into an AnimatorController and samples its tracks at a given time. Parse
 * reads parameters, clips, states and transitions in that order, because later parts name earlier
 * ones and the names are resolved to vector indexes on the spot. The parsing helpers return false
 * and leave the reason in `error`, and outer levels put the clip or transition in front of it.
 * Sampling relies on what parsing leaves behind: at least one key per track, sorted by time, with
 * times and values in step.
 */
#include "engine/fx/internal/AnimatorController.h"

#include <algorithm>
#include <numeric>

#include "engine/core/JsonRead.h"
#include "engine/core/MathF.h"

namespace engine {
namespace {

using json = nlohmann::json;

/// Where two keys surround `seconds`: the index of the earlier and the blend towards the next.
std::pair<size_t, float> Locate(const std::vector<float>& times, float seconds) {
  // Outside the keys the nearest end key holds, with no blend. A single key leaves here too, so
  // the code below has at least two.
  if (times.size() < 2 || seconds <= times.front()) return {0, 0.f};
  if (seconds >= times.back()) return {times.size() - 1, 0.f};
  // upper_bound finds the first key later than `seconds`; the one before it is the earlier
  // neighbour. With keys at 0, 1 and 3 and `seconds` at 1.5 it finds index 2, so i is 1 and the
  // blend is 0.5 / 2 = 0.25.
  size_t i = size_t(std::upper_bound(times.begin(), times.end(), seconds) - times.begin()) - 1;
  float span = times[i + 1] - times[i];
  return {i, span > 0.f ? (seconds - times[i]) / span : 0.f};
}

// Returns false so a caller can store the reason and leave in one statement. `why` is taken by
// value, so a message built from `error` itself is complete before `error` is overwritten.
bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

bool ParseTrack(const json& j, AnimatorTrack& t, std::string& error) {
  if (!j.is_object()) return Fail(error, "a track must be an object");
  t.path = j.value("path", "");
  if (j.contains("property")) {
    std::string p = j["property"].is_string() ? j["property"].get<std::string>() : "";
    if (p == "localPosition") t.kind = AnimatorTrack::Kind::LocalPosition;
    else if (p == "localRotation" || p == "localEulerAngles") t.kind = AnimatorTrack::Kind::LocalRotation;
    else if (p == "localScale") t.kind = AnimatorTrack::Kind::LocalScale;
    else return Fail(error, "unknown track property \"" + p + "\" (localPosition, localRotation, localScale)");
    // All of these properties take three numbers per key, rotations included: those are Euler
    // angles.
    t.width = 3;
  } else if (j.contains("component") && j.contains("field")) {
    if (!j["component"].is_string() || !j["field"].is_string())
      return Fail(error, "a field track's component and field must be strings");
    t.kind = AnimatorTrack::Kind::Field;
    t.component = j["component"].get<std::string>();
    std::string path = j["field"].get<std::string>();
    // "tint/0" splits into field "tint" and member "/0"; the slash stays because a JSON pointer
    // must begin with one. Without a slash, substr takes the whole name and the member stays
    // empty.
    size_t slash = path.find('/');
    t.field = path.substr(0, slash);
    if (slash != std::string::npos) t.member = json::json_pointer(path.substr(slash));
    // Zero means not known yet: the first key sets the width and later ones must match it.
    t.width = 0;
  } else {
    return Fail(error, "a track needs a \"property\" or a \"component\" and \"field\"");
  }
  const json& keys = j.contains("keys") ? j["keys"] : json();
  if (!keys.is_array() || keys.empty()) return Fail(error, "a track needs a non-empty \"keys\" array");
  std::vector<std::pair<float, glm::vec4>> read;
  for (const json& k : keys) {
    if (!k.is_array() || k.size() < 2 || k.size() > 5)
      return Fail(error, "a key is [time, value...] with one to four values");
    float number = 0.f;
    for (const json& n : k)
      if (!JsonToFloat(n, number)) return Fail(error, "keys hold numbers within float range only");
    int width = int(k.size()) - 1;
    if (t.width == 0) t.width = width;
    if (width != t.width) return Fail(error, "every key of a track needs " + std::to_string(t.width) + " values");
    glm::vec4 v(0.f);
    for (int i = 0; i < width; ++i) v[i] = k[size_t(i) + 1].get<float>();
    read.emplace_back(k[0].get<float>(), v);
  }
  // Keys may be written in any order, but Locate needs them sorted. The stable sort keeps keys of
  // equal time as written, so two keys at 1 s holding 0 and then 5 make a step from 0 to 5.
  std::stable_sort(read.begin(), read.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [time, v] : read) {
    t.times.push_back(time);
    t.values.push_back(v);
    // Converted once here, at the same index as times and values, so sampling can use Locate's
    // result directly.
    if (t.kind == AnimatorTrack::Kind::LocalRotation) t.rotations.push_back(Euler(glm::vec3(v)));
  }
  return true;
}

bool ParseClip(const json& j, const std::string& name, AnimatorClip& c, std::string& error) {
  if (!j.is_object()) return Fail(error, "clip \"" + name + "\" must be an object");
  c.name = name;
  c.loop = j.value("loop", false);
  const json& tracks = j.contains("tracks") ? j["tracks"] : json::array();
  if (!tracks.is_array()) return Fail(error, "clip \"" + name + "\": tracks must be an array");
  for (const json& tj : tracks) {
    AnimatorTrack t;
    if (!ParseTrack(tj, t, error)) return Fail(error, "clip \"" + name + "\": " + error);
    c.length = std::max(c.length, t.times.back());
    c.tracks.push_back(std::move(t));
  }
  if (j.contains("length")) {
    if (!JsonToFloat(j["length"], c.length) || c.length < 0)
      return Fail(error, "clip \"" + name + "\": length must be a positive number");
  }
  return true;
}

// Needs out.parameters filled in, since the name is resolved to an index and the parameter's type
// decides which tests are allowed: greater and less for floats, is for bools, trigger for
// triggers.
bool ParseCondition(const json& j, AnimatorController& out, AnimatorCondition& c, std::string& error) {
  if (!j.is_object()) return Fail(error, "a condition must be an object");
  if (j.contains("trigger")) {
    std::string name = j["trigger"].is_string() ? j["trigger"].get<std::string>() : "";
    c.parameter = out.FindParameter(name);
    if (c.parameter < 0 || out.parameters[size_t(c.parameter)].type != AnimatorParameter::Type::Trigger)
      return Fail(error, "\"" + name + "\" is not a trigger parameter");
    c.op = AnimatorCondition::Op::Trigger;
    return true;
  }
  std::string name = j.value("param", "");
  c.parameter = out.FindParameter(name);
  if (c.parameter < 0) return Fail(error, "a condition names an unknown parameter \"" + name + "\"");
  auto type = out.parameters[size_t(c.parameter)].type;
  if (j.contains("greater") || j.contains("less")) {
    const json& v = j.contains("greater") ? j["greater"] : j["less"];
    if (type != AnimatorParameter::Type::Float || !JsonToFloat(v, c.value))
      return Fail(error, "\"" + name + "\" compares as a number only when it is a float parameter");
    c.op = j.contains("greater") ? AnimatorCondition::Op::Greater : AnimatorCondition::Op::Less;
    return true;
  }
  if (j.contains("is") && j["is"].is_boolean() && type == AnimatorParameter::Type::Bool) {
    c.op = j["is"].get<bool>() ? AnimatorCondition::Op::IsTrue : AnimatorCondition::Op::IsFalse;
    return true;
  }
  return Fail(error, "the condition on \"" + name + "\" needs \"greater\", \"less\" or (for bools) \"is\"");
}

}  // namespace

// The kind goes in as its number and the bars keep the parts apart: a position track on "arm"
// gives "arm|0||", and a field track on the object itself could give "|3|Light|tint/0".
std::string AnimatorTrack::ChannelKey() const {
  return path + "|" + std::to_string(int(kind)) + "|" + component + "|" + field + member.to_string();
}

glm::vec4 AnimatorTrack::Sample(float seconds) const {
  auto [i, f] = Locate(times, seconds);
  // A blend of 0 also covers the last key, where values[i + 1] would lie past the end.
  if (f <= 0.f) return values[i];
  return values[i] + (values[i + 1] - values[i]) * f;
}

// For LocalRotation tracks only, the one kind whose `rotations` are filled. Slerp blends the turn
// itself, where Sample would blend the Euler angles number by number.
glm::quat AnimatorTrack::SampleRotation(float seconds) const {
  auto [i, f] = Locate(times, seconds);
  if (f <= 0.f) return rotations[i];
  return Slerp(rotations[i], rotations[i + 1], f);
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

bool AnimatorController::Parse(const json& j, AnimatorController& out, std::string& error) {
  // Reset first and then filled as reading goes on, so after a failure `out` holds only part of a
  // controller.
  out = AnimatorController();
  if (!j.is_object()) return Fail(error, "the controller must be an object");

  if (j.contains("parameters")) {
    if (!j["parameters"].is_object()) return Fail(error, "parameters must be an object of name: default");
    // nlohmann::json keeps object members sorted by name, so parameter indexes follow the names
    // and not the order in the text.
    for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
      AnimatorParameter p;
      p.name = it.key();
      if (it->is_number() && JsonToFloat(*it, p.value)) {
        p.type = AnimatorParameter::Type::Float;
      } else if (it->is_boolean()) {
        p.type = AnimatorParameter::Type::Bool;
        p.value = it->get<bool>() ? 1.f : 0.f;
      } else if (it->is_string() && it->get<std::string>() == "trigger") {
        p.type = AnimatorParameter::Type::Trigger;
      } else {
        return Fail(error, "parameter \"" + p.name + "\" must be a number, true/false or \"trigger\"");
      }
      out.parameters.push_back(p);
    }
  }

  std::vector<std::string> clip_names;
  if (j.contains("clips")) {
    if (!j["clips"].is_object()) return Fail(error, "clips must be an object of name: clip");
    for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
      AnimatorClip c;
      if (!ParseClip(*it, it.key(), c, error)) return false;
      out.clips.push_back(std::move(c));
    }
  }

  const json& states = j.contains("states") ? j["states"] : json();
  if (!states.is_array() || states.empty()) return Fail(error, "a controller needs a non-empty \"states\" array");
  for (const json& sj : states) {
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
      return Fail(error, "each state needs a \"name\"");
    AnimatorState s;
    s.name = sj["name"].get<std::string>();
    // Transitions and the default find states by name, and FindState returns the first match, so a
    // second one could not be reached.
    if (out.FindState(s.name) >= 0) return Fail(error, "state \"" + s.name + "\" is named twice");
    s.speed = sj.value("speed", 1.f);
    if (sj.contains("clip")) {
      const json& cj = sj["clip"];
      if (cj.is_string()) {
        auto found = std::find_if(out.clips.begin(), out.clips.end(),
                                  [&](const AnimatorClip& c) { return c.name == cj.get<std::string>(); });
        if (found == out.clips.end())
          return Fail(error, "state \"" + s.name + "\" uses an unknown clip \"" + cj.get<std::string>() + "\"");
        // Stored as an index because clips added below for later states can move the vector's
        // elements.
        s.clip = int(found - out.clips.begin());
      } else {
        // An inline clip takes the state's name and joins the shared list. Its index is the size
        // before push_back: after two shared clips the first inline one gets 2.
        AnimatorClip c;
        if (!ParseClip(cj, s.name, c, error)) return false;
        s.clip = int(out.clips.size());
        out.clips.push_back(std::move(c));
      }
    }
    out.states.push_back(std::move(s));
  }

  // Without this entry default_state stays 0, the first state listed; the check on "states"
  // ensures there is one.
  if (j.contains("default")) {
    std::string name = j["default"].is_string() ? j["default"].get<std::string>() : "";
    out.default_state = out.FindState(name);
    if (out.default_state < 0) return Fail(error, "the default state \"" + name + "\" does not exist");
  }

  const json& transitions = j.contains("transitions") ? j["transitions"] : json::array();
  if (!transitions.is_array()) return Fail(error, "transitions must be an array");
  for (const json& tj : transitions) {
    if (!tj.is_object()) return Fail(error, "a transition must be an object");
    AnimatorTransition t;
    std::string from = tj.value("from", "*"), to = tj.value("to", "");
    // Both "*" and an unknown name give -1, so the check below looks at the name to tell any-state
    // from a mistake.
    t.from = from == "*" ? -1 : out.FindState(from);
    t.to = out.FindState(to);
    std::string where = "transition " + from + " -> " + to + ": ";
    if (from != "*" && t.from < 0) return Fail(error, where + "unknown source state");
    if (t.to < 0) return Fail(error, where + "unknown target state");
    if (tj.contains("trigger")) {
      AnimatorCondition c;
      // The short form is wrapped as a condition object so it passes the same checks as an entry
      // in "when"; conditions from both end up in one list.
      if (!ParseCondition(json{{"trigger", tj["trigger"]}}, out, c, error)) return Fail(error, where + error);
      t.conditions.push_back(c);
    }
    if (tj.contains("when")) {
      if (!tj["when"].is_array()) return Fail(error, where + "\"when\" must be an array of conditions");
      for (const json& cj : tj["when"]) {
        AnimatorCondition c;
        if (!ParseCondition(cj, out, c, error)) return Fail(error, where + error);
        t.conditions.push_back(c);
      }
    }
    // A missing or unreadable exit time becomes -1, meaning none; 0 counts as given.
    if (!tj.contains("exitTime") || !JsonToFloat(tj["exitTime"], t.exit_time)) t.exit_time = -1.f;
    t.duration = std::max(0.f, tj.value("duration", 0.f));
    t.to_self = tj.value("toSelf", false);
    if (t.conditions.empty() && t.exit_time < 0)
      return Fail(error, where + "needs a trigger, a condition or an exit time");
    out.transitions.push_back(std::move(t));
  }
  // Any-state transitions are weighed before those of the current state.
  std::stable_partition(out.transitions.begin(), out.transitions.end(),
                        [](const AnimatorTransition& t) { return t.from < 0; });
  return true;
}

}  // namespace engine
