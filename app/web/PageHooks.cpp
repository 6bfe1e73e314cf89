// What the page's scripts may ask the running game (the browser test, and anyone at the browser's
// console, through window.sandboxPage in web/index.html): the state dump of every object as JSON,
// and the preferences store. Strings come back in memory the caller frees with Module._free.
#include <emscripten/emscripten.h>

#include <cstring>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/host/PlayerPrefs.h"

namespace {
char* Copy(const std::string& text) { return strdup(text.c_str()); }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* sandbox_state() { return Copy(engine::StateDump::Capture().dump()); }

EMSCRIPTEN_KEEPALIVE char* sandbox_preference(const char* key) { return Copy(engine::PlayerPrefs::GetString(key)); }

EMSCRIPTEN_KEEPALIVE void sandbox_set_preference(const char* key, const char* value) {
  engine::PlayerPrefs::SetString(key, value);
}

}  // extern "C"
