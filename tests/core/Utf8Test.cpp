// Text bound for JSON is made valid UTF-8, so a stray byte in a log line (a file name, say)
// cannot stop every later dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The three UTF-8 bytes of U+FFFD, the replacement character.
const std::string kReplacement = "\xEF\xBF\xBD";

// Decodes each row from index 0, and an accepted row is encoded again and must give back the same
// bytes, so the two directions are checked against each other.
TEST(Utf8Test, TheDecoderReadsEachWellFormedSequenceAndRefusesTheRest) {
  struct Case {
    std::string bytes;
    char32_t code_point;  // 0 with `ok` false: refused
    bool ok;
  };
  const Case cases[] = {
      {"A", U'A', true},
      {"\xC3\xA9", U'\u00E9', true},
      {"\xE2\x82\xAC", U'\u20AC', true},
      {"\xF0\x9F\x99\x82", U'\U0001F642', true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', true},
      {"\x80", 0, false},              // a continuation byte alone
      {"\xC3", 0, false},              // cut short
      {"\xE2\x41\x41", 0, false},      // a broken continuation
      {"\xC0\x80", 0, false},          // overlong
      {"\xE0\x80\xAF", 0, false},      // overlong
      {"\xED\xA0\x80", 0, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0, false},  // past U+10FFFF
      {"\xFF", 0, false},
  };
  for (const Case& c : cases) {
    size_t i = 0;
    char32_t read = 0;
    EXPECT_EQ(NextCodePoint(c.bytes, i, read), c.ok) << c.bytes;
    // Success moves the index past the whole sequence. Refusal leaves it where it was, so the
    // caller decides how far to skip.
    EXPECT_EQ(i, c.ok ? c.bytes.size() : 0u) << c.bytes;
    if (!c.ok) continue;
    EXPECT_EQ(read, c.code_point) << c.bytes;
    std::string written;
    AppendUtf8(written, read);
    EXPECT_EQ(written, c.bytes) << "the encoder writes what the decoder read";
  }
  // A surrogate is not a character of its own, so the encoder writes the replacement instead of
  // three ill-formed bytes.
  std::string surrogate;
  AppendUtf8(surrogate, 0xD800);
  EXPECT_EQ(surrogate, kReplacement);
}

TEST(Utf8Test, BadBytesAreReplacedAndGoodTextKept) {
  struct Case {
    std::string text;
    std::string valid;
  };
  // One replacement stands for each refused byte, not for each broken sequence: ED A0 80 becomes
  // three. The split literal keeps the "b" out of the hex escape, and the explicit length keeps
  // the text after the nul.
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"},
      {"a\xFF" "b", "a" + kReplacement + "b"},
      {"\xC3", kReplacement},                                     // cut short
      {"\xC0\xAF", kReplacement + kReplacement},                  // overlong
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
      {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // past U+10FFFF
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
    // Text counts as valid exactly when cleaning it changes nothing.
    EXPECT_EQ(IsValidUtf8(c.text), c.text == c.valid) << c.text;
  }
}

class DumpTextTest : public testing_support::SceneFixture {};

TEST_F(DumpTextTest, ALogLineWithBadBytesLeavesLaterDumpsReadable) {
  Log::SetQuiet(true);
  Log::Error("cannot read the script /tmp/\xFF\xFE.jsonl");
  Log::SetQuiet(false);
  // The name ends in a lead byte with nothing after it, which becomes one replacement.
  Make("Name \xC3");  // a name set by code, not from content
  const auto path = testing_support::FreshTempDir("dump_text") / "dump.json";
  // The second run dumps the same log again, so the bad line must not spoil a later dump either.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(StateDump::WriteFile(path.string()));
    // With exceptions off, a parse error gives a discarded value, which the next line can assert
    // on.
    const nlohmann::json d = nlohmann::json::parse(std::ifstream(path), nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    bool found = false;
    for (const auto& line : d["log"]) found = found || line.get<std::string>().find("/tmp/" + kReplacement) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(d["objects"][0]["name"], "Name " + kReplacement);
  }
  std::filesystem::remove(path);
}

}  // namespace
