/*
 * Decodes UTF-8 strictly: the lead byte sets the length and the first bits, and continuation bytes
 * add six bits apiece. The index and the result are written only on success.
 */
#include "game/persistence/internal/CodePoints.h"

namespace game::internal {

bool NextCodePoint(std::string_view text, size_t& i, char32_t& code_point) {
  if (i >= text.size()) return false;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest value this length may carry (shorter forms are overlong)
  if (lead < 0x80) {
    code_point = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above.
    return false;
  }
  if (i + length > text.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  code_point = value;
  i += length;
  return true;
}

}  // namespace game::internal
