/*
 * Turns a browser's physical key name into a KeyCode by trying rules in turn: letters, digits,
 * keypad digits and function keys are computed as offsets, other names looked up in a table. The
 * offsets need KeyCode to keep each of those four runs consecutive and in order.
 */
#include "engine/platform/web/DomKeyMap.h"

#include <utility>

namespace engine {
namespace {

// The number after `prefix` in `code` ("Digit7" → 7, "F11" → 11), or -1.
int NumberAfter(std::string_view code, std::string_view prefix) {
  // Allows one or two characters after the prefix, so n cannot pass 99; "NumpadEnter" is too long,
  // gives -1 and is found in kNamed instead.
  if (code.size() <= prefix.size() || code.size() > prefix.size() + 2 || code.substr(0, prefix.size()) != prefix)
    return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

KeyCode KeyFromDomCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return KeyCode(int(KeyCode::A) + (code[3] - 'A'));
  if (int n = NumberAfter(code, "Digit"); n >= 0 && n <= 9) return KeyCode(int(KeyCode::Alpha0) + n);
  if (int n = NumberAfter(code, "Numpad"); n >= 0 && n <= 9) return KeyCode(int(KeyCode::Keypad0) + n);
  // Counts from F1, so "F11" gives F1 + 10, while "F0" and "F13" fail the range.
  if (int n = NumberAfter(code, "F"); n >= 1 && n <= 12) return KeyCode(int(KeyCode::F1) + n - 1);
  static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
      {"Space", KeyCode::Space},          {"Tab", KeyCode::Tab},
      {"Escape", KeyCode::Escape},        {"ShiftLeft", KeyCode::LeftShift},
      {"ShiftRight", KeyCode::RightShift}, {"ControlLeft", KeyCode::LeftControl},
      {"Enter", KeyCode::Return},         {"NumpadEnter", KeyCode::Return},
      {"Backspace", KeyCode::Backspace},  {"Delete", KeyCode::Delete},
      {"Home", KeyCode::Home},            {"End", KeyCode::End},
      {"ArrowUp", KeyCode::UpArrow},      {"ArrowDown", KeyCode::DownArrow},
      {"ArrowLeft", KeyCode::LeftArrow},  {"ArrowRight", KeyCode::RightArrow},
  };
  for (const auto& [name, key] : kNamed)
    if (name == code) return key;
  return KeyCode::None;
}

}  // namespace engine
