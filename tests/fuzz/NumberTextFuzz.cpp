// The number text readers and writers: nothing crashes, and what reads back agrees with what
// was written (floats within seven significant digits, ints and bools exactly).
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace engine;

// A float written and read again is within the seven digits' rounding of the original (plus half
// a float step). The text itself need not repeat: near 1e28, "1E+28" reads as the float below,
// which writes as "9.999999E+27".
void CheckFloatRoundTrip(float v) {
  const std::string text = FloatText(v);
  float back = 1.0f;
  const bool read = TryReadFloat(text, back);
  if (!std::isfinite(v)) {
    FUZZ_CHECK(!read && back == 0.0f);
    return;
  }
  FUZZ_CHECK(read);
  FUZZ_CHECK(std::fabs(static_cast<double>(back) - v) <= 6e-7 * std::fabs(v) + 1e-45);
  FUZZ_CHECK(std::signbit(back) == std::signbit(v) || back == 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  float f = 1.0f;
  if (TryReadFloat(text, f)) {
    FUZZ_CHECK(std::isfinite(f));
    CheckFloatRoundTrip(f);
  } else {
    FUZZ_CHECK(f == 0.0f);
  }
  FUZZ_CHECK(ReadFloat(text) == f);

  int i = 1;
  if (TryReadInt(text, i)) {
    int back = 0;
    FUZZ_CHECK(TryReadInt(IntText(i), back) && back == i);
    float as_float = 0.0f;
    FUZZ_CHECK(TryReadFloat(text, as_float));  // every int text is a float text too
  } else {
    FUZZ_CHECK(i == 0);
  }

  bool b = true;
  if (TryReadBool(text, b)) {
    bool back = !b;
    FUZZ_CHECK(TryReadBool(BoolText(b), back) && back == b);
  } else {
    FUZZ_CHECK(!b);
  }

  // The same bytes as raw values: any float bit pattern, any double with any number of decimals.
  if (size >= sizeof(float)) {
    float bits = 0.0f;
    std::memcpy(&bits, data, sizeof bits);
    CheckFloatRoundTrip(bits);
  }
  if (size >= sizeof(double) + 1) {
    double d = 0.0;
    std::memcpy(&d, data, sizeof d);
    const std::string fixed = FixedText(d, static_cast<int>(data[sizeof d]) - 10);
    FUZZ_CHECK(!fixed.empty());
    float read_back = 0.0f;
    if (std::isfinite(d) && std::fabs(d) < 1e38) FUZZ_CHECK(TryReadFloat(fixed, read_back));
  }
  return 0;
}
