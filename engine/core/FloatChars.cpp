/*
 * Turns doubles into scientific text and text into floats. The two public functions hand over to
 * the standard library when __cpp_lib_to_chars is defined and to portable_chars otherwise, so
 * callers see one interface. The fallbacks work through the C library on null-terminated strings
 * of their own and report through the same result types.
 */
#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace portable_chars {

std::to_chars_result ScientificToChars(char* first, char* last, double v, int precision) {
  const long room = last - first;
  // snprintf writes a terminating zero, which to_chars does not: format into a string first.
  const int length = std::snprintf(nullptr, 0, "%.*e", precision, v);
  // 1.5 at precision 2 gives "1.50e+00", so a room of exactly 8 is enough.
  if (length < 0 || length > room) return {last, std::errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*e", precision, v);
  std::copy(text.begin(), text.begin() + length, first);
  return {first + length, std::errc()};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool any_digit = false, nonzero = false;
  for (; p != last && digit(*p); ++p) any_digit = true, nonzero = nonzero || *p != '0';
  if (p != last && *p == '.') {
    const char* after = p + 1;
    bool fraction = false;
    for (; after != last && digit(*after); ++after) fraction = true, nonzero = nonzero || *after != '0';
    // "5." and ".5" both count as numbers, while a lone "." leaves p in place and is refused
    // below.
    if (any_digit || fraction) p = after;
    any_digit = any_digit || fraction;
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && digit(*q)) {
      while (q != last && digit(*q)) ++q;
      p = q;  // an exponent without digits is not part of the number
    }
  }
  // The copy ends where the scan stopped, so strtof cannot read past last or take forms the scan
  // does not know: of "0x10" it gets only "0".
  const std::string text(first, p);
  const float parsed = std::strtof(text.c_str(), nullptr);
  // "1e-60" comes back as 0 although it has a non-zero digit, which marks an underflow; "0e5" is a
  // true zero and passes.
  if (std::isinf(parsed) || (parsed == 0.0f && nonzero)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace portable_chars

#if defined(__cpp_lib_to_chars)

std::to_chars_result ScientificToChars(char* first, char* last, double v, int precision) {
  return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result ScientificToChars(char* first, char* last, double v, int precision) {
  return portable_chars::ScientificToChars(first, last, v, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return portable_chars::FloatFromChars(first, last, value);
}

#endif

}  // namespace engine
