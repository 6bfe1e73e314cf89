#pragma once
// Events that content can bind: a button's click calls a reflected operation of a component on
// some object, with a fixed argument or the event's own value; code adds handlers too.
//
// In content an event field is a list of calls:
//   "onClick": [{"target": "Managers", "component": "KeyButton", "method": "ButtonDown", "arg": 3}]
//   "onValueChanged": [{"target": "Managers", "component": "Settings", "method": "SetVolume", "value": true}]
// "arg" is an int, float, bool or string (a path for operations that take an object); with
// "value": true the event's value is passed instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/RefTraits.h"

namespace engine {

struct BoundCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  /// The fixed argument (objects are resolved from their path when the content loads).
  ArgValue arg;
  /// Pass the event's value instead of `arg`.
  bool use_event_value = false;

  /// Runs the call; false (with a log line) when the target, component or operation is missing or
  /// the argument does not fit.
  bool Invoke(const ArgValue& event_value) const;
};

class Event {
 public:
  using Handler = std::function<void(const ArgValue&)>;
  /// Adds a handler run after the bound calls, in the order added; returns its id for removal.
  int AddListener(Handler handler);
  void RemoveListener(int id);
  void RemoveAllListeners();
  /// Runs the bound calls, then the handlers.
  void Invoke(const ArgValue& value = std::monostate{}) const;

  std::vector<BoundCall> calls;

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_id_ = 1;
};

template <>
struct FieldTraits<Event> {
  static const char* Kind() { return "event"; }
  static nlohmann::json ToJson(const Event& v, const DumpContext& ctx);
  static bool FromJson(Event& v, const nlohmann::json& j, LoadContext& ctx);
  /// Copies the bound calls (targets re-pointed into the copy); code-added handlers are not copied.
  static void Copy(Event& dst, const Event& src, const CopyContext& ctx);
};

}  // namespace engine
