/*
 * Brings save files from outside into the save folder. Files handed over are copied and files
 * waiting in the import folder are moved, but both ways go through one function that checks the
 * file, gives it a safe free name, transfers it, stamps it with the present time and then tries to
 * read it. Each file yields its own outcome, so a bad one does not stop the batch, and the data
 * folder is flushed once at the end. The outcomes are finally joined into one notice for the
 * player.
 */
#include "game/persistence/SaveImport.h"

#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/Host.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveName.h"
#include "game/persistence/SavePicture.h"

namespace game {

using namespace engine;
namespace fs = std::filesystem;
using Status = SaveImport::Outcome::Status;

namespace {

/// Room left at the end of a safe name for the number of a free one (" (9999)").
constexpr size_t kNumberRoom = 8;

// Points count as blanks because Windows drops them at the end of a name and Unix hides files that
// start with one: " .Fort. " becomes "Fort".
bool IsBlankOrPoint(char c) { return c == ' ' || c == '\t' || c == '.'; }

std::string Trimmed(std::string s) {
  while (!s.empty() && IsBlankOrPoint(s.back())) s.pop_back();
  size_t start = 0;
  while (start < s.size() && IsBlankOrPoint(s[start])) ++start;
  return s.substr(start);
}

// Sets the file's time to now: an imported save is new to this list.
void Touch(const fs::path& path) {
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::string SaveImport::SafeName(std::string_view file_name) {
  // Both separators count on every platform, since the name may come from another one:
  // "C:\saves\Fort.xml" gives "Fort.xml".
  if (const size_t slash = file_name.find_last_of("/\\"); slash != std::string_view::npos)
    file_name.remove_prefix(slash + 1);
  const std::string stem = SaveFiles::Stem(file_name);
  std::string safe;
  for (size_t i = 0; i < stem.size();) {
    char32_t c = 0;
    if (!NextCodePoint(stem, i, c)) {
      safe += '_';  // a byte that is no UTF-8
      ++i;
      continue;
    }
    // The test c < 0x80 must come before the narrowing to char: U+013C, a letter, would otherwise
    // shrink to 0x3C, which is "<", and be replaced.
    const bool refused = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '/' || c == '\\' ||
                         (c < 0x80 && SaveName::kRefusedCharacters.find(char(c)) != std::string_view::npos);
    if (refused)
      safe += '_';
    else
      AppendUtf8(safe, c);
  }
  // Trimmed first so that leading blanks do not use up the length, and again because the cut can
  // leave a blank or point at the end. At most 92 characters remain (100 - 8).
  safe = Trimmed(SaveName::Shortened(Trimmed(safe), SaveName::kMaxNameBytes - kNumberRoom, SaveName::kMaxCharacters - kNumberRoom));
  if (safe.empty()) return kFallbackName;
  if (SaveName::Refusal(safe).empty()) return safe;
  // "CON" becomes "_CON". The extra character still fits: 92 + 1 + 7 for " (9999)" makes 100.
  if (SaveName::Refusal("_" + safe).empty()) return "_" + safe;  // a device's name ("CON")
  return kFallbackName;
}

SaveImport::Outcome SaveImport::File(const std::string& folder, const std::string& path, const std::string& name,
                                     const std::string& picture, bool move) {
  Outcome out;
  out.name = SaveName::Printable(name);
  if (!SaveFiles::IsSaveFile(name, true)) {
    out.status = Status::NotASave;
    return out;
  }
  std::error_code ec;
  const uintmax_t bytes = path.empty() ? 0 : fs::file_size(path, ec);
  if (path.empty() || bytes > SaveDocument::kMaxFileBytes) {
    Log::Warning("not importing " + out.name + ": it is larger than a save may be");
    out.status = Status::TooLarge;
    return out;
  }
  if (ec || !fs::is_regular_file(path, ec)) {
    out.status = Status::Failed;
    out.error = ec ? ec.message() : "it is no file";
    Log::Warning("cannot import " + out.name + ": " + out.error);
    return out;
  }
  // Create has logged the reason already, so only the outcome is filled in here.
  if (!SaveFolder::Create(folder)) {
    out.status = Status::Failed;
    out.error = "there is no save folder";
    return out;
  }
  // FreeName avoids the names of pictures too, so the picture copied below finds its place free:
  // beside an existing "Fort", both files come in as "Fort (2)".
  const std::string file = SaveFiles::FreeName(folder, SafeName(name));
  const fs::path target = fs::path(folder) / file;
  // Moved files bring their picture along themselves (beside them, of their own name).
  bool ok = move ? SaveFiles::Move(fs::path(path).parent_path().string(), fs::path(path).filename().string(), folder,
                                   file, out.error)
                 : SaveFiles::Copy(path, target, out.error);
  if (!ok) {
    out.status = Status::Failed;
    Log::Warning("cannot import " + out.name + ": " + out.error);
    return out;
  }
  // Has to follow the transfer, because Move and Copy both keep the file's old time, which would
  // sort the import among the old saves.
  Touch(target);
  // The save is in place by now, so trouble with its picture is only logged and the import still
  // succeeds.
  if (!picture.empty() && !move) {
    std::string picture_error;
    if (fs::file_size(picture, ec) > SavePicture::kMaxFileBytes || ec)
      Log::Warning("the picture of " + out.name + " is not imported: it is larger than a save's picture may be");
    else if (!SaveFiles::Copy(picture, fs::path(folder) / SaveFiles::PictureOf(file), picture_error))
      Log::Warning("cannot import the picture of " + out.name + ": " + picture_error);
  }
  out.status = Status::Imported;
  out.file = file;
  pugi::xml_document document;
  // Read only to learn whether it can be opened; the document is dropped, and a damaged file stays
  // in the folder.
  out.damaged = !SaveDocument::Read(target.string(), document).ok();
  Log::Info("imported " + out.name + " as " + SaveName::Printable(folder + file) + (out.damaged ? " (it cannot be opened)" : ""));
  return out;
}

std::vector<SaveImport::Outcome> SaveImport::FromImportFolder(const std::string& folder) {
  // Plain concatenation: `folder` must end in "/", as the result of SaveFolder::Choose does.
  const std::string import = folder + SaveFolder::kImport;
  std::vector<Outcome> outcomes;
  if (!SaveFolder::Create(import)) return outcomes;
  std::error_code ec;
  for (fs::directory_iterator it(import, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from `ec`, so that one entry whose type cannot be read is skipped without ending
    // the loop.
    std::error_code type_ec;
    if (!SaveFiles::IsSaveFile(name, true) || !it->is_regular_file(type_ec)) continue;
    outcomes.push_back(File(folder, it->path().string(), name, {}, true));
  }
  if (!outcomes.empty()) Host::FlushDataFolder();
  return outcomes;
}

std::vector<SaveImport::Outcome> SaveImport::Handed(const std::string& folder, const std::vector<HandedFile>& files) {
  std::vector<Outcome> outcomes;
  // A picture handed beside its save: "Fort.png" with "Fort.xml".
  auto picture_of = [&](const HandedFile& save) -> const HandedFile* {
    // The names must match exactly, case included, and the first match wins. A picture without a
    // path is passed over, as File takes an empty path for no picture.
    const std::string wanted = SaveFiles::PictureOf(save.name);
    for (const HandedFile& f : files)
      if (f.name == wanted && !f.path.empty()) return &f;
    return nullptr;
  };
  // Compares addresses, not names: a second file of the same name, or a picture without its save,
  // is not skipped and gets an outcome of its own.
  auto is_picture_of_a_save = [&](const HandedFile& f) {
    for (const HandedFile& save : files)
      if (SaveFiles::IsSaveFile(save.name, true) && picture_of(save) == &f) return true;
    return false;
  };
  for (const HandedFile& f : files) {
    if (is_picture_of_a_save(f)) continue;
    const HandedFile* picture = SaveFiles::IsSaveFile(f.name, true) ? picture_of(f) : nullptr;
    outcomes.push_back(File(folder, f.path, f.name, picture ? picture->path : std::string(), false));
  }
  std::error_code ec;
  // Only after all imports, since a picture may stand in the list before or after the save that
  // needs it. Temporary files go whatever their outcome was.
  for (const HandedFile& f : files)
    if (f.temporary && !f.path.empty()) fs::remove(f.path, ec);
  if (!outcomes.empty()) Host::FlushDataFolder();
  return outcomes;
}

std::string SaveImport::Notice(const std::vector<Outcome>& outcomes) {
  std::string notice;
  auto add = [&](const std::string& line) { notice += (notice.empty() ? "" : " ") + line; };
  for (const Outcome& o : outcomes) {
    switch (o.status) {
      case Status::Imported:
        // Shows the name the save got, such as "Fort (2)", while the other cases show the name the
        // file came with.
        add("Imported " + Quoted(SaveFiles::Stem(o.file)) + (o.damaged ? ", which is damaged and can only be deleted." : "."));
        break;
      case Status::NotASave:
        add(Quoted(o.name) + " is not a save file (saves end in .xml).");
        break;
      case Status::TooLarge:
        add(Quoted(o.name) + " is too large to be a save (a save has at most " +
            std::to_string(SaveDocument::kMaxFileBytes / 1024) + " kB).");
        break;
      case Status::Failed:
        add(Quoted(o.name) + " could not be imported (" + o.error + ").");
        break;
    }
  }
  return notice;
}

}  // namespace game
