#include "game/persistence/SaveName.h"

#include "engine/core/Utf8.h"
#include "engine/host/DurableFile.h"

namespace game {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool HasSeparator(std::string_view s) { return s.find_first_of("/\\") != std::string_view::npos; }

}  // namespace

std::string SaveName::Refusal(std::string_view name) {
  if (Trimmed(name).empty()) return "Type a name for the save.";
  if (name == "." || name == "..") return "\".\" and \"..\" cannot name a save.";
  if (HasSeparator(name)) return "A save name cannot contain / or \\.";
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++characters) {
    char32_t c = 0;
    if (!engine::NextCodePoint(name, i, c)) return "The save name is not readable text.";
    if (IsControl(c)) return "A save name cannot contain control characters.";
  }
  // The temporary file written first is the longest name the file system has to take.
  const size_t file_bytes = engine::DurableFile::TemporaryPath(FileName(name)).size();
  if (characters > kMaxCharacters || file_bytes > kMaxFileBytes)
    return "The save name is too long (at most " + std::to_string(kMaxCharacters) + " characters).";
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
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace game
