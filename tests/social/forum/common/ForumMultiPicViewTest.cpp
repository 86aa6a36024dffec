// The picture grid as the post cells use it: sizes before drawing, the thumbnails it lays out,
// their marks and taps, and remote pictures from the disk cache, a download or a failure.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ForumScreenFixture.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"
#include "social/forum/common/ForumMultiPicView.h"
#include "social/forum/common/ForumPrivateClass.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

// Tests the picture grid in two parts: the size tests call static functions and need no window,
// while the ForumMultiPicViewTest ones draw a grid on a shown page and let it load from a loopback
// server. Pictures are made in memory, down to a hand-built PNG. Loading ends some time after the
// draw, so a test draws, runs the main loop until a view's image no longer has the placeholder's
// name, and then compares names, sizes or pixels. A draw replaces the thumbnails, so views have to
// be fetched again from getPicViewArray after it.
plat::Image solid(int width, int height) {
  // Four bytes a pixel, all alike, so two pictures of one size are equal and samePixels can
  // compare against a newly made one. The cast comes first so that the whole product is computed
  // as size_t.
  return plat::Image::fromPixels(width, height,
                                 plat::Data(static_cast<std::size_t>(width) * height * 4, 0x80));
}

std::string pngOf(const plat::Image& image) {
  const auto bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// The checksum that closes a PNG chunk, computed bit by bit from the low end. The register starts
// with all bits set and is inverted at the end, as PNG demands; with a wrong sum a decoder could
// reject the chunk for that reason and not for its size.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // Subtracting the lowest bit from zero gives all ones or all zeros, so the polynomial is
    // applied exactly when that bit is set, without a branch.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores numbers with the highest byte first: 9000 is 0x2328 and becomes 00 00 23 28.
std::string bigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers type and data. For the IHDR chunk
// below the length is 4 + 4 + 5 = 13.
std::string chunk(const std::string& type, const std::string& data) {
  return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A PNG whose header announces width × height RGBA pixels, with a few bytes of picture data only.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // The explicit length 5 keeps the zero bytes; without it the string would end at the first of
  // them.
  const std::string ihdr = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string(16, '\0')) +
         chunk("IEND", "");
}

MultiPicture remote(double width, double height, std::string small = "", std::string ext = "jpg",
                    std::int64_t type = 0) {
  MultiPicture picture;
  picture.image_width = width;
  picture.image_height = height;
  picture.image_small = std::move(small);
  // An empty small address must give an empty big one; appending regardless would leave
  // "?size=960", which no longer counts as empty.
  picture.image_big = picture.image_small.empty() ? "" : picture.image_small + "?size=960";
  picture.image_ext = std::move(ext);
  picture.image_type = type;
  return picture;
}

// The pictures are all alike, so only their number can decide the layout.
ForumMultiPicView::ImageList remotes(std::size_t n) {
  ForumMultiPicView::ImageList list;
  for (std::size_t i = 0; i < n; ++i)
    list.push_back(remote(100, 100));
  return list;
}

class RecordingGridDelegate : public MultiPicViewDelegate {
 public:
  void multiPicView(ForumMultiPicView&, long index) override { taps.push_back(index); }
  std::vector<long> taps;
};

struct SizeCase {
  float width, height;
  // Picks the function under test: true for the single big picture with a width limit of 280,
  // false for the thumbnail.
  bool singleBig;
  plat::Size shown;
};

TEST(ForumMultiPicViewSize, OnePictureIsSizedByItsProportions) {
  // A thumbnail's longer side is brought down to 120: 200 by 150 becomes 120 by 90, and 100 by 80
  // already fits. Scaling alone would make 1000 by 200 only 24 high and 300 by 1200 only 30 wide,
  // and both get 35 instead; yet 240 by 60 keeps its 30, so not every thin picture is widened. A
  // big picture with a zero side has no proportions and becomes a 280 square.
  const std::vector<SizeCase> cases = {
      {100, 80, false, {100, 80}},   {200, 150, false, {120, 90}}, {1000, 200, false, {120, 35}},
      {300, 1200, false, {35, 120}}, {400, 300, false, {120, 90}}, {240, 60, false, {120, 30}},
      {200, 150, true, {200, 150}},  {0, 300, true, {280, 280}},   {300, 0, true, {280, 280}},
  };
  for (const auto& c : cases) {
    const auto size = c.singleBig ? ForumMultiPicView::filtSingleBigImageSizeWithWidth(c.width, c.height, 280)
                                  : ForumMultiPicView::filtImageSizeWithWidth(c.width, c.height);
    // The message names the case, since all cases fail on the same lines.
    EXPECT_NEAR(size.width, c.shown.width, 1e-4)
        << c.width << " x " << c.height << (c.singleBig ? " big" : "");
    EXPECT_NEAR(size.height, c.shown.height, 1e-4)
        << c.width << " x " << c.height << (c.singleBig ? " big" : "");
  }
  // The width is cut to 280 and the height follows: 400 × 280 / 600 = 186.67.
  const auto big = ForumMultiPicView::filtSingleBigImageSizeWithWidth(600, 400, 280);
  EXPECT_EQ(big.width, 280);
  EXPECT_NEAR(big.height, 186.67, 0.01);
}

TEST(ForumMultiPicViewSize, SeveralPicturesTakeRowsOfTwoOrThree) {
  // Four pictures form a square of two by two; five fill a row of three and start a second.
  EXPECT_EQ(ForumMultiPicView::columnNumWithWeiboImages(remotes(4)), 2);
  EXPECT_EQ(ForumMultiPicView::columnNumWithWeiboImages(remotes(5)), 3);
  const auto height = [](std::size_t n) {
    return ForumMultiPicView::calMultiPicViewHeightWithImageList(remotes(n), false, false, 280);
  };
  EXPECT_EQ(height(0), 0);
  // Tiles are 60 high with 3 between rows: two rows take 2 × 60 + 3 = 123, three take 3 × 60 + 2 ×
  // 3 = 186. Four and five pictures both need two rows, hence the same height.
  EXPECT_EQ(height(4), 123);
  EXPECT_EQ(height(5), 123);
  EXPECT_EQ(height(9), 186);
  // A single picture is not put in a 60 tile but keeps its thumbnail size, 120 by 90 here.
  EXPECT_EQ(ForumMultiPicView::calMultiPicViewHeightWithImageList({remote(200, 150)}, false, false, 280), 90);
  // The two flags say that the list holds images instead of remote descriptions, and that a single
  // picture is shown big.
  EXPECT_EQ(ForumMultiPicView::calMultiPicViewHeightWithImageList({solid(600, 400)}, true, true, 280),
            280.0 / 600 * 400);
  // The last two arguments replace the tile side and the gap: 2 × 80 + 10 = 170.
  EXPECT_EQ(ForumMultiPicView::calMultiPicViewHeightWithImageList(remotes(4), false, false, 280, 80, 10),
            170);
}

TEST(ForumMultiPicViewSize, CutImageBringsTheLongerSideDownTo780) {
  // 1560 is halved to 780, so 400 becomes 200.
  const auto cut = ForumMultiPicView::cutImage(solid(1560, 400));
  EXPECT_NEAR(cut.width(), 780, 1e-6);
  EXPECT_NEAR(cut.height(), 200, 1e-6);
  // 780 is the limit itself and still passes unchanged, down to the pixels.
  const auto kept = solid(500, 780);
  EXPECT_TRUE(ForumMultiPicView::cutImage(kept).samePixels(kept));
}

class ForumMultiPicViewTest : public ForumScreenTest {
 protected:
  ForumMultiPicViewTest() {
    page->view()->addSubview(grid);
    // Thumbnail frames are relative to the grid, so this origin does not appear in the frames the
    // tests expect.
    grid->setFrame({10, 100, 300, 300});
    grid->setDelegate(delegate);
    ui.show(page);
  }
  std::string url(const std::string& path) const { return server.baseUrl() + path; }
  // The name changes after a failure as well as after a success, so the caller has to check which
  // one came. A failed ASSERT leaves this helper only; the calling test goes on.
  void waitUntilShown(const std::shared_ptr<plat::ImageView>& view, const std::string& notName) {
    ASSERT_TRUE(support::runMainUntil([&] { return view->image().name() != notName; }));
  }

  LoopbackHttpServer server;
  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<ForumMultiPicView> grid = std::make_shared<ForumMultiPicView>();
  std::shared_ptr<RecordingGridDelegate> delegate = std::make_shared<RecordingGridDelegate>();
};

TEST_F(ForumMultiPicViewTest, LaysThumbnailsOutInRowsTaggedByIndex) {
  grid->drawMuitiPivViewWithImageList(remotes(5), false, false, 280);
  const auto& views = grid->getPicViewArray();
  ASSERT_EQ(views.size(), 5u);
  EXPECT_EQ(views[0]->frame(), (plat::Rect{0, 0, 60, 60}));
  // Columns start every 60 + 3 = 63 points, so the third begins at 126.
  EXPECT_EQ(views[2]->frame(), (plat::Rect{126, 0, 60, 60}));
  // With three columns, index 4 is the second tile of the second row, hence 63 both ways.
  EXPECT_EQ(views[4]->frame(), (plat::Rect{63, 63, 60, 60}));
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Tags start at 222: the view of index 2 carries 224, yet a tap on it is reported to the
    // delegate as 2.
    EXPECT_EQ(views[i]->tag(), static_cast<long>(i) + 222);
    EXPECT_EQ(colorKeyOf(*views[i]), "forum_multipicview_background_color");
    EXPECT_EQ(views[i]->contentMode(), plat::ContentMode::ScaleAspectFill);
  }

  grid->drawMuitiPivViewWithImageList(remotes(4), false, false, 280);
  ASSERT_EQ(grid->getPicViewArray().size(), 4u) << "every draw rebuilds the grid";
  // Four pictures take two columns, so index 2 now opens the second row; among five it closed the
  // first.
  EXPECT_EQ(grid->getPicViewArray()[2]->frame(), (plat::Rect{0, 63, 60, 60}));
  // The five earlier thumbnails must have left the grid, or there would be nine subviews.
  EXPECT_EQ(grid->subviews().size(), 4u);

  grid->drawMuitiPivViewWithImageList({remote(1000, 200)}, false, false, 280);
  ASSERT_EQ(grid->getPicViewArray().size(), 1u);
  EXPECT_EQ(grid->getPicViewArray()[0]->frame(), (plat::Rect{0, 0, 120, 35}));
}

TEST_F(ForumMultiPicViewTest, ATapOnARemoteThumbnailReportsItsIndexAndALocalOneNothing) {
  grid->drawMuitiPivViewWithImageList(remotes(5), false, false, 280);
  ui.settle();
  ASSERT_TRUE(ui.tap(grid->getPicViewArray()[2])) << ui.lastFailure();
  EXPECT_EQ(delegate->taps, (std::vector<long>{2}));

  grid->drawMuitiPivViewWithImageList({solid(50, 50), solid(50, 50)}, true, false, 280);
  ui.settle();
  EXPECT_TRUE(grid->getPicViewArray()[1]->image().samePixels(solid(50, 50)));
  // Whether the tap lands is not asked; what counts is that the delegate's list still holds just
  // the earlier 2.
  ui.tap(grid->getPicViewArray()[1]);
  EXPECT_EQ(delegate->taps, (std::vector<long>{2}));
}

TEST_F(ForumMultiPicViewTest, MarksAnimatedAndPanoramaPictures) {
  grid->drawMuitiPivViewWithImageList({remote(100, 100, "", "gif"), remote(100, 100, "", "png", 1),
                                       remote(100, 100, "", "gif", 1), remote(100, 100, "", "jpg")},
                                      false, false, 280);
  const auto mark = [&](std::size_t i) -> std::string {
    const auto& subviews = grid->getPicViewArray()[i]->subviews();
    // A picture without a mark has no subview at all.
    if (subviews.empty()) return "";
    const auto markView = std::dynamic_pointer_cast<plat::ImageView>(subviews.front());
    // The mark sits in the lower right corner of the 60 tile: 60 - 22 = 38 and 60 - 13 = 47.
    EXPECT_EQ(markView->frame(), (plat::Rect{38, 47, 22, 13}));
    return markView->image().name();
  };
  EXPECT_EQ(mark(0), "card_giftip.png");
  EXPECT_EQ(mark(1), "card_panoramatip.png") << "image_type 1 whatever the file type";
  // This one is a gif and has image_type 1 too: the panorama mark wins, and just one is shown.
  EXPECT_EQ(mark(2), "card_panoramatip.png");
  EXPECT_EQ(mark(3), "");
}

TEST_F(ForumMultiPicViewTest, ShowsAPictureOfTheDiskCacheAtOnce) {
  const auto address = url("/pictures/cached");
  const auto picture = solid(40, 30);
  ForumPrivateClass::sharedInstance()->imageManager()->storeImage(picture, address, true);
  // With the copy in memory gone, the disk is the only place the picture can come from without a
  // request.
  ForumPrivateClass::sharedInstance()->imageManager()->clearMemory();
  grid->drawMuitiPivViewWithImageList({remote(40, 30, address)}, false, false, 280);
  // The main loop is not run after the draw, so the picture must have been set during the draw
  // itself.
  EXPECT_TRUE(grid->getPicViewArray()[0]->image().samePixels(picture));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ForumMultiPicViewTest, DownloadsKeepOnlyReducedPictures) {
  const auto wide = solid(1200, 400), small = solid(300, 250);
  server.get("/pictures/wide", [&](const auto&, auto& res) {
    res.body = pngOf(wide);
    res.contentType = "image/png";
  });
  server.get("/pictures/small", [&](const auto&, auto& res) {
    res.body = pngOf(small);
    res.contentType = "image/png";
  });
  // The handlers refer to wide and small. This object is declared after them and so destroyed
  // before them, which stops the server while both still exist.
  const support::StopOnExit stopFirst(server);
  grid->drawMuitiPivViewWithImageList(
      {remote(1200, 400, url("/pictures/wide")), remote(300, 250, url("/pictures/small"))}, false, false,
      280);
  const auto& views = grid->getPicViewArray();
  // Also confirms the name the two waits below depend on: with another starting name they would
  // return at once.
  EXPECT_EQ(views[0]->image().name(), "gridImagePlaceholder");
  waitUntilShown(views[0], "gridImagePlaceholder");
  waitUntilShown(views[1], "gridImagePlaceholder");

  // The wide picture is reduced by the origin scene and the small one by the thumbnail scene, so
  // the expected sizes come from the same function with different scenes.
  const auto fullSize = zxu_scaleImageForScenes(wide, ZXUImageCompressTypeWeiboAndIMOrigin);
  const auto thumbnail = zxu_scaleImageForScenes(small, ZXUImageCompressTypeWeiboAndIMThumbnail);
  EXPECT_EQ(views[0]->image().pixelWidth(), fullSize.pixelWidth());
  EXPECT_EQ(views[0]->image().pixelHeight(), fullSize.pixelHeight());
  EXPECT_EQ(views[1]->image().pixelWidth(), thumbnail.pixelWidth());
  // Without this, the line above would also hold if the scaling changed nothing.
  EXPECT_LT(views[1]->image().pixelWidth(), 300);
}

TEST_F(ForumMultiPicViewTest, AFailedDownloadShowsTheBadPlaceholderAndLogsOneLine) {
  LogCapture log;
  server.respond("GET", "/pictures/gone", 404, "");
  const auto address = url("/pictures/gone");
  grid->drawMuitiPivViewWithImageList({remote(100, 100, address), remote(100, 100)}, false, false, 280);
  const auto view = grid->getPicViewArray()[0];
  waitUntilShown(view, "gridImagePlaceholder");
  EXPECT_EQ(view->image().name(), "badGridImagePlaceholder");
  // The 404 answer is logged as -1011, Foundation's code for a bad server response.
  EXPECT_NE(log.all().find("组件:论坛, url:" + address + ", 错误码:-1011"), std::string::npos) << log.all();
}

// Offline a tile's picture fails; when the network is back the tile the grid shows fills in,
// and the picture of a tile that a redraw replaced meanwhile is not asked for.
TEST_F(ForumMultiPicViewTest, APictureFailedOfflineFillsInWhenTheNetworkIsBackAndARedrawLetsTheLastGo) {
  const auto picture = solid(50, 40);
  for (const char* path : {"/pictures/before", "/pictures/after"})
    server.get(path, [&](const auto&, auto& res) {
      res.body = pngOf(picture);
      res.contentType = "image/png";
    });
  const support::StopOnExit stopFirst(server);
  // The reachability watched for this test, as a started app watches it.
  struct Watching {
    // Initialised before the constructor's body runs, so it holds the state from before
    // startMonitoring. The destructor uses it to leave the shared monitor as it was for later
    // tests.
    const bool before = plat::Reachability::shared()->isMonitoring();
    Watching() { plat::Reachability::shared()->startMonitoring(); }
    ~Watching() {
      if (!before) plat::Reachability::shared()->stopMonitoring();
    }
  } watching;
  switchNetwork(false);
  const auto showsFailed = [](const std::shared_ptr<plat::ImageView>& view) {
    return view->image().name() == "badGridImagePlaceholder";
  };
  grid->drawMuitiPivViewWithImageList({remote(50, 40, url("/pictures/before"))}, false, false, 280);
  // Holding the view keeps it alive after the redraw, so its image can still be read at the end.
  const auto replaced = grid->getPicViewArray().at(0);
  ASSERT_TRUE(support::runMainUntil([&] { return showsFailed(replaced); }));
  grid->drawMuitiPivViewWithImageList({remote(50, 40, url("/pictures/after"))}, false, false, 280);
  const auto shown = grid->getPicViewArray().at(0);
  ASSERT_TRUE(support::runMainUntil([&] { return showsFailed(shown); }));
  // Nothing was sent while offline, so the one request counted below was made after the network
  // came back.
  EXPECT_EQ(server.requestCount(), 0u);

  switchNetwork(true);
  ASSERT_TRUE(support::runMainUntil([&] { return !showsFailed(shown); })) << "the picture never came";
  EXPECT_EQ(shown->image().pixelWidth(), picture.pixelWidth());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).path, "/pictures/after");
  // The old view is still alive here, so it is not its destruction that spares the request: the
  // redraw itself has to give up the wait.
  EXPECT_TRUE(showsFailed(replaced));
}

TEST_F(ForumMultiPicViewTest, RefusesAPictureWhoseHeaderIsTooLarge) {
  LogCapture log;
  // 81 million pixels are announced in a body of 73 bytes, so the refusal has to come from the
  // header, before room for the pixels is taken.
  const auto header = pngHeaderOnly(9000, 9000);
  server.get("/pictures/huge", [&](const auto&, auto& res) {
    res.body = header;
    res.contentType = "image/png";
  });
  const support::StopOnExit stopFirst(server);
  plat::Error error;
  EXPECT_TRUE(plat::Image::decodeBounded(plat::Data(header.begin(), header.end()),
                                         ForumPrivateClass::kMaxPixels, 1, &error)
                  .isEmpty());
  // Settles the reason for the refusal. The picture data is cut short too, so an empty image alone
  // would not show that the size was the cause.
  EXPECT_EQ(error.code, plat::Image::kTooLarge);

  const auto address = url("/pictures/huge");
  grid->drawMuitiPivViewWithImageList({remote(9000, 9000, address)}, false, false, 280);
  const auto view = grid->getPicViewArray()[0];
  waitUntilShown(view, "gridImagePlaceholder");
  // The grid treats a refused picture like a failed download: bad placeholder and a log line with
  // the address.
  EXPECT_EQ(view->image().name(), "badGridImagePlaceholder");
  EXPECT_NE(log.all().find("组件:论坛, url:" + address), std::string::npos);
}

}  // namespace
