// The browser backend's pure parts (built for the browser only): the page's key names and the
// control scheme a page address and a device choose.
#include <gtest/gtest.h>

#include "engine/platform/web/DomKeyMap.h"
#include "engine/platform/web/WebPage.h"

using namespace engine;

namespace {

TEST(WebInput, PageKeyNamesMapToTheGamesKeys) {
  struct Case {
    const char* code;
    KeyCode key;
  } cases[] = {
      {"KeyA", KeyCode::A},           {"KeyZ", KeyCode::Z},          {"Digit0", KeyCode::Alpha0},
      {"Digit9", KeyCode::Alpha9},    {"Numpad7", KeyCode::Keypad7}, {"F1", KeyCode::F1},
      {"F12", KeyCode::F12},          {"Space", KeyCode::Space},     {"ShiftLeft", KeyCode::LeftShift},
      {"ShiftRight", KeyCode::RightShift}, {"ControlLeft", KeyCode::LeftControl},
      {"Enter", KeyCode::Return},     {"NumpadEnter", KeyCode::Return}, {"Escape", KeyCode::Escape},
      {"ArrowUp", KeyCode::UpArrow},  {"Backspace", KeyCode::Backspace},
      // Keys the game does not name, and near misses.
      {"F13", KeyCode::None},         {"F0", KeyCode::None},         {"Keya", KeyCode::None},
      {"KeyAB", KeyCode::None},       {"Digit10", KeyCode::None},    {"NumpadAdd", KeyCode::None},
      {"", KeyCode::None},            {"AltLeft", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromDomCode(c.code), c.key) << c.code;
}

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
