/*
 * Writes input events as script lines that Script can read back. Open writes the session line and
 * hooks Write into Input; BeginFrame then sets the frame number that later events carry, and Close
 * removes the hook. Key names, phase names and line shapes have to agree with what Script accepts.
 */
#include "engine/app/SessionRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

using nlohmann::json;

// These names must be among those PhaseOf in the script reader knows.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "cancelled";
  }
  return "cancelled";
}

// Widening a float to double is exact, so reading the number back as a float gives the same value.
json Vec(glm::vec2 v) { return json::array({double(v.x), double(v.y)}); }

}  // namespace

bool SessionRecorder::Open(const std::string& path, const RunOptions& options, const std::string& scene) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    Log::Error("cannot write the recording " + path);
    return false;
  }
  path_ = path;
  // The scene is passed separately because options.scene may be empty when the build list chose
  // it.
  json session = {{"dt", double(options.dt)},
                  {"size", json::array({options.width, options.height})},
                  {"scene", scene},
                  {"control", options.control},
                  {"mouse_as_touch", options.mouse_as_touch}};
  out_ << json{{"frame", 0}, {"session", session}}.dump() << '\n';
  // The callback holds this object's address, so it must be removed before the recorder is
  // destroyed, which the destructor does through Close.
  Input::SetRecorder([this](const InputEvent& e) { Write(e); });
  Log::Info("recording the session's input to " + path);
  return true;
}

void SessionRecorder::Write(const InputEvent& e) {
  json line = {{"frame", frame_}};
  switch (e.kind) {
    case InputEvent::Key:
      line["key"] = std::string(KeyName(KeyCode(e.code)));
      line["down"] = e.down;
      break;
    case InputEvent::MouseButton:
      line["mouse_button"] = e.code;
      line["down"] = e.down;
      break;
    case InputEvent::MousePosition: line["mouse_position"] = Vec(e.vec); break;
    case InputEvent::MouseMove: line["mouse_move"] = Vec(e.vec); break;
    // A scroll event carries its amount in the x component.
    case InputEvent::Scroll: line["scroll"] = double(e.vec.x); break;
    case InputEvent::TouchEvent:
      line["touch"] = {{"id", e.code}, {"phase", PhaseName(e.phase)}, {"position", Vec(e.vec)}};
      break;
    case InputEvent::Text: line["text"] = e.text; break;
  }
  // Text that is not valid UTF-8 gets replacement characters; the default handling would throw in
  // the middle of the input callback.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

void SessionRecorder::Flush() {
  if (out_.is_open()) out_.flush();
}

// Does nothing when no file is open, so Session can call it from both Finish and its destructor.
// The hook goes first, so no event reaches a closed stream.
void SessionRecorder::Close() {
  if (!out_.is_open()) return;
  Input::SetRecorder(nullptr);
  out_.close();
  Log::Info("the session's input is in " + path_);
}

}  // namespace engine
