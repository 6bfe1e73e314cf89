// Web links: only http(s) addresses reach the opener, exactly as given, and its answer is the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/host/Host.h"

using namespace engine;

namespace {

// Replaces the host's address opener with one that records each url and reports success, then
// checks what Host::OpenAddress passes on and returns. The lambda captures the fixture, so it may
// be called only while the fixture lives.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineContext::Current().Reset();
    Host::SetAddressOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { EngineContext::Current().Reset(); }
  std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheOpenerUnchanged) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/privacy?lang=en#top", true},
      {"http://example.com/a b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {" https://example.com/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Emptied per case, or urls from earlier rows would still be in the comparison.
    opened.clear();
    EXPECT_EQ(Host::OpenAddress(c.url), c.opens) << c.url;
    // Comparing whole lists demands exactly one call for an accepted address and none for a
    // refused one.
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
  }
}

TEST_F(OpenUrlTest, TheOpenersAnswerIsTheResult) {
  Host::SetAddressOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Host::OpenAddress("https://example.com/")) << "an opener that fails is reported";
}

}  // namespace
