// The test program's entry: the same quiet, display-free environment for every test, whether it is
// started by ctest or by hand, working in a scratch folder of its own. Under CI (CI=true) a
// drawing test that skips (no GL context could be made) fails the run: what cannot run there must
// not pass quietly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempDir.h"

namespace {

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

// Counts the drawing tests (suites named RenderGl...) that skipped.
class SkippedDrawing : public ::testing::EmptyTestEventListener {
 public:
  int count = 0;
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (!test.result()->Skipped() || !std::string_view(test.test_suite_name()).starts_with("RenderGl")) return;
    ++count;
    std::fprintf(stderr, "error: %s.%s skipped under CI; a drawing test must run there\n", test.test_suite_name(),
                 test.name());
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);        // no sound device needed
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // GL without a display, whatever driver the shell names
  ::testing::InitGoogleTest(&argc, argv);
  SkippedDrawing* skipped = nullptr;
  if (UnderCi()) {
    skipped = new SkippedDrawing;  // owned by gtest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(skipped);
  }
  // What a test writes relative to the working directory (the desktop save folder of a map it
  // opens) lands here, never in the checkout or the build folder the program was started from.
  std::error_code ec;
  const auto scratch = testing_support::ProcessScratch() / "work";
  if (!testing_support::ProcessScratch().empty() && std::filesystem::create_directories(scratch, ec))
    std::filesystem::current_path(scratch, ec);
  // The player's own data folder is never a test's: one that sets none gets a scratch one.
  if (!testing_support::ProcessScratch().empty())
    setenv("XDG_DATA_HOME", (testing_support::ProcessScratch() / "data-home").c_str(), 1);
  int result = RUN_ALL_TESTS();
  if (skipped && skipped->count > 0 && result == 0) result = 1;
  if (!testing_support::ProcessScratch().empty()) std::filesystem::remove_all(testing_support::ProcessScratch(), ec);
  return result;
}
