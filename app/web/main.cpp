// The browser page's program: the game as the page's address asks (?scene=NAME,
// ?control=pc|mobile), with the content and fonts preloaded into the page's file system, the
// preferences and saves in a folder the browser keeps in IndexedDB (loaded before the first scene),
// and one frame for each of the browser's display frames.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Session.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebPage.h"
#include "engine/scene/World.h"

namespace {

using engine::Log;
using engine::WebPage;

constexpr const char* kDataFolder = "/data";

// The page's one run, owned by the browser's main loop from Start to the end.
struct PageRun {
  std::unique_ptr<engine::Session> session;
  std::string shown_scene;  // the scene of the last frame, to tell the page of each new one
};

void Frame(void* arg) {
  auto* run = static_cast<PageRun*>(arg);
  if (run->session->Tick()) {
    if (const std::string& scene = engine::World::Active().name(); scene != run->shown_scene) {
      run->shown_scene = scene;
      WebPage::NotifySceneShown(scene);
    }
    return;
  }
  emscripten_cancel_main_loop();
  Log::Info("the game ended (exit code " + std::to_string(run->session->Finish()) + ")");
  delete run;
}

void Start(void* arg) {
  auto* run = static_cast<PageRun*>(arg);
  if (!run->session->Start()) {
    WebPage::ShowError("The game could not start. The browser's console tells why.");
    delete run;
    return;
  }
  emscripten_set_main_loop_arg(&Frame, run, 0, false);
}

}  // namespace

int main() {
  engine::RunOptions options;
  options.scene = WebPage::Parameter("scene");
  const bool touch = WebPage::TouchScreen();
  options.control = WebPage::ControlScheme(WebPage::Parameter("control"), touch);
  options.content = "/content";
  options.data_dir = kDataFolder;
  engine::EngineContext::Current().Reset();
  Log::Info("control scheme " + options.control + (touch ? " (a touch screen)" : " (no touch screen)"));
  auto* run = new PageRun{std::make_unique<engine::Session>(std::move(options))};
  WebPage::MountDataFolder(kDataFolder, &Start, run);
  return 0;
}
