#pragma once
// Scratch folders for tests. Each test process owns one root of its own (MakeScratchFolder), and
// every scratch folder a test asks for lives under it, so ctest's parallel processes and runs from
// several checkouts never share or delete each other's files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace testing_support {

/// This process's own scratch root, made on first use; empty if the temporary folder is unusable.
inline const std::filesystem::path& ProcessScratch() {
  static const std::filesystem::path root = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path() : MakeScratchFolder(base, "sandbox_tests");
  }();
  return root;
}

inline std::filesystem::path FreshTempDir(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = name;
  if (test) leaf += std::string("_") + test->name();
  for (char& c : leaf)
    if (c == '/') c = '_';
  const std::filesystem::path& root = ProcessScratch();
  auto dir = (root.empty() ? std::filesystem::temp_directory_path() : root) / "dirs" / leaf;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Dates the file `path` back by `age`; false where the file system cannot (the browser build's
/// tests run on node's own file system, whose times cannot be set), so a test leaves out what
/// needs an old file there.
inline bool MakeOld(const std::string& path, std::filesystem::file_time_type::duration age) {
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(path, now - age, ec);
  const auto written = std::filesystem::last_write_time(path, ec);
  return !ec && now - written >= age / 2 && written <= now;
}

}  // namespace testing_support
