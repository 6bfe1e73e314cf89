/*
 * Writes files with POSIX calls, and replaces them so that a half-written text never takes the
 * target's place. Replace keeps a strict order: a fresh temporary file is created, filled, flushed
 * and closed, the optional hook is asked, the rename puts it over the target, and the folder is
 * flushed last. A failure up to the rename removes the temporary file again. A killed process
 * cannot do that, so RemoveStaleTemporaries later recognises such leftovers by their names.
 * Failures are described from errno, which has to be read before another call changes it.
 */
#include "engine/host/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace engine {
namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";
// The point, these 8 letters and the 4 bytes of ".tmp" add up to the 13 of kTemporaryNameBytes in
// the header; change them together.
constexpr size_t kUniqueLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
/// A temporary file younger than this may belong to a replacement going on elsewhere.
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

DurableFile::Failure SystemFailure(const std::string& what, const std::string& path) {
  // Copied first, because building the message may itself change errno.
  const int number = errno;
  return {Reason(what, path), number};
}

// The folder's entries (a file renamed, made or removed in it) reach the disk.
void FlushFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the working folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Flushing the folder is best effort: neither a failed open nor a failed fsync is reported to
  // the caller.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string UniqueLetters() {
  // Seeded once per thread from the random device, the clock and the process id, so that threads
  // and processes draw different names. A clash that still happens is caught by O_EXCL in
  // CreateTemporary.
  thread_local std::mt19937_64 random([] {
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^ now ^ static_cast<uint64_t>(::getpid());
  }());
  std::string letters(kUniqueLetters, ' ');
  for (char& c : letters) c = kLetters[random() % kLetters.size()];
  return letters;
}

// Writes all of `text` to `fd` and, with `flush`, to the disk; closes `fd` in every case.
bool WriteAll(int fd, const std::string& path, std::string_view text, bool flush, DurableFile::Failure& failure) {
  size_t written = 0;
  // One write may take less than it was given: of 10 bytes it may accept 6, and the next round
  // then offers the 4 that start at offset 6.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A signal came before anything was written, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno; without this the failure would carry whatever number
      // an earlier call left.
      if (n == 0) errno = ENOSPC;
      failure = SystemFailure("cannot write", path);
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (flush && ::fsync(fd) != 0) {
    failure = SystemFailure("cannot flush", path);
    ::close(fd);
    return false;
  }
  // Some file systems report a delayed write error only here, so the result counts as part of the
  // write.
  if (::close(fd) != 0) {
    failure = SystemFailure("cannot close", path);
    return false;
  }
  return true;
}

// A new temporary file beside `path`, opened for writing: made here and now (never an existing
// file, never through a link). -1 with the reason in `failure`.
int CreateTemporary(const std::string& path, std::string& temporary, DurableFile::Failure& failure) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = path + "." + UniqueLetters() + std::string(kTemporaryEnd);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    // Only a name already taken is worth another try with new letters; a missing folder or a
    // refused permission would fail the same way again.
    if (errno != EEXIST) break;
  }
  failure = SystemFailure("cannot create", temporary);
  return -1;
}

}  // namespace

bool DurableFile::IsTemporaryName(std::string_view name, std::string& target) {
  // A name that is just ".tmp" leaves no target and is refused.
  if (!name.ends_with(kTemporaryEnd) || name.size() <= kTemporaryEnd.size()) return false;
  std::string_view rest = name.substr(0, name.size() - kTemporaryEnd.size());
  // The new form: the target, a point and the unique letters.
  if (rest.size() > kUniqueLetters + 1 && rest[rest.size() - kUniqueLetters - 1] == '.') {
    const std::string_view letters = rest.substr(rest.size() - kUniqueLetters);
    if (letters.find_first_not_of(kLetters) == std::string_view::npos) {
      target = std::string(rest.substr(0, rest.size() - kUniqueLetters - 1));
      return true;
    }
  }
  target = std::string(rest);  // the old fixed form
  return true;
}

int DurableFile::RemoveStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view)>& of) {
  int removed = 0;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  // The error_code forms end the loop quietly when the folder is missing or unreadable, and what
  // was removed so far is returned.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string target;
    if (!IsTemporaryName(name, target) || !of(target)) continue;
    std::error_code entry_ec;
    // Looks at the entry itself, so a link to a folder counts as a link and not as a folder.
    const auto status = it->symlink_status(entry_ec);
    if (entry_ec || std::filesystem::is_directory(status)) continue;
    const bool old_form = name == OldTemporaryPath(target);
    // The age test is for regular new-form files; last_write_time would follow a link and give the
    // age of what it points to.
    if (!old_form && !std::filesystem::is_symlink(status)) {
      const auto written = std::filesystem::last_write_time(it->path(), entry_ec);
      if (entry_ec || now - written < kStaleAfter) continue;
    }
    if (std::filesystem::remove(it->path(), entry_ec)) ++removed;
  }
  return removed;
}

// Works on the file in place: the old content is gone once the open succeeds, and a later failure
// leaves a partial file. Replace is the call that keeps the old one.
bool DurableFile::Write(const std::string& path, std::string_view text, bool flush, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", path);
    return false;
  }
  Failure failure;
  if (!WriteAll(fd, path, text, flush, failure)) {
    error = failure.message;
    return false;
  }
  return true;
}

bool DurableFile::Flush(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open", path);
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) error = Reason("cannot flush", path);
  ::close(fd);
  // Runs even when the file's own fsync failed; the returned value speaks for the file alone.
  FlushFolderOf(path);
  return synced;
}

bool DurableFile::Replace(const std::string& path, std::string_view text, Failure& failure,
                          const ReplaceOptions& options) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary, failure);
  if (fd < 0) return false;
  bool replaced = WriteAll(fd, temporary, text, options.flush, failure);
  // WriteAll has closed the file by now, so the hook sees its full content under the temporary
  // name.
  if (replaced && options.before_rename && !options.before_rename(temporary)) {
    failure = {"stopped before " + temporary + " replaced " + path, 0};
    replaced = false;
  }
  // The rename is a single step because both names lie in the same folder, and so on one file
  // system.
  if (replaced && ::rename(temporary.c_str(), path.c_str()) != 0) {
    failure = SystemFailure("cannot rename " + temporary + " to", path);
    replaced = false;
  }
  if (!replaced) {
    // An error of the clean-up is dropped, so that `failure` keeps the reason that stopped the
    // replacement.
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return false;
  }
  if (options.flush) FlushFolderOf(path);
  return true;
}

bool DurableFile::Replace(const std::string& path, std::string_view text, std::string& error,
                          const ReplaceOptions& options) {
  Failure failure;
  const bool replaced = Replace(path, text, failure, options);
  if (!replaced) error = failure.message;
  return replaced;
}

bool DurableFile::Replace(const std::string& path, std::string_view text, std::string& error) {
  return Replace(path, text, error, ReplaceOptions{});
}

}  // namespace engine
