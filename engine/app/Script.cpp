/*
 * Plays a script, one JSON object per line, against the running engine. Parse passes each
 * non-blank line through CheckLine and files the good ones under their frame number. RunFrameStart
 * then carries out a frame's input, calls and clones, and RunFrameEnd its dumps, screenshots and
 * quit. These two read values without checking their types again, so a change to what CheckLine
 * accepts must be matched there. ApplySession separately merges the session line into the run
 * options.
 */
#include "engine/app/Script.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/StateDump.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using nlohmann::json;

/// The keys each kind of line may carry (besides "frame").
const std::map<std::string, std::set<std::string>>& Shapes() {
  // The outer names are the action kinds, each also listed among its own keys because it carries
  // the action's value. "down", "position" and "rotation" are no outer names, so they never count
  // as an action. A new kind needs an entry here, a check in CheckLine and a branch where it is
  // carried out.
  static const std::map<std::string, std::set<std::string>> shapes = {
      {"key", {"key", "down"}},
      {"mouse_button", {"mouse_button", "down"}},
      {"mouse_move", {"mouse_move"}},
      {"mouse_position", {"mouse_position"}},
      {"scroll", {"scroll"}},
      {"touch", {"touch"}},
      {"text", {"text"}},
      {"call", {"call"}},
      {"clone", {"clone", "position", "rotation"}},
      {"dump", {"dump"}},
      {"screenshot", {"screenshot"}},
      {"quit", {"quit"}},
      {"session", {"session"}},
  };
  return shapes;
}

// Numbers in a script are finite and within float range (whole ones within int range).
bool IsVec(const json& j, size_t n) { return IsFloatArray(j, n); }

// Integers are tested first because is_number() is true for them too, and they must fit an int
// rather than a float. Values that are not numbers pass, since they have no range to check.
bool IsArgInRange(const json& arg) {
  int i = 0;
  float f = 0.0f;
  if (arg.is_number_integer()) return JsonToInt(arg, i);
  return !arg.is_number() || JsonToFloat(arg, f);
}

// Both spellings of the cancelled phase are accepted. An empty result marks an unknown name, which
// CheckLine turns into a message.
std::optional<TouchPhase> PhaseOf(const std::string& s) {
  if (s == "began") return TouchPhase::Began;
  if (s == "moved") return TouchPhase::Moved;
  if (s == "stationary") return TouchPhase::Stationary;
  if (s == "ended") return TouchPhase::Ended;
  if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
  return std::nullopt;
}

/// Checks one line's shape; returns the reason it is wrong, or "".
std::string CheckLine(const json& j) {
  if (!j.is_object()) return "a line must be a JSON object";
  long long frame = 0;
  if (!j.contains("frame") || !JsonToLong(j["frame"], frame) || frame < 0)
    return "\"frame\" must be a whole number from 0";
  std::string kind;
  // Finds the line's single action. A line with both "key" and "text" is refused, while "key" with
  // "down" is one action.
  for (auto& [key, value] : j.items()) {
    if (key != "frame" && Shapes().count(key)) {
      if (!kind.empty()) return "one line holds one action; found \"" + kind + "\" and \"" + key + "\"";
      kind = key;
    }
  }
  // Tells a misspelt action from a missing one: {"frame": 3, "kye": "W"} is reported as an unknown
  // key, {"frame": 3} as having no action.
  if (kind.empty()) {
    for (auto& [key, value] : j.items())
      if (key != "frame") return "unknown key \"" + key + "\"";
    return "the line has no action";
  }
  // Now that the kind is known, the other keys must belong to it, so "down" is refused beside
  // "scroll" though it is right beside "key".
  for (auto& [key, value] : j.items())
    if (key != "frame" && !Shapes().at(kind).count(key)) return "unknown key \"" + key + "\" in a " + kind + " line";
  const json& v = j[kind];
  if (kind == "key") {
    // The name is resolved here as well as in RunFrameStart, so a misspelt key is reported at
    // parse time with its line number instead of being fed as KeyCode::None.
    if (!v.is_string() || KeyFromName(v.get<std::string>()) == KeyCode::None) return "unknown key name " + v.dump();
    if (!j.contains("down") || !j["down"].is_boolean()) return "a key line needs \"down\": true or false";
  } else if (kind == "mouse_button") {
    int button = -1;
    if (!JsonToInt(v, button) || button < 0 || button > 2) return "mouse buttons are 0, 1 and 2";
    if (!j.contains("down") || !j["down"].is_boolean()) return "a mouse button line needs \"down\"";
  } else if (kind == "mouse_move" || kind == "mouse_position") {
    if (!IsVec(v, 2)) return "\"" + kind + "\" must be [x, y] within float range";
  } else if (kind == "scroll") {
    float notches = 0.0f;
    if (!JsonToFloat(v, notches)) return "\"scroll\" must be a number of notches within float range";
  } else if (kind == "text") {
    if (!v.is_string()) return "\"text\" must be a string";
  } else if (kind == "touch") {
    if (!v.is_object()) return "\"touch\" must be an object";
    for (auto& [key, value] : v.items())
      if (key != "id" && key != "phase" && key != "position") return "unknown key \"" + key + "\" in a touch";
    int id = 0;
    if (!v.contains("id") || !JsonToInt(v["id"], id)) return "a touch needs an integer \"id\"";
    if (!v.contains("phase") || !v["phase"].is_string() || !PhaseOf(v["phase"].get<std::string>()))
      return "a touch phase is began, moved, stationary, ended or cancelled";
    if (!v.contains("position") || !IsVec(v["position"], 2))
      return "a touch needs \"position\": [x, y] within float range";
  } else if (kind == "call") {
    if (!v.is_object()) return "\"call\" must be an object";
    for (auto& [key, value] : v.items())
      if (key != "object" && key != "component" && key != "method" && key != "arg")
        return "unknown key \"" + key + "\" in a call";
    for (const char* k : {"object", "component", "method"})
      if (!v.contains(k) || !v[k].is_string()) return std::string("a call needs a \"") + k + "\" string";
    if (v.contains("arg") && !IsArgInRange(v["arg"])) return "the call's argument is out of range";
  } else if (kind == "clone") {
    if (!v.is_string()) return "\"clone\" names a template";
    if (j.contains("position") && !IsVec(j["position"], 3)) return "\"position\" must be [x, y, z] within float range";
    if (j.contains("rotation") && !IsVec(j["rotation"], 3))
      return "\"rotation\" must be Euler angles [x, y, z] within float range";
  } else if (kind == "dump" || kind == "screenshot") {
    if (!v.is_string() || v.get<std::string>().empty()) return "\"" + kind + "\" names a file";
  } else if (kind == "quit") {
    if (!v.is_boolean()) return "\"quit\" must be true or false";
  } else if (kind == "session") {
    if (j["frame"].get<long>() != 0) return "a session line belongs to frame 0";
    if (!v.is_object()) return "\"session\" must be an object";
    for (auto& [key, value] : v.items()) {
      if (key == "dt") {
        // The type test must come first, as get<double>() throws on a value such as a string. 0 is
        // refused and 1 is accepted.
        if (!value.is_number() || !(value.get<double>() > 0) || value.get<double>() > 1)
          return "the session's \"dt\" is seconds between 0 and 1";
      } else if (key == "size") {
        // Both sides must be whole numbers from 16 to 16384, ends included. The array and type
        // tests guard the reads after them.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer() ||
            value[0].get<long>() < 16 || value[1].get<long>() < 16 || value[0].get<long>() > 16384 ||
            value[1].get<long>() > 16384)
          return "the session's \"size\" is [width, height] in pixels";
      } else if (key == "scene") {
        if (!value.is_string()) return "the session's \"scene\" is a scene name";
      } else if (key == "control") {
        if (!value.is_string() || (value != "" && value != "Pc" && value != "Mobile"))
          return "the session's \"control\" is \"Pc\", \"Mobile\" or \"\"";
      } else if (key == "mouse_as_touch") {
        if (!value.is_boolean()) return "the session's \"mouse_as_touch\" is true or false";
      } else {
        return "unknown key \"" + key + "\" in a session";
      }
    }
  }
  return "";
}

glm::vec3 Vec3(const json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

}  // namespace

bool Script::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("cannot read the script " + path);
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  return Parse(s.str(), path);
}

// A bad line is logged and left out, but parsing goes on, so one pass reports the problems of the
// whole text. False means at least one line was refused; the good ones are still stored.
bool Script::Parse(const std::string& text, const std::string& file) {
  file_ = file;
  actions_.clear();
  session_ = json();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(lines, line)) {
    // Blank lines are counted too, so the numbers in messages match the text as an editor shows
    // it.
    ++number;
    // "\r" counts as blank because getline leaves it at the end of lines that close with "\r\n".
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    JsonProblem parse_problem;
    std::optional<json> parsed = ParseJson(line, parse_problem);
    json j = parsed ? std::move(*parsed) : json();
    std::string problem = parsed ? CheckLine(j) : parse_problem.message;
    if (!problem.empty()) {
      Log::Error(file + ":" + std::to_string(number) + ": " + problem);
      ok = false;
      continue;
    }
    if (j.contains("quit") && j["quit"].get<bool>()) has_quit_ = true;
    // With several session lines the last one replaces the earlier ones whole; their settings are
    // not merged.
    if (j.contains("session")) session_ = j["session"];
    const long frame = static_cast<long>(j["frame"].get<long long>());
    // Actions of one frame keep their order in the text, whatever the order of the frames. The
    // frame is read out above because this line moves the JSON away.
    actions_[frame].push_back({number, std::move(j)});
  }
  return ok;
}

// Records a failure while the script runs; the caller goes on with the next action. It returns
// void so that RunCall and RunClone can report and leave in one statement.
void Script::Fail(const Action& a, const std::string& message) {
  ++failures_;
  Log::Error(file_ + ":" + std::to_string(a.line) + ": " + message);
}

// Feeds the frame's actions in script order. Dump, screenshot and quit lines match no branch here
// and wait for RunFrameEnd.
void Script::RunFrameStart(long frame) {
  auto it = actions_.find(frame);
  if (it == actions_.end()) return;
  for (const Action& a : it->second) {
    const json& j = a.json;
    if (j.contains("key")) {
      Input::FeedKey(KeyFromName(j["key"].get<std::string>()), j["down"].get<bool>());
    } else if (j.contains("mouse_button")) {
      Input::FeedMouseButton(j["mouse_button"].get<int>(), j["down"].get<bool>());
    } else if (j.contains("mouse_move")) {
      Input::FeedMouseMove({j["mouse_move"][0].get<float>(), j["mouse_move"][1].get<float>()});
    } else if (j.contains("mouse_position")) {
      Input::FeedMousePosition({j["mouse_position"][0].get<float>(), j["mouse_position"][1].get<float>()});
    } else if (j.contains("scroll")) {
      Input::FeedScroll(j["scroll"].get<float>());
    } else if (j.contains("text")) {
      Input::FeedText(j["text"].get<std::string>());
    } else if (j.contains("touch")) {
      const json& t = j["touch"];
      // PhaseOf can be dereferenced without a test because CheckLine refuses a touch whose phase
      // it does not know.
      Input::FeedTouch(t["id"].get<int>(), *PhaseOf(t["phase"].get<std::string>()),
                       {t["position"][0].get<float>(), t["position"][1].get<float>()});
    } else if (j.contains("call")) {
      RunCall(a);
    } else if (j.contains("clone")) {
      RunClone(a);
    }
  }
}

// Resolves object, component and method by name in turn, then fits the argument to the method's
// declared kind. The method is invoked only when every step succeeds; otherwise Fail names the
// step that did not.
void Script::RunCall(const Action& a) {
  const json& c = a.json["call"];
  const std::string path = c["object"].get<std::string>();
  const std::string type = c["component"].get<std::string>();
  const std::string method = c["method"].get<std::string>();
  // The active scene is searched first, so its object wins over a persistent one with the same
  // path.
  SceneObject* object = World::Active().FindPath(path);
  if (!object) object = World::Persistent().FindPath(path);
  if (!object) return Fail(a, "no object \"" + path + "\" for the call");
  // Components already marked for destruction are passed over. The loop does not stop at a match,
  // so among several of the same type the last one is called.
  Component* target = nullptr;
  for (auto& comp : object->components())
    if (comp->Type().name == type && !comp->marked_for_destroy()) target = comp.get();
  if (!target) return Fail(a, "no " + type + " on \"" + path + "\"");
  const MethodInfo* m = target->Type().FindMethod(method);
  if (!m) return Fail(a, type + " has no operation " + method);

  ArgValue in;
  // An absent "arg" becomes JSON null, which matches no branch below and leaves the argument at
  // its default.
  const json arg = c.value("arg", json());
  // The integer test must precede the general number test, which is also true for integers: 3 is
  // passed on as an int, 3.5 as a float.
  if (arg.is_boolean()) in = arg.get<bool>();
  else if (arg.is_number_integer()) in = arg.get<int>();
  else if (arg.is_number()) in = arg.get<float>();
  else if (arg.is_string()) in = arg.get<std::string>();
  if (m->arg == ArgKind::Object) {
    // An operation taking a scene object is given a template by name.
    if (auto* name = std::get_if<std::string>(&in)) {
      SceneObject* t = TemplateLibrary::Load(*name);
      if (!t) return Fail(a, "no template \"" + *name + "\" for the call");
      in = t;
    }
  }
  ArgValue converted;
  // ConvertArg has the last word on whether the value suits the method; the enum names are handed
  // over for methods that take an enum.
  if (!ConvertArg(in, m->arg, m->enum_names, converted))
    return Fail(a, "the argument " + arg.dump() + " does not fit " + type + "." + method);
  m->invoke(*target, converted);
}

void Script::RunClone(const Action& a) {
  const json& j = a.json;
  const std::string name = j["clone"].get<std::string>();
  SceneObject* original = TemplateLibrary::Load(name);
  if (!original) return Fail(a, "no template \"" + name + "\"");
  glm::vec3 position = j.contains("position") ? Vec3(j["position"]) : glm::vec3(0.f);
  // Without a "rotation" the copy gets the identity; glm's quaternion constructor takes w first.
  glm::quat rotation = j.contains("rotation") ? Euler(Vec3(j["rotation"])) : glm::quat(1, 0, 0, 0);
  SceneObject* copy = World::Clone(*original, position, rotation);
  copy->name = name;
}

void Script::ApplySession(RunOptions& o) const {
  if (!session_.is_object()) return;
  const json& s = session_;
  if (s.contains("dt") && !o.fixed_dt) {
    o.dt = s["dt"].get<float>();
    o.fixed_dt = true;
  }
  if (s.contains("size") && !o.size_given) {
    o.width = s["size"][0].get<int>();
    o.height = s["size"][1].get<int>();
  }
  if (s.contains("scene") && o.scene.empty()) o.scene = s["scene"].get<std::string>();
  if (s.contains("control") && o.control.empty()) o.control = s["control"].get<std::string>();
  // Combined with "or", so a session can turn this on but its false cannot undo an earlier true.
  if (s.contains("mouse_as_touch")) o.mouse_as_touch = o.mouse_as_touch || s["mouse_as_touch"].get<bool>();
}

// Returns whether the run should quit after this frame. A quit does not cut the loop short, so a
// dump listed after it on the same frame is still written.
bool Script::RunFrameEnd(long frame, const std::function<bool(const std::string&)>& screenshot) {
  auto it = actions_.find(frame);
  if (it == actions_.end()) return false;
  bool quit = false;
  for (const Action& a : it->second) {
    const json& j = a.json;
    if (j.contains("dump")) {
      if (!StateDump::WriteFile(j["dump"].get<std::string>())) Fail(a, "the dump could not be written");
    } else if (j.contains("screenshot")) {
      // An empty callback is tested before the call, since calling an empty std::function throws.
      // Both that and a callback returning false count as a failure.
      if (!screenshot || !screenshot(j["screenshot"].get<std::string>()))
        Fail(a, "no screenshot taken (headless runs draw nothing)");
    } else if (j.contains("quit")) {
      quit = quit || j["quit"].get<bool>();
    }
  }
  return quit;
}

}  // namespace engine
