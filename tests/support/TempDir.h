#pragma once
// A scratch folder of this test process's own (runs of the suite from several checkouts, or ctest's
// parallel processes, never share one), emptied when made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path FreshTempDir(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = name + "_" + std::to_string(::getpid());
  if (test) leaf += std::string("_") + test->name();
  for (char& c : leaf)
    if (c == '/') c = '_';
  auto dir = std::filesystem::temp_directory_path() / leaf;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testing_support
