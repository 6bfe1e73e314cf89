// Picture files of the content: read once per run with their pixels as drawn, shown by a raw image
// that names them, and refused with one log line when missing, damaged or outside the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Pictures.h"
#include "engine/ui/RawImage.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Gives each test a fresh, empty content folder and a cleared log, so that pictures and error
// lines counted in a test are its own.
class PicturesTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    content = testing_support::FreshTempDir("pictures");
    Host::SetContentFolder(content.string());
    Log::ClearRecent();
  }
  /// A 3 × 2 picture: a red first row, a translucent blue second row.
  void WriteSample(const std::string& name) {
    // Four bytes a pixel, row after row from the top: 2 rows × 3 pixels × 4 = 24 bytes.
    std::vector<uint8_t> px;
    for (int i = 0; i < 3; ++i) px.insert(px.end(), {255, 0, 0, 255});
    for (int i = 0; i < 3; ++i) px.insert(px.end(), {0, 0, 255, 128});
    ASSERT_TRUE(WritePng((content / name).string(), 3, 2, px));
  }
  static int ErrorsMentioning(const std::string& text) {
    const auto lines = Log::Recent();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test:
      // lines of other levels do not count even if they contain the text.
      return l.rfind("[error]", 0) == 0 && l.find(text) != std::string::npos;
    }));
  }
  std::filesystem::path content;
};

TEST_F(PicturesTest, APictureIsReadOnceWithItsPixelsAndARawImageShowsIt) {
  WriteSample("pictures/Sample.png");
  const TextureId id = Pictures::Load("pictures/Sample.png");
  ASSERT_NE(id, 0u);
  EXPECT_EQ(TextureStore::Size(id), glm::ivec2(3, 2));
  const TextureData* data = TextureStore::Find(id);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(data->pixels.begin(), data->pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}))
      << "rows top first";
  // The second row starts at byte 3 × 4 = 12. Blue is still 255 beside an alpha of 128, so colour
  // is not multiplied by alpha on loading.
  EXPECT_EQ(std::vector<uint8_t>(data->pixels.begin() + 12, data->pixels.begin() + 16),
            (std::vector<uint8_t>{0, 0, 255, 128}));
  EXPECT_EQ(Pictures::Load("pictures/Sample.png"), id) << "read once per run";

  auto* image = Make("Picture")->Add<RawImage>();
  image->textureName = "pictures/Sample.png";
  // The component finds the texture by its name alone and shares the one already loaded.
  EXPECT_EQ(image->texture(), id);
}

TEST_F(PicturesTest, BadNamesAndFilesGiveNoTextureAndOneLogLineEach) {
  std::filesystem::create_directories(content / "pictures");
  std::ofstream(content / "pictures" / "Text.png") << "not a picture";
  // A valid picture really exists beside the content folder, so the refusals below come from the
  // path check and not from a missing file.
  WriteSample("../outside.png");
  struct Case {
    const char* name;
    const char* logged;
  };
  // The fourth name starts inside the folder and climbs out again to the same outside file, so
  // checking only the beginning of a name would let it through.
  const Case cases[] = {
      {"pictures/Missing.png", "cannot read"},
      {"pictures/Text.png", "no PNG"},
      {"../outside.png", "not a path inside the content folder"},
      {"pictures/../../outside.png", "not a path inside the content folder"},
      {"/etc/outside.png", "not a path inside the content folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pictures::Load(c.name), 0u) << c.name;
    // The second request must fail as well, but without logging again.
    EXPECT_EQ(Pictures::Load(c.name), 0u) << c.name;
    EXPECT_EQ(ErrorsMentioning(c.logged), 1) << c.name << ": one line however often it is asked for";
    // Several rows expect the same text, so lines left from one row would spoil the count of the
    // next.
    Log::ClearRecent();
  }
  // A bare name without a path or extension is not taken for a picture file; only the name is
  // judged, as no such file is written here.
  EXPECT_FALSE(Pictures::IsPictureName("grid"));
  EXPECT_TRUE(Pictures::IsPictureName("pictures/Sunvale.png"));
}

}  // namespace
