/*
 * Decodes the text one code point at a time and holds the first to a narrower set than the rest,
 * so "a1" passes and "1a" does not.
 */
#include "game/persistence/internal/XmlName.h"

#include "engine/core/Utf8.h"

namespace game::internal {
namespace {

bool IsNameStart(char32_t c) {
  // The gaps between the ranges are deliberate exclusions: 0xD7 and 0xF7, for instance, are the
  // multiplication and division signs.
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool IsXmlName(std::string_view text) {
  if (text.empty()) return false;
  size_t i = 0;
  char32_t c = 0;
  // NextCodePoint moves i forward and returns false for malformed input, which refuses the name.
  if (!engine::NextCodePoint(text, i, c) || !IsNameStart(c)) return false;
  while (i < text.size())
    if (!engine::NextCodePoint(text, i, c) || !IsNameChar(c)) return false;
  return true;
}

}  // namespace game::internal
