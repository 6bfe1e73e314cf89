// A preferences file from the fuzzer: reading it never fails hard, and values set afterwards
// (keys and text as raw bytes from the input) read back the same, before and after a restart.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/host/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::Preferences;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEngine("prefs");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(Preferences::FilePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  Preferences::Reload();
  for (const char* key : {"Level", "Sensitivity", "Volume", ""}) {
    Preferences::GetString(key, "fallback");
    Preferences::GetInt(key, 7);
    const float f = Preferences::GetFloat(key, 0.5f);
    FUZZ_CHECK(std::isfinite(f));
    Preferences::Has(key);
  }

  // Keys and a value cut from the input itself, so they hold whatever bytes it has.
  const size_t third = size / 3;
  const std::string key = bytes.substr(0, third);
  const std::string value = bytes.substr(third, third);
  const std::string number_key = key + "#";
  const int whole = static_cast<int>(size * 2654435761u);
  const float fraction = static_cast<float>(size) / 7.0f;
  Preferences::SetString(key, value);
  Preferences::SetInt(number_key, whole);
  Preferences::SetFloat(number_key + "f", fraction);
  for (int restart = 0; restart < 2; ++restart) {
    FUZZ_CHECK(Preferences::GetString(key) == engine::ValidUtf8(value));
    FUZZ_CHECK(Preferences::GetInt(number_key) == whole);
    FUZZ_CHECK(Preferences::GetFloat(number_key + "f") == fraction);
    Preferences::Reload();
  }
  Preferences::Clear();
  Preferences::Reload();
  return 0;
}
