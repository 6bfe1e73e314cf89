/*
 * Keeps the files a player hands over in a queue until the game takes them, and passes pick and
 * download requests on to callbacks that a backend installs. Queue and callbacks live in one
 * module of the current engine context, reached through S().
 */
#include "engine/platform/PlayerFiles.h"

#include <utility>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {

struct PlayerFilesState : ContextModule {
  std::vector<HandedFile> handed;
  PlayerFiles::Picker picker;
  PlayerFiles::Downloader downloader;
};
PlayerFilesState& S() { return EngineContext::Current().Get<PlayerFilesState>(); }

}  // namespace

void PlayerFiles::Hand(HandedFile file) { S().handed.push_back(std::move(file)); }

bool PlayerFiles::Waiting() { return !S().handed.empty(); }

// Leaves an empty queue behind, so a file is given out once.
std::vector<HandedFile> PlayerFiles::Take() { return std::exchange(S().handed, {}); }

bool PlayerFiles::Pick(const std::string& extensions) {
  if (!S().picker) return false;
  S().picker(extensions);
  return true;
}

bool PlayerFiles::CanPick() { return bool(S().picker); }

void PlayerFiles::SetPicker(Picker picker) { S().picker = std::move(picker); }

bool PlayerFiles::Download(const std::string& name, std::string_view bytes, const std::string& type) {
  // Without a downloader this is false; otherwise the downloader's own answer counts.
  return S().downloader && S().downloader(name, bytes, type);
}

bool PlayerFiles::CanDownload() { return bool(S().downloader); }

void PlayerFiles::SetDownloader(Downloader downloader) { S().downloader = std::move(downloader); }

}  // namespace engine
