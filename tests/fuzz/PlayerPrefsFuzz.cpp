// A preferences file from the fuzzer: reading it never fails hard, and values set afterwards
// (keys and text as raw bytes from the input) read back the same, before and after a restart.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/host/PlayerPrefs.h"
#include "engine/core/Utf8.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEngine("prefs");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  PlayerPrefs::Reload();
  for (const char* key : {"Level", "Sensitivity", "Volume", ""}) {
    PlayerPrefs::GetString(key, "fallback");
    PlayerPrefs::GetInt(key, 7);
    const float f = PlayerPrefs::GetFloat(key, 0.5f);
    FUZZ_CHECK(std::isfinite(f));
    PlayerPrefs::HasKey(key);
  }

  // Keys and a value cut from the input itself, so they hold whatever bytes it has.
  const size_t third = size / 3;
  const std::string key = bytes.substr(0, third);
  const std::string value = bytes.substr(third, third);
  const std::string number_key = key + "#";
  const int whole = static_cast<int>(size * 2654435761u);
  const float fraction = static_cast<float>(size) / 7.0f;
  PlayerPrefs::SetString(key, value);
  PlayerPrefs::SetInt(number_key, whole);
  PlayerPrefs::SetFloat(number_key + "f", fraction);
  for (int restart = 0; restart < 2; ++restart) {
    FUZZ_CHECK(PlayerPrefs::GetString(key) == engine::ValidUtf8(value));
    FUZZ_CHECK(PlayerPrefs::GetInt(number_key) == whole);
    FUZZ_CHECK(PlayerPrefs::GetFloat(number_key + "f") == fraction);
    PlayerPrefs::Reload();
  }
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reload();
  return 0;
}
