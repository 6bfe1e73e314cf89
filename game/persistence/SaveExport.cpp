/*
 * Hands one save out of the game, by a browser download where PlayerFiles offers it and otherwise
 * by a copy into the player's export folder. Each path checks the file name before reading or
 * copying, and reports every outcome as a line for the player. Only the copy takes the picture
 * along; the download is the save file alone.
 */
#include "game/persistence/SaveExport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/PlayerFiles.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveName.h"

namespace game {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The save's name in quotes for notices, without its extension and made printable, since it may be
// a name that the checks are about to refuse.
std::string Named(const std::string& file) { return "\"" + SaveName::Printable(SaveFiles::Stem(file)) + "\""; }

}  // namespace

SaveExport::Outcome SaveExport::Export(const std::string& folder, const std::string& file) {
  if (!PlayerFiles::CanDownload()) return ExportInto(folder, file, Host::ExportFolder());
  const std::string path = folder + file;
  std::error_code ec;
  // A size that cannot be read comes back as the largest possible value, so it fails the limit as
  // well. The check precedes the read because the whole file is held in memory.
  if (!SaveName::IsPlainFileName(file) || !fs::is_regular_file(path, ec) ||
      fs::file_size(path, ec) > SaveDocument::kMaxFileBytes)
    return {false, Named(file) + " cannot be exported: the save is gone or too large.", {}};
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string name = SaveName::Printable(file);
  // A file that could not be opened leaves the stream failed without reaching its end, and is
  // caught here.
  if (!in.good() && !in.eof()) return {false, Named(file) + " cannot be read to be exported.", {}};
  if (!PlayerFiles::Download(name, bytes, "application/xml"))
    return {false, "The browser did not take the download of " + Named(file) + ".", {}};
  Log::Info("exported the save " + SaveName::Printable(path) + " as the download " + name);
  return {true, "Downloading " + Named(file) + " as " + name + ".", name};
}

SaveExport::Outcome SaveExport::ExportInto(const std::string& folder, const std::string& file,
                                           const std::string& to_folder) {
  if (!SaveName::IsPlainFileName(file)) return {false, Named(file) + " cannot be exported.", {}};
  // The export folder is empty when the host has none to offer. Without this check the target
  // would become a path relative to the working directory.
  if (to_folder.empty()) return {false, "There is no folder of yours to export into (no home folder).", {}};
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(folder) / file, ec)) return {false, Named(file) + " is gone.", {}};
  // FreeName looks for a name whose picture is free too, so the picture below can follow the save
  // under the same stem.
  const std::string target = SaveFiles::FreeName(to_folder, SaveFiles::Stem(file));
  std::string error;
  if (!SaveFiles::Copy(fs::path(folder) / file, fs::path(to_folder) / target, error)) {
    Log::Error("cannot export the save " + SaveName::Printable(folder + file) + " to " + to_folder + ": " + error);
    return {false, Named(file) + " could not be exported (" + error + ").", {}};
  }
  // The picture is an extra: by now the save is copied, so a missing picture is passed over and a
  // failed copy is only logged.
  const fs::path picture = fs::path(folder) / SaveFiles::PictureOf(file);
  if (fs::is_regular_file(picture, ec) &&
      !SaveFiles::Copy(picture, fs::path(to_folder) / SaveFiles::PictureOf(target), error))
    Log::Warning("the picture of " + SaveName::Printable(file) + " is not exported: " + error);
  const std::string path = (fs::path(to_folder) / target).string();
  Log::Info("exported the save " + SaveName::Printable(folder + file) + " to " + SaveName::Printable(path));
  return {true, "Exported " + Named(file) + " to " + SaveName::Printable(path) + ".", path};
}

}  // namespace game
