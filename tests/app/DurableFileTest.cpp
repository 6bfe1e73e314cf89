// Replacing a file through a flushed temporary file: the new text arrives whole, and a replacement
// stopped or failing at any step leaves the old file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/host/DurableFile.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DurableFile;
using testing_support::ReadFile;

// The names in `dir` other than `keep`: what a replacement left behind.
std::vector<std::string> Leftovers(const std::filesystem::path& dir, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  return names;
}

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
  EXPECT_TRUE(Leftovers(dir, "data.txt").empty());

  // A folder that does not exist: the write itself fails.
  EXPECT_FALSE(DurableFile::Replace((dir / "missing" / "data.txt").string(), "x", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A folder standing where the file should be: the rename fails, and the temporary file goes.
  std::filesystem::create_directories(dir / "taken" / "inside");
  const std::string taken = (dir / "taken").string();
  EXPECT_FALSE(DurableFile::Replace(taken, "x", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
  EXPECT_EQ(Leftovers(dir, "data.txt"), std::vector<std::string>{"taken"});
}

// A link planted at the temporary name of earlier builds points outside the folder: the
// replacement writes its own new file, and the file the link names is untouched.
TEST(DurableFile, APlantedLinkIsNeverWrittenThrough) {
  const auto dir = testing_support::FreshTempDir("durable_file_link");
  std::filesystem::create_directories(dir / "saves");
  std::ofstream(dir / "precious.txt") << "precious";
  const std::string path = (dir / "saves" / "fort.xml").string();
  std::filesystem::create_symlink(dir / "precious.txt", DurableFile::OldTemporaryPath(path));
  std::string error;
  ASSERT_TRUE(DurableFile::Replace(path, "<Sunvale />", error)) << error;
  EXPECT_EQ(ReadFile(dir / "precious.txt"), "precious");
  EXPECT_EQ(ReadFile(path), "<Sunvale />");
  EXPECT_TRUE(std::filesystem::is_symlink(DurableFile::OldTemporaryPath(path)));

  // The stale files of a folder go, a link as a link; a file that is no temporary one stays.
  EXPECT_EQ(DurableFile::RemoveStaleTemporaries((dir / "saves").string(),
                                                [](std::string_view target) { return target.ends_with(".xml"); }),
            1);
  EXPECT_EQ(Leftovers(dir / "saves", "fort.xml"), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(dir / "precious.txt"), "precious");
}

#if !defined(__EMSCRIPTEN__)  // the page has no threads
// Two writers replacing one file at once: every read of it finds one writer's text whole.
TEST(DurableFile, WritersAtTheSameTimeNeverMixTheirTexts) {
  const auto dir = testing_support::FreshTempDir("durable_file_race");
  const std::string path = (dir / "fort.xml").string();
  const std::string a(64 * 1024, 'a'), b(48 * 1024, 'b');
  std::string error;
  ASSERT_TRUE(DurableFile::Replace(path, a, error)) << error;
  DurableFile::ReplaceOptions quick;
  quick.flush = false;
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      std::string e;
      if (!DurableFile::Replace(path, text, e, quick)) ++failures;
    }
  };
  std::atomic<bool> done{false};
  int mixed = 0;
  std::thread reader([&] {
    while (!done) {
      const std::string now = ReadFile(path);
      if (now != a && now != b) ++mixed;
    }
  });
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(mixed, 0);
  const std::string last = ReadFile(path);
  EXPECT_TRUE(last == a || last == b);
  EXPECT_TRUE(Leftovers(dir, "fort.xml").empty());
}
#endif

}  // namespace
