#include <atomic>

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "support/RunMainUntil.h"

namespace {

class FileHelpersTest : public ShellTest {
 protected:
  // Loads the picture and answers what the callback got (bounded wait).
  std::shared_ptr<plat::AnimatedImage> loadPicture(const std::shared_ptr<IMSPictureFile>& file,
                                                   plat::Size size) {
    std::atomic<bool> done = false;
    std::shared_ptr<plat::AnimatedImage> answer;
    getImage(
        file,
        [&](std::shared_ptr<plat::AnimatedImage> image) {
          answer = std::move(image);
          done = true;
        },
        size);
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return done.load(); }));
    return answer;
  }
  std::string writeFile(const std::string& name, const plat::Data& bytes) {
    const std::string path = sandbox.path(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A two-frame 2 × 1 GIF: frame one red, frame two blue (10 ms each).
  static plat::Data twoFrameGif() {
    return {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0xF0, 0, 0,
            // global colour table: red, blue
            0xFF, 0, 0, 0, 0, 0xFF,
            // frame one
            0x21, 0xF9, 4, 0, 1, 0, 0xFF, 0,  // graphic control: delay 1, no transparency
            0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x04, 0x0A, 0,
            // frame two
            0x21, 0xF9, 4, 0, 1, 0, 0xFF, 0, 0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x4C, 0x0A, 0, 0x3B};
  }
};

TEST_F(FileHelpersTest, SizeTextsRoundToOneDecimalAndMoveUpAUnit) {
  const std::pair<double, const char*> cases[] = {
      {0, "0B"},       {-5, "0B"},         {512, "512.0B"},         {1023, "1023.0B"},
      {1536, "1.5KB"}, {1048570, "1.0MB"}, {5 * 1048576.0, "5.0MB"}};
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(fileSizeString(bytes), text) << bytes;
}

TEST_F(FileHelpersTest, IconsFollowTheTableAndTheSkin) {
  const std::pair<std::optional<std::string>, const char*> cases[] = {
      {"TXT", "filetypeimage_txt.png"},  {"pptx", "filetypeimage_ppt.png"},
      {"doc", "filetypeimage_doc.png"},  {"JPG", "filetypeimage_pic.png"},
      {"xlsx", "filetypeimage_xls.png"}, {"wav", "filetypeimage_mp3.png"},
      {"pdf", "filetypeimage_file.png"}, {std::nullopt, "filetypeimage_file.png"}};
  for (const auto& [ext, name] : cases)
    EXPECT_EQ(IMFileTypeIconHelper::normalFileTypeIconNameForExt(ext), name) << name;
  EXPECT_EQ(IMFileTypeIconHelper::largeFileTypeIconNameForExt("plist"), "filetypelargeimage_txt.png");

  addSkinImage("filetypeimage_pdf.png");
  EXPECT_EQ(IMFileTypeIconHelper::normalFileTypeIconNameForExt("PDF"), "filetypeimage_pdf.png");
  EXPECT_FALSE(IMFileTypeIconHelper::getNormalFileTypeIconForExt("pdf").isEmpty());
  EXPECT_EQ(IMFileTypeIconHelper::largeFileTypeIconNameForExt("pdf"), "filetypelargeimage_file.png");
}

TEST_F(FileHelpersTest, PictureExtensionsAndThumbnailAddresses) {
  EXPECT_TRUE(IMFileTypeIconHelper::isPictureTypeForExt("jpeg"));
  EXPECT_FALSE(IMFileTypeIconHelper::isPictureTypeForExt("JPG"));
  EXPECT_FALSE(IMFileTypeIconHelper::isPictureTypeForExt("pdf"));

  CSServerURLs urls;
  urls.CSServerReleaseURLKey = urls.CSServerDownReleaseURLKey = "http://127.0.0.1:9/";
  CSEnvironment::setConfiguredURLs(urls);
  CSEnvironment::setServiceEnvironment(2);
  const auto whole = CSDentry::getDownURLWithSession("s", "d1", "", 0);
  const auto small = CSDentry::getDownURLWithSession("s", "d1", "", 160);
  ASSERT_TRUE(whole && small);
  EXPECT_EQ(IMFileTypeIconHelper::getPictureTypeUrlWithSession("s", "d1", "gif", 51201),
            *whole + "&size=160&ext=jpg");
  EXPECT_EQ(IMFileTypeIconHelper::getPictureTypeUrlWithSession("s", "d1", "gif", 51200), small);
  EXPECT_EQ(IMFileTypeIconHelper::getPictureTypeUrlWithSession("s", "d1", "png", 900000), small);
  EXPECT_EQ(IMFileTypeIconHelper::getPictureTypeUrlWithSession("s", "d1", "GIF", 10), std::nullopt);
  CSEnvironment::resetForTesting();
}

TEST_F(FileHelpersTest, PicturesLoadDecodedAndCachedOnlyOnSuccess) {
  addSkinImage("gif_default.png", 3);
  addSkinImage("pic_start.png", 5);
  // A missing file answers the placeholder of its kind, and nothing is cached.
  auto missing = std::make_shared<IMSPictureFile>();
  missing->mimeType = "gif";
  missing->localPath = sandbox.path("nope.gif");
  EXPECT_EQ(loadPicture(missing, {40, 40})->image().width(), 3);
  auto broken = std::make_shared<IMSPictureFile>();
  broken->mimeType = "png";
  broken->localPath = writeFile("broken.png", {1, 2, 3});
  EXPECT_EQ(loadPicture(broken, {40, 40})->image().width(), 5);
  EXPECT_EQ(plat::ImageMemoryCache::shared().count(), 0u);

  // A small GIF keeps its frames; the cache answers the same picture again, even after the file went.
  auto gif = std::make_shared<IMSPictureFile>();
  gif->mimeType = "gif";
  gif->size = 100;
  gif->localPath = writeFile("small.gif", twoFrameGif());
  const auto animated = loadPicture(gif, {40, 40});
  ASSERT_EQ(animated->frames.size(), 2u);
  EXPECT_EQ(animated->frames[0].pixelAt(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(animated->frames[1].pixelAt(1, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // A frame under 20 ms stays the default 0.1 s, as browsers show it.
  EXPECT_DOUBLE_EQ(animated->delays[0], plat::AnimatedImage::kDefaultDelay);
  EXPECT_EQ(loadPicture(gif, {40, 40}), animated);

  // From 51200 bytes on a GIF is drawn as a still picture of the asked size.
  auto large = std::make_shared<IMSPictureFile>();
  large->mimeType = "gif";
  large->size = sizeWithGifThumbnail;
  large->localPath = writeFile("large.gif", twoFrameGif());
  const auto still = loadPicture(large, {40, 30});
  EXPECT_EQ(still->frames.size(), 1u);
  EXPECT_EQ(still->image().width(), 40);
  EXPECT_EQ(still->image().height(), 30);
  // Width 0 keeps the decoded picture.
  EXPECT_EQ(loadPicture(large, {0, 0})->frames.size(), 2u);
}

// The chat's decoded pictures are held by their decoded bytes, every size asked and every frame
// counted: past the bound the least recently shown go, and one larger than the bound is not kept.
TEST_F(FileHelpersTest, ThePictureCacheIsBoundedByItsDecodedBytes) {
  auto& cache = plat::ImageMemoryCache::shared();
  auto still = std::make_shared<IMSPictureFile>();
  still->mimeType = "gif";
  still->size = sizeWithGifThumbnail;
  still->localPath = writeFile("still.gif", twoFrameGif());
  const auto at40 = loadPicture(still, {40, 40});
  const std::uint64_t one = plat::ImageMemoryCache::costOf(*at40);
  ASSERT_GT(one, 0u);
  cache.setCapacity(2 * one);

  EXPECT_NE(loadPicture(still, {41, 39}), at40);  // another size is another picture
  EXPECT_EQ(loadPicture(still, {40, 40}), at40);  // shown again: now the most recent
  loadPicture(still, {39, 41});
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_LE(cache.totalCost(), cache.capacity());
  EXPECT_EQ(loadPicture(still, {40, 40}), at40);
  // The frames of an animated picture count each.
  auto gif = std::make_shared<IMSPictureFile>();
  gif->mimeType = "gif";
  gif->size = 100;
  gif->localPath = writeFile("frames.gif", twoFrameGif());
  const auto animated = loadPicture(gif, {40, 40});
  ASSERT_EQ(animated->frames.size(), 2u);
  EXPECT_EQ(plat::ImageMemoryCache::costOf(*animated),
            2 * static_cast<std::uint64_t>(animated->frames[0].pixelWidth() *
                                           animated->frames[0].pixelHeight() * 4));
  EXPECT_LE(cache.totalCost(), cache.capacity());

  // Larger than the whole bound: answered, not kept.
  const auto before = cache.count();
  const auto huge = loadPicture(still, {400, 400});
  EXPECT_EQ(huge->image().width(), 400);
  EXPECT_EQ(cache.count(), before);
  EXPECT_NE(loadPicture(still, {400, 400}), huge);
}

}  // namespace
