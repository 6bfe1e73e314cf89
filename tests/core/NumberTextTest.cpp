/*
 * Checks the conversions between numbers and text in both directions. Writing covers floats at
 * seven significant digits, doubles with a fixed count of decimals, ints and bools. Reading goes
 * through Try functions that report success and store a value, with zero or false stored on
 * failure, and through plain Read functions that return just that value. Hand-picked tables give
 * the rules, and a slow formatter working from exact decimal digits serves as the reference for a
 * sweep over the float range.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/FloatChars.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NumberTextFloat, GeneralFormatWithSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Traced for 12345678: the seven digits are 1.234568 after rounding and the exponent is 7, so it
  // is written as 1.234568E+07. Trailing zeros are dropped, and the exponent has a sign and at
  // least two digits.
  const Case cases[] = {
      {1.5f, "1.5"},
      {-0.25f, "-0.25"},
      {0.0f, "0"},
      {-0.0f, "0"},  // a sign on zero is noise
      {100.0f, "100"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {-2.0f / 3.0f, "-0.6666667"},
      {123456.7f, "123456.7"},
      // Plain up to an exponent of 6, scientific from 7.
      {1234567.0f, "1234567"},
      {1000000.0f, "1000000"},
      {12345678.0f, "1.234568E+07"},
      {16777216.0f, "1.677722E+07"},
      {10000000.0f, "1E+07"},
      // Plain down to an exponent of -4, scientific from -5.
      {0.0001f, "0.0001"},  // the float is 9.99999975E-05: rounding lifts it to plain notation
      {0.00012345f, "0.00012345"},
      {0.00001f, "1E-05"},
      {0.000012345f, "1.2345E-05"},
      {-1e-10f, "-1E-10"},
      // Rounding can move the leading digit, and the notation follows the rounded value.
      {9999999.5f, "1E+07"},  // the float is 10000000 exactly
      {9999999.0f, "9999999"},
      {99999.99f, "99999.99"},
      {0.099999994f, "0.09999999"},
      {0.9999999f, "0.9999999"},
      {0.99999994f, "0.9999999"},  // the float just below 1 does not round up
      {1234566.5f, "1234567"},     // an exact tie rounds away from zero
      {-1234566.5f, "-1234567"},
      {1234567.4f, "1234567"},
      // Extremes of the float range.
      {FLT_MAX, "3.402823E+38"},
      {FLT_MIN, "1.175494E-38"},
      {FLT_TRUE_MIN, "1.401298E-45"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FloatText(c.value)) << "value " << c.value;
}

TEST(NumberTextFloat, RoundTripsWithinSevenDigits) {
  const float values[] = {1.0f,          -1.0f,          0.1f,        3.14159265f, -2.718281828f, 1e-5f,
                          1.2345678e-5f, 0.00098765432f, 123.456789f, 65535.9f,    8388607.5f,    1e7f,
                          3.3333333e12f, -7.654321e-20f, FLT_MAX,     FLT_MIN,     6.02214076e23f};
  for (float v : values) {
    const std::string text = FloatText(v);
    float back = 0.0f;
    ASSERT_TRUE(TryReadFloat(text, back)) << text;
    // Half a unit in the 7th significant digit, plus one float step for reading it back.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(double(v)))) - 6);
    const double ulp = std::nextafter(std::fabs(v), kInf) - std::fabs(v);
    EXPECT_LE(std::fabs(double(back) - double(v)), 0.5 * unit + ulp) << v << " -> " << text;
    // Writing the value read back must reproduce the text, so repeated saving and loading does not
    // drift.
    EXPECT_EQ(text, FloatText(back)) << "the text is stable";
  }
}

// FloatText by its definition: the exact decimal value (120 digits hold any float's) rounded half
// away from zero to 7 significant digits, then written plain or with an exponent.
std::string ExactFloatText(float v) {
  // Also catches -0.0f, which compares equal to zero, so no minus sign appears.
  if (v == 0.0f) return "0";
  char buffer[256];
  const auto end = ScientificToChars(buffer, buffer + sizeof(buffer), std::fabs(double(v)), 120).ptr;
  const std::string text(buffer, end);
  // The text has the form d.ddd...e+xx, so taking character 0 and then everything from index 2 up
  // to the 'e' leaves the digits without the point.
  std::string digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  // The digits are exact, so the eighth alone decides: 5 or more means at least half a unit, and
  // ties go away from zero. The sign plays no part because the digits come from the absolute
  // value.
  const bool up = digits[7] >= '5';
  digits.resize(7);
  // Carries the rounding leftwards through nines. The float nearest 0.0001 has digits 9999999|7
  // and exponent -5: all seven nines become zeros, a 1 goes in front, the last zero is dropped and
  // the exponent rises to -4.
  for (int i = 6; up && i >= 0; --i) {
    if (digits[size_t(i)] != '9') {
      ++digits[size_t(i)];
      break;
    }
    digits[size_t(i)] = '0';
    if (i == 0) digits.insert(digits.begin(), '1'), digits.pop_back(), ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = v < 0 ? "-" : "";
  // Tested after the carry, so a value rounded up to 0.0001 gets plain notation, as the rounded
  // exponent demands.
  if (exponent > -5 && exponent < 7) {
    for (int place = std::max(exponent, 0); place >= 0; --place) {
      // A place is a power of ten, and the digit for it sits at exponent - place. For 123.45 the
      // exponent is 2, so the units place takes index 2. Indexes outside the stored digits are
      // zeros: trailing ones as in 100, leading ones as in 0.0001.
      const int i = exponent - place;
      out += i >= 0 && i < int(digits.size()) ? digits[size_t(i)] : '0';
    }
    // With digits 12345 and exponent 2 this gives 5 - 1 - 2 = 2 decimals; with the single digit 1
    // and exponent -4 it gives 4. For 100 it would be negative, hence the floor at 0.
    const int decimals = std::max(0, int(digits.size()) - 1 - exponent);
    if (decimals > 0) out += '.';
    for (int place = -1; place >= -decimals; --place) {
      const int i = exponent - place;
      out += i >= 0 && i < int(digits.size()) ? digits[size_t(i)] : '0';
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += exponent < 0 ? "E-" : "E+";
  if (std::abs(exponent) < 10) out += '0';
  return out + std::to_string(std::abs(exponent));
}

TEST(NumberTextFloat, TiesAndNearTiesRoundAsTheExactValueSays) {
  struct Case {
    float value;
    const char* text;
  };
  // Floats near 1234566.5 are 0.125 apart, so the two neighbours are 1234566.375 and 1234566.625,
  // just either side of the tie.
  const Case cases[] = {
      {12345665.f, "1.234567E+07"},  // an exact tie: away from zero, not to the even digit
      {1234566.5f, "1234567"},
      {-1234566.5f, "-1234567"},
      {16777215.f, "1.677722E+07"},
      {std::nextafter(1234566.5f, 0.f), "1234566"},
      {std::nextafter(1234566.5f, 2e6f), "1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
  // Every 10007th positive float (and its negative) against the definition.
  for (uint32_t bits = 1; bits < 0x7F800000u; bits += 10007) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    ASSERT_EQ(FloatText(v), ExactFloatText(v)) << "bits " << bits;
    ASSERT_EQ(FloatText(-v), ExactFloatText(-v)) << "bits " << bits;
  }
}

TEST(NumberTextFixed, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Unlike FloatText, which rounds the exact binary value, this is expected to round the decimal
  // as it was written: 1.005 is stored slightly below that, yet gives 1.01. A carry may lengthen
  // the number, as 999.96 does, and the requested decimals are kept even when zero.
  const Case cases[] = {
      {16.6667, 1, "16.7"},
      {60.0, 0, "60"},
      {59.5, 0, "60"},
      {-59.5, 0, "-60"},
      {2.5, 0, "3"},
      {0.05, 1, "0.1"},
      {0.15, 1, "0.2"},  // 0.15 is just below 0.15 as a double; read-outs treat it as 0.15
      {1.005, 2, "1.01"},
      {0.04, 1, "0.0"},
      {-0.04, 1, "0.0"},  // a sign on zero is noise
      {-0.06, 1, "-0.1"},
      {-0.0, 2, "0.00"},
      {999.96, 1, "1000.0"},
      {0.4, 0, "0"},
      {0.5, 0, "1"},
      {12.0, 3, "12.000"},
      {0.000123, 4, "0.0001"},
      {0.00005, 4, "0.0001"},
      {123456789.0, 0, "123456789"},
      {1e20, 1, "100000000000000000000.0"},
      {3.25, -1, "3"},  // a negative count means none
      {std::nan(""), 1, "NaN"},
      {-HUGE_VAL, 1, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, FixedText(c.value, c.decimals)) << c.value << " with " << c.decimals;
  }
}

TEST(NumberTextSimple, IntAndBoolText) {
  EXPECT_EQ("0", IntText(0));
  EXPECT_EQ("-42", IntText(-42));
  EXPECT_EQ("2147483647", IntText(2147483647));
  // The lowest int has no positive counterpart, so writing it by negating first would overflow.
  EXPECT_EQ("-2147483648", IntText(std::numeric_limits<int>::min()));
  EXPECT_EQ("True", BoolText(true));
  EXPECT_EQ("False", BoolText(false));
}

TEST(NumberTextRead, Floats) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Too small and too large are treated differently: 1e-50 reads as zero and succeeds, while 1e39
  // fails. Commas may separate digits before the point but may not lead, and an exponent mark
  // needs digits after it. Words for NaN and infinity are refused although FloatText writes them.
  const Case cases[] = {
      {"1.5", true, 1.5f},
      {"  -0.25\t\n", true, -0.25f},
      {"+2", true, 2.0f},
      {"1,234.5", true, 1234.5f},
      {"-1,000,000", true, -1e6f},
      {".5", true, 0.5f},
      {"5.", true, 5.0f},
      {"1e3", true, 1000.0f},
      {"1.5E-3", true, 0.0015f},
      {"-2.5e+2", true, -250.0f},
      {"0001.2500", true, 1.25f},
      {"1E-05", true, 1e-5f},
      {"3.402823E+38", true, 3.402823e38f},
      {"1e-50", true, 0.0f},  // too small for a float: zero
      {"", false, 0},
      {"   ", false, 0},
      {"abc", false, 0},
      {"1.2.3", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {".", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"e5", false, 0},
      {",5", false, 0},
      {"1.5,0", false, 0},  // groups only before the point
      {"1 5", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"12px", false, 0},
      {"0x1A", false, 0},
      {"NaN", false, 0},
      {"Infinity", false, 0},
      {"-inf", false, 0},
      {"1e39", false, 0},
      {"-1e39", false, 0},
      {"1e999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value that no row expects, which proves that a failed read overwrites it with
    // zero.
    float value = 123.0f;
    EXPECT_EQ(c.ok, TryReadFloat(c.text, value)) << "[" << c.text << "]";
    EXPECT_FLOAT_EQ(c.value, value) << "[" << c.text << "]";
    EXPECT_FLOAT_EQ(c.value, ReadFloat(c.text)) << "[" << c.text << "]";
  }
}

TEST(NumberTextRead, ExponentsOfAnySizeAndTinyValues) {
  struct Case {
    std::string text;
    bool ok;
    float value;
  };
  // The exponents here exceed 64 bits, so they must saturate rather than wrap. Range is judged on
  // the whole number: a 1 with 100 zeros and e-100 is 1, and 0.25e-100 times 1e101 is 2.5, though
  // the parts alone lie outside the float range. A zero mantissa stays zero under a huge exponent.
  const Case cases[] = {
      {"1e9223372036854775807", false, 0},
      {"1e9223372036854775808", false, 0},
      {"1e" + std::string(60, '9'), false, 0},
      {"-1e2147483648", false, 0},
      {"3.5e38", false, 0},
      {"1e-9223372036854775808", true, 0},
      {"1e-" + std::string(60, '9'), true, 0},
      {"-1e-50", true, 0},
      {"1e-46", true, 0},
      {"0e99999999999999999999", true, 0},
      {"1e-45", true, 1.401298e-45f},
      {"1" + std::string(100, '0') + "e-100", true, 1},
      {"0." + std::string(100, '0') + "25e101", true, 2.5f},
      {"123,456,789e-9", true, 0.123456789f},
  };
  for (const Case& c : cases) {
    float value = 123.0f;
    EXPECT_EQ(c.ok, TryReadFloat(c.text, value)) << "[" << c.text << "]";
    EXPECT_FLOAT_EQ(c.value, value) << "[" << c.text << "]";
  }
}

TEST(NumberTextRead, DoublesAndWholeNumbersInRange) {
  float f = 1;
  EXPECT_TRUE(TryFloatFromDouble(3.4e38, f));
  EXPECT_FLOAT_EQ(f, 3.4e38f);
  // Underflow to zero counts as success, in line with reading 1e-50 from text.
  EXPECT_TRUE(TryFloatFromDouble(1e-300, f));
  EXPECT_EQ(f, 0.0f);
  for (double bad : {1e39, -1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(TryFloatFromDouble(bad, f)) << bad;
    EXPECT_EQ(f, 0.0f);
  }
  int i = 1;
  EXPECT_TRUE(TryIntFromDouble(-2147483648.0, i));
  EXPECT_EQ(i, std::numeric_limits<int>::min());
  // 2147483648 is one past the largest int, and 0.5 is in range but not whole; both must be
  // refused, not cut down to fit.
  for (double bad : {2147483648.0, 1e30, 0.5, std::nan("")}) EXPECT_FALSE(TryIntFromDouble(bad, i)) << bad;
  EXPECT_FALSE(TryIntFromLong(99999999999LL, i));
  EXPECT_TRUE(TryIntFromLong(-7, i));
  EXPECT_EQ(i, -7);
}

TEST(NumberTextRead, Ints) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Stricter than the float reader: commas and a decimal point are refused, even in 1.0. Outer
  // spaces and one leading sign are accepted, but no space between sign and digits.
  const Case cases[] = {
      {"42", true, 42},
      {" -17 ", true, -17},
      {"+8", true, 8},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+-3", false, 0},
      {"- 3", false, 0},
      {"1.0", false, 0},
      {"1,000", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int value = 123;
    EXPECT_EQ(c.ok, TryReadInt(c.text, value)) << "[" << c.text << "]";
    EXPECT_EQ(c.value, value) << "[" << c.text << "]";
    EXPECT_EQ(c.value, ReadInt(c.text)) << "[" << c.text << "]";
  }
}

TEST(NumberTextRead, Bools) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  const Case cases[] = {
      {"True", true, true},   {"false", true, false},  {"  TRUE\n", true, true},
      {"fAlSe", true, false}, {"", false, false},      {"1", false, false},
      {"yes", false, false},  {"True!", false, false}, {"Tru", false, false},
  };
  for (const Case& c : cases) {
    // Starts as true so that a failed read visibly stores false.
    bool value = true;
    EXPECT_EQ(c.ok, TryReadBool(c.text, value)) << "[" << c.text << "]";
    EXPECT_EQ(c.value, value) << "[" << c.text << "]";
    EXPECT_EQ(c.value, ReadBool(c.text)) << "[" << c.text << "]";
  }
  for (bool b : {true, false}) EXPECT_EQ(b, ReadBool(BoolText(b)));
}

}  // namespace
}  // namespace engine
