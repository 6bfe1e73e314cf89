#pragma once
// Float text through std::to_chars and std::from_chars where the standard library has them for
// floating point, and through a portable fallback of the same grammar and results where it does
// not (some WebAssembly standard libraries ship only the integer overloads).
#include <charconv>

namespace engine {

/// Like std::to_chars(first, last, v, std::chars_format::scientific, precision): "d.ddde+XX" with
/// `precision` digits after the point, correctly rounded; errc::value_too_large when it does not fit.
std::to_chars_result ScientificToChars(char* first, char* last, double v, int precision);
/// Like std::from_chars(first, last, value) for a float in the general format: an optional '-',
/// digits with an optional '.', an optional exponent (the words inf and nan are not numbers here).
/// errc::result_out_of_range (value untouched) when the number is too large for a float or non-zero
/// but too small for one.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

namespace portable_chars {
/// The fallbacks behind the two above (printf and strtof in the "C" locale), built on every platform
/// so that they are tested against the standard library where it has both.
std::to_chars_result ScientificToChars(char* first, char* last, double v, int precision);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
}  // namespace portable_chars

}  // namespace engine
