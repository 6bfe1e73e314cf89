// The test program's entry: the same quiet, display-free environment for every test, whether it is
// started by ctest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);        // no sound device needed
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // GL without a display
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
