/*
 * Carries the map's savable objects to disk and back. Saving collects them by tag, has SceneWriter
 * turn them into text, replaces the file and then settles its picture; loading reads and checks a
 * file first, then clears the same set of objects and lets SceneReader rebuild them. Both
 * directions use CollectObjects, so what a load removes is what a save would have written. The
 * folder chosen in OnCreate must be set before either does anything, and each result of a save is
 * kept for the dialog.
 */
#include "game/persistence/SaveAndLoad.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/PlayerFiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/persistence/SaveDocument.h"
#include "game/core/LevelChoice.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/SaveName.h"
#include "game/persistence/SavePicture.h"
#include "game/persistence/internal/Carried.h"
#include "game/persistence/internal/SceneReader.h"
#include "game/persistence/internal/SceneWriter.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SaveAndLoad)

void SaveAndLoad::Reflect(Reflector<SaveAndLoad>& r) {
  r.Field("objsSave", &SaveAndLoad::objsSave)
      .Field("notice", &SaveAndLoad::notice)
      .ReadOnly("folder", &SaveAndLoad::folder)
      .ReadOnly("last_notice", &SaveAndLoad::last_notice)
      .Method("Save", &SaveAndLoad::Save)
      .Method("Load", &SaveAndLoad::Load)
      .Method("LoadLevelOnStart", &SaveAndLoad::LoadLevelOnStart);
}

void SaveAndLoad::OnCreate() {
  // The folder comes before the start-up load because Load gives up while folder_ is empty.
  std::optional<std::string> chosen = SaveFolder::Choose();
  if (!chosen) return;  // the bridge failed (logged): no folder, no start-up load
  folder_ = *chosen;
  LoadLevelOnStart();
}

void SaveAndLoad::OnFrame() {
  // The folder is tested first, so without one the handed-over files are not taken from
  // PlayerFiles.
  if (folder_.empty() || !PlayerFiles::Waiting()) return;
  // The import runs even when no text is attached to notice; only the message depends on it.
  const std::string said = SaveImport::Notice(SaveImport::Handed(folder_, PlayerFiles::Take()));
  if (notice && !said.empty()) notice->SetText(said + " The saves list of the main menu shows them.");
}

int SaveAndLoad::GetAndroidSDKInt() { return SaveFolder::AndroidSdkLevel().value_or(0); }

std::vector<Transform*> SaveAndLoad::CollectObjects() {
  // One walk over the scene, in the order a tag search returns each tag's objects.
  std::vector<Transform*> weld, not_weld, ragdolls;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (!o.active_in_hierarchy() || o.marked_for_destroy()) return;
    // A ragdoll is taken whatever its parent is, unlike the tags below.
    if (o.tag == "Ragdoll") {
      ragdolls.push_back(o.transform());
      return;
    }
    const bool root = !o.transform()->parent();
    // A balloon joins the free objects, but only as a root: it returns before the exception for
    // carried props is reached.
    if (o.tag == "Balloon") {
      if (root) not_weld.push_back(o.transform());
      return;
    }
    const bool weld_prop = o.tag == "WeldObject";
    if (!weld_prop && o.tag != "NotWeldObject") return;
    // A carried prop counts as free: it is saved where it hangs.
    if (root || internal::IsCarriedProp(o)) (weld_prop ? weld : not_weld).push_back(o.transform());
  });
  // Joining the lists fixes the order whatever the walk met first: a ragdoll R, a weld group W and
  // a free prop N, met in that order, come out as W, N, R.
  weld.insert(weld.end(), not_weld.begin(), not_weld.end());
  weld.insert(weld.end(), ragdolls.begin(), ragdolls.end());
  return weld;
}

SaveResult SaveAndLoad::Save(const std::string& name) {
  // The name is checked before it becomes part of a path, and log lines show it only through
  // Printable.
  if (std::string refusal = SaveName::Refusal(name); !refusal.empty()) {
    Log::Warning("not saving under the name \"" + SaveName::Printable(name) + "\": " + refusal);
    return Finish({SaveResult::Status::Refused, refusal, {}});
  }
  if (folder_.empty()) {
    Log::Error("cannot save \"" + SaveName::Printable(name) + "\": there is no save folder");
    return Finish({SaveResult::Status::Failed, "Saving is not possible on this device.", {}});
  }
  std::vector<Transform*> objects = CollectObjects();
  objsSave.assign(objects.begin(), objects.end());
  // Writes into the member so that its capacity carries over from one save to the next.
  std::string& text = text_;
  std::string error;
  // Everything is built in memory before the disk is touched, so an object that cannot be written
  // leaves an earlier save of this name as it was.
  const bool built = internal::SceneWriter::Write(World::Active().name(), objects, text, error);
  // Cleared before the result is examined, so the list is empty after a failed build too.
  objsSave.clear();
  const std::string file = SaveName::FileName(name);
  if (!built) {
    Log::Error("cannot save \"" + SaveName::Printable(name) + "\": " + error);
    return Finish({SaveResult::Status::Failed, error, {}});
  }
  SaveFolder::Create(folder_);
  std::error_code ec;
  // Asked before the write, because the failure notice has to tell whether an older save exists.
  // An error here counts as no earlier save.
  const bool earlier = std::filesystem::exists(folder_ + file, ec);
  DurableFile::Failure failure;
  if (!DurableFile::Replace(folder_ + file, text, failure, write_options)) {
    Log::Error("cannot write the save " + folder_ + file + ": " + failure.message);
    return Finish({SaveResult::Status::Failed, WriteFailureNotice(failure.error_number, earlier), {}});
  }
  // The picture beside it shows this save or none: an older one of the name goes when none is taken.
  const std::string picture = folder_ + SaveFiles::PictureOf(file);
  // Reached only once the new save is in place, so a failed write keeps the old picture with the
  // old save. Removing a picture that does not exist is no error.
  if (!SavePicture::Take(picture)) std::filesystem::remove(picture, ec);
  // Comes last so that the flush covers the save and the change to its picture.
  Host::FlushDataFolder();
  Log::Info("saved " + std::to_string(objects.size()) + " objects as " + folder_ + file);
  return Finish({SaveResult::Status::Saved, "Saved as \"" + name + "\".", file});
}

std::string SaveAndLoad::WriteFailureNotice(int error_number, bool earlier) {
  std::string why;
  // Known causes get plain words and other errors the system's own text. ENOSPC with an earlier
  // save gives "The save could not be written (the storage is full); the earlier save of this name
  // is kept."
  if (error_number == ENOSPC || error_number == EDQUOT)
    why = "the storage is full";
  else if (error_number == EROFS || error_number == EACCES || error_number == EPERM)
    why = "the save folder cannot be written to";
  else if (error_number != 0)
    why = std::strerror(error_number);
  else
    why = "it was stopped";
  return "The save could not be written (" + why + "); " +
         (earlier ? "the earlier save of this name is kept." : "nothing was saved.");
}

// Every way out of Save passes through here, which keeps last_save and last_notice in step with
// what the caller receives.
SaveResult SaveAndLoad::Finish(SaveResult result) {
  last_save_ = result;
  return result;
}

void SaveAndLoad::LoadLevelOnStart() {
  const std::string level = LevelChoice::Stored();
  if (!level.empty()) Load(level);
}

int SaveAndLoad::Load(const std::string& fileName) {
  // The path below is a plain joining of two strings, so a name with folders in it could lead
  // outside the save folder.
  if (!SaveName::IsPlainFileName(fileName)) {
    Log::Warning("not loading \"" + SaveName::Printable(fileName) + "\": a save is a file inside the save folder");
    return 0;
  }
  if (folder_.empty()) {
    Log::Warning("not loading \"" + SaveName::Printable(fileName) + "\": there is no save folder");
    return 0;
  }
  const std::string path = folder_ + fileName;
  pugi::xml_document document;
  const SaveDocument::Outcome read = SaveDocument::Read(path, document);
  if (read.status == SaveDocument::Status::Missing) {
    Log::Info("Файла нет");
    return 0;
  }
  if (!read.ok()) {
    Log::Warning(read.problem);
    return 0;
  }
  // Must come after the checks above, so a refused file leaves the scene alone, and before
  // Restore: run later, it would find the restored objects by their tags and remove them as well.
  const size_t removed = RemoveSavable();
  const int restored = internal::SceneReader(path).Restore(document.document_element());
  Log::Info("loaded " + std::to_string(restored) + " objects from " + path + " in place of the scene's " +
            std::to_string(removed));
  return restored;
}

size_t SaveAndLoad::RemoveSavable() {
  // The list is complete before anything changes, so the scene is not altered while it is being
  // walked.
  const std::vector<Transform*> objects = CollectObjects();
  for (Transform* t : objects) {
    SceneObject* object = t->scene_object();
    // Destruction waits for the end of the frame, but CollectObjects skips inactive objects, so a
    // save made in between does not write these.
    object->SetActive(false);
    World::Destroy(object);
  }
  return objects.size();
}

pugi::xml_attribute SaveAndLoad::attribute(const char* name, pugi::xml_node element, float value) {
  return attribute(name, element, FloatText(std::isfinite(value) ? value : 0.f));  // never "Inf" or "NaN"
}

pugi::xml_attribute SaveAndLoad::attribute(const char* name, pugi::xml_node element, int value) {
  return attribute(name, element, IntText(value));
}

pugi::xml_attribute SaveAndLoad::attribute(const char* name, pugi::xml_node element, bool value) {
  return attribute(name, element, BoolText(value));
}

// The other overloads end here with their value as text. The attribute is appended without a
// search for one of the same name, so a second call with that name adds a duplicate. pugixml
// copies the text, so a temporary value is fine.
pugi::xml_attribute SaveAndLoad::attribute(const char* name, pugi::xml_node element, const std::string& value) {
  pugi::xml_attribute a = element.append_attribute(name);
  a.set_value(value.c_str());
  return a;
}

float SaveAndLoad::GetFloat(const pugi::xml_node& node, const char* name) {
  // pugixml answers a missing attribute with an empty handle whose value is empty text, not null,
  // so the reader needs no check for it.
  const float value = ReadFloat(node.attribute(name).value());
  return std::isfinite(value) ? value : 0.f;
}

int SaveAndLoad::GetInt(const pugi::xml_node& node, const char* name) { return ReadInt(node.attribute(name).value()); }

bool SaveAndLoad::GetBool(const pugi::xml_node& node, const char* name) { return ReadBool(node.attribute(name).value()); }

}  // namespace game
