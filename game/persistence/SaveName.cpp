/*
 * Holds the rules for save names as functions without state. Refusal tests a name step by step and
 * returns the first reason against it, changing nothing; the others build a file name, check one,
 * or make text fit for a log line or a length. SaveImport::SafeName builds on Refusal and
 * Shortened, so a changed rule here also changes the names of imports.
 */
#include "game/persistence/SaveName.h"

#include "engine/core/Utf8.h"

namespace game {
namespace {

// ASCII only and free of the locale; the bytes of longer UTF-8 characters never match, so trimming
// cannot cut one apart.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool HasSeparator(std::string_view s) { return s.find_first_of("/\\") != std::string_view::npos; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the part of `name` before its first point (trailing blanks and points aside) is a name
// Windows keeps for a device.
bool IsDeviceName(std::string_view name) {
  // "con .txt" is cut to "con " and then "con", which matches "CON".
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && IsBlank(base.back())) base.remove_suffix(1);
  std::string upper;
  for (char c : base) upper += Upper(c);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (upper == device) return true;
  // Exactly one digit from 1 to 9: "COM1" is a device, "COM0" and "COM10" are not.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

std::string SaveName::Refusal(std::string_view name) {
  if (Trimmed(name).empty()) return "Type a name for the save.";
  if (name == "." || name == "..") return "\".\" and \"..\" cannot name a save.";
  if (HasSeparator(name) || name.find_first_of(kRefusedCharacters) != std::string_view::npos)
    return "A save name cannot contain any of / \\ < > : \" | ? *.";
  size_t characters = 0;
  // One pass checks the encoding and counts the characters for the length test below;
  // NextCodePoint moves `i` on.
  for (size_t i = 0; i < name.size(); ++characters) {
    char32_t c = 0;
    if (!engine::NextCodePoint(name, i, c)) return "The save name is not readable text.";
    if (IsControl(c)) return "A save name cannot contain control characters.";
  }
  if (IsDeviceName(name))
    return "\"" + std::string(Trimmed(name.substr(0, name.find('.')))) +
           "\" names a device on some systems and cannot name a save.";
  // Both limits are needed: 70 emoji of 4 bytes are few characters but 280 bytes, more than a file
  // name may have.
  if (characters > kMaxCharacters || name.size() > kMaxNameBytes)
    return "The save name is too long: at most " + std::to_string(kMaxCharacters) + " characters and " +
           std::to_string(kMaxNameBytes) + " bytes (an emoji takes 4 bytes, many letters 2).";
  return {};
}

std::string SaveName::FileName(std::string_view name) {
  std::string file(name);
  file += kExtension;
  return file;
}

bool SaveName::IsPlainFileName(std::string_view file) {
  return !file.empty() && file != "." && file != ".." && !HasSeparator(file) &&
         file.find('\0') == std::string_view::npos;
}

std::string SaveName::Printable(std::string_view name) {
  std::string text = engine::ValidUtf8(name);
  // Without the cast, a signed char would make the bytes of longer characters negative and turn
  // them into "?".
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string SaveName::Shortened(std::string_view name, size_t bytes, size_t characters) {
  size_t end = 0;
  for (size_t count = 0; end < name.size() && count < characters; ++count) {
    size_t next = end;
    char32_t c = 0;
    // Steps over a bad byte, so the loop still advances.
    if (!engine::NextCodePoint(name, next, c)) next = end + 1;
    if (next > bytes) break;
    end = next;
  }
  return std::string(name.substr(0, end));
}

}  // namespace game
