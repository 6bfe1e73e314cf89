// Replacing a file through a flushed temporary file: the new text arrives whole, and a replacement
// stopped or failing at any step leaves the old file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host/DurableFile.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DurableFile;
using testing_support::ReadFile;


TEST(DurableFile, ReplacesWholeAndLeavesTheOldFileWhenAStepFails) {
  const auto dir = testing_support::FreshTempDir("durable_file");
  const std::string path = (dir / "data.txt").string();
  std::string error;
  ASSERT_TRUE(DurableFile::Replace(path, "first", error)) << error;
  ASSERT_TRUE(DurableFile::Replace(path, "second, longer", error)) << error;
  EXPECT_EQ(ReadFile(path), "second, longer");

  DurableFile::ReplaceOptions stop;
  std::string seen;
  stop.before_rename = [&](const std::string& temporary) {
    seen = ReadFile(temporary);
    return false;
  };
  EXPECT_FALSE(DurableFile::Replace(path, "third", error, stop));
  EXPECT_EQ(seen, "third") << "the temporary file is complete before the rename";
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(path), "second, longer");
  EXPECT_FALSE(std::filesystem::exists(DurableFile::TemporaryPath(path)));

  // A folder that does not exist: the write itself fails.
  EXPECT_FALSE(DurableFile::Replace((dir / "missing" / "data.txt").string(), "x", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A folder standing where the file should be: the rename fails, and the temporary file goes.
  std::filesystem::create_directories(dir / "taken" / "inside");
  const std::string taken = (dir / "taken").string();
  EXPECT_FALSE(DurableFile::Replace(taken, "x", error));
  EXPECT_FALSE(std::filesystem::exists(DurableFile::TemporaryPath(taken)));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
}

}  // namespace
