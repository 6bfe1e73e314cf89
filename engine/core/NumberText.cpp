#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// A decimal number: digit i is worth 10^(exponent - i). No digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// |v| in decimal with precision + 1 significant digits, correctly rounded, zeros trimmed.
Decimal Decompose(double v, int precision) {
  Decimal d;
  d.negative = std::signbit(v);
  char buffer[256];
  const auto result =
      ScientificToChars(buffer, buffer + sizeof(buffer), std::fabs(v), precision);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero; then trims zeros.
void RoundToDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool carry = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  for (int i = keep - 1; carry && i >= 0; --i) {
    char& c = d.digits[static_cast<std::size_t>(i)];
    carry = c == '9';
    c = carry ? '0' : static_cast<char>(c + 1);
  }
  if (carry) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

constexpr uint64_t kPowersOfTen[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull,
                                     10000000000000000000ull};

// m * 2^e * 10^k (m below 2^24) as its whole part and whether the fraction is at least one half,
// exactly. In 64 bits when the numbers fit (every magnitude from about 1e-5 up to 9e18), else in
// 128 bits; false when neither holds them.
bool Scaled(uint64_t m, int e, int k, uint64_t& whole, bool& half) {
  if (k >= 0 && k <= 11 && e <= 2 && e > -63) {  // m * 10^k < 2^61
    const uint64_t n = m * kPowersOfTen[k];
    if (e >= 0) {
      whole = n << e;
      half = false;
    } else {
      const uint64_t below = n & ((uint64_t{1} << -e) - 1);
      whole = n >> -e;
      half = below >= (uint64_t{1} << (-e - 1));
    }
    return true;
  }
  if (k < 0 && -k <= 19 && e <= 39 && e > -63 &&
      (e >= 0 || kPowersOfTen[-k] <= (~uint64_t{0} >> -e))) {  // m << e < 2^63, the divisor fits
    const uint64_t n = e >= 0 ? m << e : m;
    const uint64_t divisor = e >= 0 ? kPowersOfTen[-k] : kPowersOfTen[-k] << -e;
    whole = n / divisor;
    const uint64_t rest = n % divisor;
    half = rest >= divisor - rest;
    return true;
  }
#if defined(__SIZEOF_INT128__)
  using Wide = unsigned __int128;
  if (k > 38 || k < -38) return false;
  Wide ten = 1;
  for (int i = 0; i < (k >= 0 ? k : -k); ++i) ten *= 10;
  Wide n = k >= 0 ? Wide{m} * ten : Wide{m};
  Wide divisor = k >= 0 ? 1 : ten;
  if (e >= 0)
    n <<= e;
  else
    divisor <<= -e;
  const Wide quotient = n / divisor;
  if (quotient >> 64) return false;
  whole = static_cast<uint64_t>(quotient);
  const Wide rest = n % divisor;
  half = rest >= divisor - rest;
  return true;
#else
  return false;
#endif
}

// The first 7 significant digits of v, rounded half away from zero, in exact integer arithmetic:
// v = m * 2^e, and floor(|v| * 10^(6 - E)) with its remainder decides the last digit. Covers
// |v| from 1e-24 up where 128-bit integers exist (from about 1e-5 without them); false elsewhere.
bool SevenDigits(float v, Decimal& d) {
  const float a = std::fabs(v);
  if (!(a >= 1e-24f)) return false;  // also keeps subnormals out: below their bits' implicit one
  uint32_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  // a = m * 2^(e - 24) with m in [2^23, 2^24): the stored fraction with its implicit leading one.
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
  int e = static_cast<int>(bits >> 23) - 126;
  // log10(a) lies in [(e - 1) log10(2), e log10(2)): the estimate is the decimal exponent or one above.
  int exponent = static_cast<int>(std::floor(static_cast<double>(e) * 0.30102999566398120));
  e -= 24;
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint64_t digits = 0;
    bool half = false;
    if (!Scaled(m, e, 6 - exponent, digits, half)) return false;
    if (digits < 1000000) {
      --exponent;  // the estimate was one too high
      continue;
    }
    if (digits >= 10000000) {
      ++exponent;
      continue;
    }
    if (half) ++digits;
    if (digits == 10000000) digits = 1000000, ++exponent;
    while (digits % 10 == 0) digits /= 10;
    d.negative = std::signbit(v);
    d.exponent = exponent;
    d.digits = std::to_string(digits);
    return true;
  }
  return false;
}

char DigitAt(const Decimal& d, int place) {
  const int i = d.exponent - place;
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
}

// Plain notation with exactly `decimals` digits after the point.
std::string PlainText(const Decimal& d, int decimals) {
  std::string text;
  if (d.negative && !d.digits.empty()) text.push_back('-');
  for (int place = std::max(d.exponent, 0); place >= 0; --place) text.push_back(DigitAt(d, place));
  if (decimals > 0) text.push_back('.');
  for (int place = -1; place >= -decimals; --place) text.push_back(DigitAt(d, place));
  return text;
}

std::string NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A number once its text is checked: significant digits without leading zeros, worth
// 0.d1d2d3... x 10^point. No digits means zero.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  long long point = 0;
};

// Exponents are read up to this size; anything larger is as far out of float range.
constexpr long long kExponentCeiling = 1000000000;

// The one step that turns checked decimal digits into the nearest float. Values whose leading
// digit lies beyond float range never get here; the rest is the standard library's correctly
// rounded conversion (FloatFromChars: the library's where it has one, a fallback where not).
bool ConvertDecimal(const DecimalNumber& number, float& out) {
  std::string normal = number.negative ? "-0." : "0.";
  normal += number.digits;
  normal += 'e';
  normal += std::to_string(number.point);
  float value = 0.0f;
  const auto result = FloatFromChars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (number.point > 0) return false;  // just past the largest float
    out = 0.0f;                           // just below the smallest
    return true;
  }
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || !std::isfinite(value)) return false;
  out = value == 0.0f ? 0.0f : value;
  return true;
}

// Range checks first: too large does not read, too small reads as zero.
bool DecimalToFloat(const DecimalNumber& number, float& out) {
  out = 0.0f;
  if (number.digits.empty()) return true;
  if (number.point > 39) return false;  // at least 1e39, beyond the largest float (3.4e38)
  if (number.point < -50) return true;  // below 1e-51, far under the smallest float (1.4e-45)
  return ConvertDecimal(number, out);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower_word[i]) return false;
  }
  return true;
}

}  // namespace

std::string FloatText(float v) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  // Negative zero prints as "0": a sign on zero is noise in saves and read-outs.
  if (v == 0.0f) return "0";
  Decimal d;
  if (!SevenDigits(v, d)) {
    // 120 digits hold the exact value of any float, so the rounding sees the true value.
    d = Decompose(v, 120);
    RoundToDigits(d, 7);
  }
  if (d.exponent > -5 && d.exponent < 7) {
    return PlainText(d, std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent));
  }
  std::string text = d.negative ? "-" : "";
  text.push_back(d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  text += d.exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) text.push_back('0');
  text += std::to_string(magnitude);
  return text;
}

std::string IntText(int v) {
  return std::to_string(v);
}

std::string BoolText(bool v) {
  return v ? "True" : "False";
}

std::string FixedText(double v, int decimals) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  decimals = std::clamp(decimals, 0, 100);
  Decimal d = Decompose(v, 14);
  RoundToDigits(d, d.exponent + 1 + decimals);
  return PlainText(d, decimals);
}

bool TryReadFloat(std::string_view text, float& out) {
  out = 0.0f;
  text = Trim(text);
  DecimalNumber number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  int mantissa_digits = 0;
  auto take_digit = [&number](char c, bool before_point) {
    if (number.digits.empty() && c == '0') {
      if (!before_point) --number.point;
      return;
    }
    number.digits.push_back(c);
    if (before_point) ++number.point;
  };
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && mantissa_digits > 0)); ++i) {
    if (text[i] == ',') continue;
    take_digit(text[i], true);
    ++mantissa_digits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      take_digit(text[i], false);
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
    const std::size_t exponent_start = i;
    long long exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Saturates far beyond any float: a longer exponent changes nothing but must not wrap.
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == exponent_start) return false;
    number.point += negative_exponent ? -exponent : exponent;
  }
  if (i != text.size()) return false;
  return DecimalToFloat(number, out);
}

float ReadFloat(std::string_view text) {
  float value = 0.0f;
  TryReadFloat(text, value);
  return value;
}

bool TryReadInt(std::string_view text, int& out) {
  out = 0;
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '-')) return false;
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

int ReadInt(std::string_view text) {
  int value = 0;
  TryReadInt(text, value);
  return value;
}

bool TryFloatFromDouble(double v, float& out) {
  out = 0.0f;
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

bool TryIntFromDouble(double v, int& out) {
  out = 0;
  // The bounds are exact doubles, so the comparison decides before any conversion happens.
  if (!(v >= static_cast<double>(std::numeric_limits<int>::min()) &&
        v <= static_cast<double>(std::numeric_limits<int>::max())) ||
      v != std::trunc(v))
    return false;
  out = static_cast<int>(v);
  return true;
}

bool TryIntFromLong(long long v, int& out) {
  out = 0;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool TryReadBool(std::string_view text, bool& out) {
  out = false;
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) {
    out = true;
    return true;
  }
  return EqualsIgnoringCase(text, "false");
}

bool ReadBool(std::string_view text) {
  bool value = false;
  TryReadBool(text, value);
  return value;
}

}  // namespace engine
