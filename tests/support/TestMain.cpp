// The test program's entry: the same quiet, display-free environment for every test, whether it is
// started by ctest or by hand, working in a scratch folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);        // no sound device needed
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // GL without a display
  ::testing::InitGoogleTest(&argc, argv);
  // What a test writes relative to the working directory (the desktop save folder of a map it
  // opens) lands here, never in the checkout or the build folder the program was started from.
  std::error_code ec;
  const auto scratch = testing_support::ProcessScratch() / "work";
  if (!testing_support::ProcessScratch().empty() && std::filesystem::create_directories(scratch, ec))
    std::filesystem::current_path(scratch, ec);
  const int result = RUN_ALL_TESTS();
  if (!testing_support::ProcessScratch().empty()) std::filesystem::remove_all(testing_support::ProcessScratch(), ec);
  return result;
}
