#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
  // 120 digits hold the exact value of any float, so the rounding below sees the true value.
  Decimal d = Decompose(v, 120);
  RoundToDigits(d, 7);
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
  std::string normal;  // what std::from_chars accepts: [-]digits[.digits][e[-]digits]
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal.push_back('-');
    ++i;
  }
  int mantissa_digits = 0;
  int leading_place = 0;  // rough decimal exponent of the first non-zero digit, before the exponent part
  bool seen_nonzero = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && mantissa_digits > 0)); ++i) {
    if (text[i] == ',') continue;
    normal.push_back(text[i]);
    ++mantissa_digits;
    if (seen_nonzero || text[i] != '0') {
      seen_nonzero = true;
      ++leading_place;
    }
  }
  if (mantissa_digits == 0) normal.push_back('0');
  if (i < text.size() && text[i] == '.') {
    normal.push_back('.');
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      normal.push_back(text[i]);
      ++mantissa_digits;
      if (!seen_nonzero) {
        --leading_place;
        seen_nonzero = text[i] != '0';
      }
    }
  }
  if (mantissa_digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      if (text[i] == '-') normal.push_back('-');
      ++i;
    }
    const std::size_t exponent_start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) normal.push_back(text[i]);
    if (i == exponent_start) return false;
  }
  if (i != text.size()) return false;

  float value = 0.0f;
  const auto result = FloatFromChars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero; too large does not read.
    const std::size_t e = normal.find('e');
    long long exponent = 0;
    if (e != std::string::npos) {
      const auto parsed = std::from_chars(normal.data() + e + 1, normal.data() + normal.size(), exponent);
      if (parsed.ec == std::errc::result_out_of_range) exponent = normal[e + 1] == '-' ? -100000 : 100000;
    }
    return leading_place + exponent < 0;
  }
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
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
