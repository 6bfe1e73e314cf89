// The test program's entry: the same quiet, display-free environment for every test, whether it is
// started by ctest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>

// The GL and sound drivers keep allocations until the process ends; the leak checker would report
// them as the test's own under the sanitizer build.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);        // no sound device needed
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // GL without a display
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
