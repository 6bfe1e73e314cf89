/*
 * File handling shared by the code that lists, moves, copies and compares saves. A save and its
 * picture are tied together only by a common stem, so FreeName tests both names and Move takes
 * both files, the save first. Neither moving nor copying is meant to replace a file: a taken
 * target is reported as an error. Write times order the list, which is why Copy carries them over.
 */
#include "game/persistence/SaveFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "game/persistence/SaveName.h"

namespace game {

using namespace engine;
namespace fs = std::filesystem;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Looks at the link itself rather than its target, so a dangling symbolic link still counts as a
// taken name.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves one file, never over another; between file systems by a copy and a removal.
bool MoveOne(const fs::path& from, const fs::path& to, std::string& error, const SaveFiles::Renamer& rename) {
  // Needed because a rename on POSIX systems silently replaces an existing file.
  if (Exists(to)) {
    error = to.filename().string() + " is there already";
    return false;
  }
  std::error_code ec;
  if (rename)
    rename(from, to, ec);
  else
    fs::rename(from, to, ec);
  if (!ec) return true;
  // Only a move between file systems goes on to the copy; any other error ends the move with the
  // source in place.
  if (ec != std::errc::cross_device_link) {
    error = ec.message();
    return false;
  }
  if (!SaveFiles::Copy(from, to, error)) return false;
  fs::remove(from, ec);
  // The copy is complete by now, so the move counts as done even though the source remains.
  if (ec) Log::Warning("moved " + from.string() + " by copying it to " + to.string() + ", but cannot remove it: " + ec.message());
  return true;
}

}  // namespace

int64_t SaveFiles::WrittenAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  // Whole nanoseconds, so saves made within one second still sort: 5 s and 20 ns become
  // 5000000020. A failed stat gives -1, which sorts after any time since 1970.
  return int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

bool SaveFiles::IsSaveFile(std::string_view name, bool any_case) {
  const std::string_view extension = SaveName::kExtension;
  // Without this check the subtraction below would wrap around for a name shorter than the
  // extension.
  if (name.size() < extension.size()) return false;
  const std::string_view end = name.substr(name.size() - extension.size());
  if (!any_case) return end == extension;
  // Only the name is lowered, so the extension constant has to be in lower case.
  for (size_t i = 0; i < end.size(); ++i)
    if (Lower(end[i]) != extension[i]) return false;
  return true;
}

std::string SaveFiles::Stem(std::string_view file) {
  // Removes the extension in any case, so "A.XML" and "A.xml" share the stem "A" and thus the
  // picture name.
  if (IsSaveFile(file, true)) file.remove_suffix(SaveName::kExtension.size());
  return std::string(file);
}

std::string SaveFiles::PictureOf(std::string_view file) { return Stem(file) + std::string(kPictureExtension); }

std::vector<SaveFiles::Listed> SaveFiles::List(const std::string& folder) {
  std::vector<Listed> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // A separate error code keeps one unreadable entry from ending the loop, which stops when ec
    // is set.
    std::error_code type_ec;
    if (IsSaveFile(name) && it->is_regular_file(type_ec)) files.push_back({name, WrittenAt(it->path().string())});
  }
  if (ec) Log::Warning("cannot list the save folder " + folder + ": " + ec.message());
  // Newest first. Equal times fall back to the file name, so the order does not depend on how the
  // folder is read.
  std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) {
    return a.written != b.written ? a.written > b.written : a.file < b.file;
  });
  return files;
}

std::string SaveFiles::FreeName(const std::string& folder, const std::string& stem) {
  const fs::path dir(folder);
  for (int n = 1; n < 10000; ++n) {
    // The suffix is taken off the allowed length before shortening. With "castle" taken, n = 2
    // gives " (2)", four bytes, so the stem may use four fewer and the whole still fits: "castle
    // (2)".
    const std::string suffix = n == 1 ? "" : " (" + std::to_string(n) + ")";
    const std::string name =
        SaveName::Shortened(stem, SaveName::kMaxNameBytes - suffix.size(), SaveName::kMaxCharacters - suffix.size()) + suffix;
    const std::string file = name + std::string(SaveName::kExtension);
    // A leftover picture blocks the name too; otherwise the new save would appear with a picture
    // that is not its own.
    if (!Exists(dir / file) && !Exists(dir / PictureOf(file))) return file;
  }
  // Ten thousand saves of one name: the time makes one more.
  return SaveName::Shortened(stem, 200, 80) + " " + std::to_string(std::time(nullptr)) + std::string(SaveName::kExtension);
}

bool SaveFiles::Move(const std::string& from_folder, const std::string& file, const std::string& to_folder,
                     const std::string& to_file, std::string& error, const Renamer& rename) {
  const fs::path from = fs::path(from_folder) / file, to = fs::path(to_folder) / to_file;
  if (!MoveOne(from, to, error, rename)) return false;
  // Follows only after the save has moved. If the picture cannot follow, the move still succeeds
  // and a warning is logged.
  const fs::path picture = fs::path(from_folder) / PictureOf(file);
  std::error_code ec;
  if (fs::is_regular_file(picture, ec)) {
    std::string picture_error;
    if (!MoveOne(picture, fs::path(to_folder) / PictureOf(to_file), picture_error, rename))
      Log::Warning("the picture " + picture.string() + " stays where it was: " + picture_error);
  }
  return true;
}

bool SaveFiles::Copy(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
    error = ec ? ec.message() : to.filename().string() + " is there already";
    return false;
  }
  // Keeps the original's time, so a copy is listed and dated by when the save was written. Failing
  // to set it does not fail the copy.
  const fs::file_time_type written = fs::last_write_time(from, ec);
  if (!ec) fs::last_write_time(to, written, ec);
  return true;
}

bool SaveFiles::SameContent(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // The second call may clear the first one's error, but a failed size reads as the largest value:
  // one failure makes the sizes differ, and two leave ec set.
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  char ba[4096], bb[4096];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    // The last block is usually short, so the counts are compared and only the bytes actually
    // read: 5000 bytes are compared as 4096 and then 904.
    if (fa.gcount() != fb.gcount() || !std::equal(ba, ba + fa.gcount(), bb)) return false;
  }
  // Both streams must have stopped at their end; a file that could not be opened or read is not
  // the same as another.
  return fa.eof() && fb.eof();
}

std::string SaveFiles::DateText(int64_t written) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = std::time_t(written / 1'000'000'000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  char text[48];
  // The C library counts months from 0 and years from 1900: month 2 and year 124 on the 5th at
  // 9:07 give "5 Mar 2024, 09:07".
  std::snprintf(text, sizeof text, "%d %s %d, %02d:%02d", local.tm_mday, kMonths[std::clamp(local.tm_mon, 0, 11)],
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace game
