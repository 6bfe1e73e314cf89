// The browser backend's pure parts (built for the browser only): the control scheme a page address
// and a device choose.
#include <gtest/gtest.h>

#include "engine/platform/web/WebPage.h"

using namespace engine;

namespace {

TEST(WebInput, TheDeviceChoosesTheSchemeUnlessTheAddressDoes) {
  struct Case {
    const char* parameter;
    bool touch;
    const char* scheme;
  } cases[] = {
      {"", true, "Mobile"},       {"", false, "Pc"},        {"mobile", false, "Mobile"},
      {"MOBILE", false, "Mobile"}, {"pc", true, "Pc"},       {"Pc", true, "Pc"},
      {"tablet", true, "Mobile"}, {"tablet", false, "Pc"},  // an unknown value: the device decides
  };
  for (const Case& c : cases) EXPECT_EQ(WebPage::ControlScheme(c.parameter, c.touch), c.scheme) << c.parameter;
}

}  // namespace
