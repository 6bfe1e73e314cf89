// Pictures that content names by file: read once from the content folder, shared by every raw
// image that shows them, refused outside the folder, and reported once when missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/render/ContentPictures.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/RawImage.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class ContentPicturesTest : public testing_support::SceneFixture {
 protected:
  // Points the content path at a fresh folder for each test. The previous path is kept because the
  // setting outlives the test, and the log is cleared so that earlier errors are not counted.
  void SetUp() override {
    SceneFixture::SetUp();
    previous_ = Application::contentPath();
    dir_ = testing_support::FreshTempDir("content_pictures");
    Application::SetContentPath(dir_.string());
    Log::ClearRecent();
  }
  void TearDown() override {
    Application::SetContentPath(previous_);
    SceneFixture::TearDown();
  }
  std::filesystem::path dir_;
  std::string previous_;
};

TEST_F(ContentPicturesTest, APictureFileIsReadOnceAndSharedByEveryImageShowingIt) {
  // Two rows of two pixels, four bytes each: red and half-transparent green, then blue and a fully
  // transparent pixel. The last keeps the colour 9, 9, 9, so a reader that drops or scales colour
  // by alpha would fail the comparison.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 9, 9, 0};
  ASSERT_TRUE(WritePng((dir_ / "pictures" / "tile.png").string(), 2, 2, rgba));

  auto* first = Make("First")->AddComponent<RawImage>();
  auto* second = Make("Second")->AddComponent<RawImage>();
  first->textureName = second->textureName = "pictures/tile.png";
  const TextureId id = first->texture();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(second->texture(), id) << "one texture for the file";
  EXPECT_EQ(TextureStore::Size(id), glm::ivec2(2, 2));
  EXPECT_EQ(TextureStore::Find(id)->pixels, rgba) << "rows top first, alpha kept";
}

TEST_F(ContentPicturesTest, MissingOrOutsidePicturesShowNothingAndAreReportedOnce) {
  ASSERT_TRUE(WritePng((dir_.parent_path() / "outside.png").string(), 1, 1, {1, 2, 3, 255}));
  const std::string outside = "../" + dir_.parent_path().filename().string() + "/outside.png";
  for (const std::string& name : {std::string("pictures/none.png"), outside, (dir_ / "x.png").string()}) {
    SCOPED_TRACE(name);
    // Clearing for each name makes the count below belong to that name alone.
    Log::ClearRecent();
    EXPECT_EQ(ContentPictures::Find(name), 0u);
    // The second request must give the same answer without a second error line, so a failure has
    // to be remembered.
    EXPECT_EQ(ContentPictures::Find(name), 0u);
    const auto lines = Log::Recent();
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with the error tag.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("[error]", 0) == 0; }), 1);
  }
  EXPECT_EQ(ContentPictures::PathOf("../x.png"), "");
  // This goes down one folder and up two, ending one level above the content folder, so looking
  // only at the start of the name would not be enough.
  EXPECT_EQ(ContentPictures::PathOf("a/../../x.png"), "");
  EXPECT_FALSE(ContentPictures::IsPictureName("grid"));
}

}  // namespace
