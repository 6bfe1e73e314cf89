/*
 * Decodes and encodes UTF-8 one code point at a time, with whole-string checking and repair built
 * on the decoder. NextCodePoint advances the index only on success, so a caller that carries on
 * after a failure must step forward itself or loop forever.
 */
#include "engine/core/Utf8.h"

namespace engine {

bool NextCodePoint(std::string_view text, size_t& i, char32_t& code_point) {
  if (i >= text.size()) return false;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    code_point = lead;
    ++i;
    return true;
  }
  size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest value this length may carry (shorter forms are overlong)
  // The lead byte's high bits give the length and its low bits start the value: E2 82 AC goes 0x2,
  // 0x82, 0x20AC.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (i + length > text.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the
  // Unicode limit.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  code_point = value;
  i += length;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and out-of-range values become U+FFFD, so what is appended is always well-formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  char32_t c = 0;
  for (size_t i = 0; i < text.size();)
    if (!NextCodePoint(text, i, c)) return false;
  return true;
}

std::string ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  char32_t c = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    if (NextCodePoint(text, i, c)) {
      out.append(text.substr(start, i - start));
    } else {
      out += "\xEF\xBF\xBD";
      // Skips a single byte, so decoding resumes at the earliest possible lead: E2 82 41 gives two
      // replacement characters, then "A".
      ++i;
    }
  }
  return out;
}

}  // namespace engine
