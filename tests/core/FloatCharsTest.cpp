/*
 * Checks float-to-text and text-to-float conversion in two versions: the one the engine uses by
 * default and the portable fallback. The helpers take a flag that picks the version, so the same
 * tables of cases run through both. Where the standard library can convert floats itself, a last
 * test compares the fallback with it over many pseudo-random values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/FloatChars.h"

namespace engine {
namespace {

std::string Scientific(double v, int precision, bool portable) {
  char buffer[256];
  const auto r = portable ? portable_chars::ScientificToChars(buffer, buffer + sizeof(buffer), v, precision)
                          : ScientificToChars(buffer, buffer + sizeof(buffer), v, precision);
  // The converter writes no terminating zero, so the text's end comes from r.ptr. A failure
  // becomes "error", which no expected text matches.
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : "error";
}

struct Read {
  std::errc ec;
  long used;
  float value;
};

Read ReadWith(const char* text, bool portable) {
  float v = -7.0f;  // untouched on failure
  const char* end = text + std::strlen(text);
  const auto r = portable ? portable_chars::FloatFromChars(text, end, v) : FloatFromChars(text, end, v);
  return {r.ec, r.ptr - text, v};
}

// Copies the bits instead of casting a pointer, which would break the aliasing rules. FromBits(1)
// is the smallest positive float, about 1.4e-45.
float FromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(FloatChars, ScientificTextIsExactlyRounded) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {0.0, 3, "0.000e+00"},
      {1.5, 0, "2e+00"},  // exact ties round to even
      {2.5, 0, "2e+00"},
      {123456.0, 2, "1.23e+05"},
      {0.1, 20, "1.00000000000000005551e-01"},
      {1e-300, 1, "1.0e-300"},
      {static_cast<double>(FromBits(1)), 6, "1.401298e-45"},  // the smallest float
      {static_cast<double>(3.4028234663852886e38f), 8, "3.40282347e+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scientific(c.value, c.precision, true), c.text) << c.value;
    EXPECT_EQ(Scientific(c.value, c.precision, false), c.text) << c.value;
  }
  char tiny[4];
  // "1.250e+00" needs 9 characters, so 4 must be reported as too few.
  EXPECT_EQ(portable_chars::ScientificToChars(tiny, tiny + sizeof(tiny), 1.25, 3).ec, std::errc::value_too_large);
}

// An out-of-range number still counts its characters as used, so a caller can step past it, but
// the value stays at -7. 7e-46 lies just under half the smallest float, so it would round to zero
// and is reported instead. A leading plus or space is refused, as in std::from_chars.
TEST(FloatChars, ReadsTheGeneralFormatAndReportsRange) {
  struct Case {
    const char* text;
    std::errc ec;
    long used;  // characters taken
    float value;
  };
  const Case cases[] = {
      {"1.5", std::errc(), 3, 1.5f},
      {"-0.25e1", std::errc(), 7, -2.5f},
      {"5.", std::errc(), 2, 5.0f},
      {".5", std::errc(), 2, 0.5f},
      {"2e", std::errc(), 1, 2.0f},         // an exponent without digits is left over
      {"2e+x", std::errc(), 1, 2.0f},
      {"12abc", std::errc(), 2, 12.0f},     // stops at the first character that does not belong
      {"1e-40", std::errc(), 5, 1e-40f},  // a subnormal float is a value
      {"0e99999", std::errc(), 7, 0.0f},    // zero stays zero whatever the exponent
      {"3.4028235e38", std::errc(), 12, 3.4028235e38f},
      {"3.5e38", std::errc::result_out_of_range, 6, -7.0f},
      {"1e-50", std::errc::result_out_of_range, 5, -7.0f},
      {"7e-46", std::errc::result_out_of_range, 5, -7.0f},  // rounds to zero
      {"", std::errc::invalid_argument, 0, -7.0f},
      {"-", std::errc::invalid_argument, 0, -7.0f},
      {".", std::errc::invalid_argument, 0, -7.0f},
      {"+1", std::errc::invalid_argument, 0, -7.0f},
      {" 1", std::errc::invalid_argument, 0, -7.0f},
  };
  for (const Case& c : cases) {
    for (bool portable : {true, false}) {
      const Read r = ReadWith(c.text, portable);
      EXPECT_EQ(r.ec, c.ec) << c.text << (portable ? " (portable)" : "");
      // For text that is no number at all, only the error and the untouched value are checked.
      if (c.ec != std::errc::invalid_argument) {
        EXPECT_EQ(r.used, c.used) << c.text;
      }
      EXPECT_EQ(r.value, c.value) << c.text << (portable ? " (portable)" : "");
    }
  }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has float text, the fallback must give the same answers bit for bit.
TEST(FloatChars, FallbackMatchesTheStandardLibrary) {
  // A fixed seed gives the same sequence on every run, so a failure can be repeated. Using the
  // state as raw float bits reaches both signs and all magnitudes, subnormals included.
  std::uint32_t state = 12345u;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float f = FromBits(state);
    // Some bit patterns are infinities or NaNs, which have no digits to compare.
    if (!std::isfinite(f)) continue;
    char buffer[256];
    // 120 digits after the point are enough to write any float exactly, so every digit is
    // compared, not just a rounded form.
    const auto r = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(f),
                                 std::chars_format::scientific, 120);
    ASSERT_EQ(Scientific(f, 120, true), std::string(buffer, r.ptr));
    // With 6 digits the text is often not exactly the float it came from, so reading it has to
    // round. That is why the result is compared with the library's and not with f.
    for (int digits : {6, 9}) {
      const std::string text = Scientific(f, digits, false);
      // Both start at 0 and stay there if reading fails, so the last check also holds when both
      // report the same error.
      float mine = 0, theirs = 0;
      const auto a = portable_chars::FloatFromChars(text.data(), text.data() + text.size(), mine);
      const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
      ASSERT_EQ(a.ec, b.ec) << text;
      ASSERT_EQ(a.ptr, b.ptr) << text;
      ASSERT_EQ(mine, theirs) << text;
    }
  }
}
#endif

}  // namespace
}  // namespace engine
