// What the page's scripts may ask the running game (the browser test, and anyone at the browser's
// console, through window.sandboxPage in web/index.html): the state dump of every object as JSON,
// where an interface element is on the screen, a call of a component's operation, and the
// preferences store. Strings come back in memory the caller frees with Module._free.
#include <emscripten/emscripten.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/JsonRead.h"
#include "engine/host/Preferences.h"
#include "engine/host/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RectLayout.h"

namespace {
char* Copy(const std::string& text) { return strdup(text.c_str()); }

// Whether a click at `point` reaches `object`: the point is on the screen, and the topmost interface
// element there is the object or inside it.
bool TakesClickAt(engine::SceneObject* object, glm::vec2 point) {
  if (point.x < 0 || point.y < 0 || point.x >= float(engine::Screen::width()) || point.y >= float(engine::Screen::height()))
    return false;
  engine::SceneObject* hit = engine::Pointers::TopmostAt(point);
  for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (t->scene_object() == object) return true;
  return false;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* sandbox_state() { return Copy(engine::StateDump::Capture().dump()); }

// The screen rectangle of the active scene's interface element at `path` ("HUD/Always/PauseButton")
// in drawing-buffer pixels from the bottom left, {"x", "y", "width", "height", "shown", "clickable"}
// (shown: active; clickable: its middle is on the screen and a click there reaches it); null when there
// is no such element.
EMSCRIPTEN_KEEPALIVE char* sandbox_screen_rect(const char* path) {
  engine::SceneObject* object = engine::World::Active().FindPath(path);
  auto* rect = object ? object->Get<engine::RectLayout>() : nullptr;
  if (!rect) return Copy("null");
  const engine::UiRect r = rect->ScreenRect();
  return Copy(nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height},
                             {"shown", object->active_in_hierarchy()},
                             {"clickable", object->active_in_hierarchy() && TakesClickAt(object, r.center())}}.dump());
}

// Runs one action of a script line at once, without its "frame" (`{"call": {"object": "Managers",
// "component": "GameManager", "method": "Buld", "arg": "Car"}}`, or a key, a copy...); 1 when it ran,
// 0 with a log line when the line is wrong or the call found nothing.
EMSCRIPTEN_KEEPALIVE int sandbox_run(const char* line) {
  engine::JsonProblem problem;
  nlohmann::json action = engine::ParseJson(line ? line : "", problem).value_or(nlohmann::json());
  if (!action.is_object()) action = nlohmann::json();
  else action["frame"] = 0;
  engine::Script script;
  if (!script.Parse(action.dump(), "the page's action")) return 0;
  script.RunFrameStart(0);
  return script.failures() == 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* sandbox_preference(const char* key) {
  return Copy(engine::Preferences::GetString(key));
}

EMSCRIPTEN_KEEPALIVE void sandbox_set_preference(const char* key, const char* value) {
  engine::Preferences::SetString(key, value);
}

}  // extern "C"
