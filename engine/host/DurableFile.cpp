/*
 * Writes text files through POSIX calls so that their data can outlast a crash. Replace builds the
 * temporary file with Write, lets the caller's hook stop it, renames it and then flushes the
 * folder; Flush covers a file written earlier. Failures come back as false with a message built
 * from errno.
 */
#include "engine/host/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// Reads errno, so it has to run before close or any other call that may change it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The folder's entries (a file renamed, made or removed in it) reach the disk.
void FlushFolderOf(const std::string& path) {
  // A bare name such as "prefs.json" has an empty parent path, so "." is opened instead.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool DurableFile::Write(const std::string& path, std::string_view text, bool flush, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", path);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    // One call may take only part of the text: if 4 of 10 bytes go out, the next pass starts at
    // offset 4 with 6 left. A call interrupted by a signal is simply retried.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason("cannot write", path);
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (flush && ::fsync(fd) != 0) {
    error = Reason("cannot flush", path);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = Reason("cannot close", path);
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
  FlushFolderOf(path);
  return synced;
}

bool DurableFile::Replace(const std::string& path, std::string_view text, std::string& error,
                          const ReplaceOptions& options) {
  const std::string temporary = TemporaryPath(path);
  bool replaced = Write(temporary, text, options.flush, error);
  if (replaced && options.before_rename && !options.before_rename(temporary)) {
    error = "stopped before " + temporary + " replaced " + path;
    replaced = false;
  }
  if (replaced && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot rename " + temporary + " to", path);
    replaced = false;
  }
  if (!replaced) {
    std::error_code ec;
    // This overload reports through ec instead of throwing, and `error` keeps the reason of the
    // step that failed.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // Comes after the rename, since the changed folder entry is what has to reach the disk.
  if (options.flush) FlushFolderOf(path);
  return true;
}

bool DurableFile::Replace(const std::string& path, std::string_view text, std::string& error) {
  return Replace(path, text, error, ReplaceOptions{});
}

}  // namespace engine
