/*
 * Checks the attachment grid of a post: the static size calculations, then what a drawn grid
 * shows, reports and downloads. The pure size tests call static methods on lists, while the others
 * draw the fixture's grid, which sits in a window so that taps can reach it, and look up picture
 * views by position and voice or video tiles by file path. Drawing puts up a placeholder and
 * images arrive later on the main loop, so tests about failed or late images run that loop until
 * the expected image shows. Those that count downloads reset the shared web image manager or read
 * the post component's own manager.
 */
#include <gtest/gtest.h>

#include "foundation/categories/ZXUImageScenes.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "social/microblog/postview/MicroblogMultiAttachView.h"
#include "social/microblog/postview/PostViewFixture.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

// The cell side the grid must arrive at: 320 less 30 points, split three ways. Two cells with the
// 5 point gap between them make 198.33, which is also the longest side a single picture gets in a
// list.
constexpr double kCell = (320.0 - 30) / 3;   // 96.67
constexpr double kTwoCells = 2 * kCell + 5;  // 198.33

// A flat picture with four bytes per pixel. Tests that compare pixels need a buffer of exactly
// width × height × 4 bytes, so both arguments must be positive and small.
plat::Image picture(int width, int height) {
  return plat::Image::fromPixels(width, height,
                                 plat::Data(static_cast<std::size_t>(width * height * 4), 0x80));
}

// The large address differs from the small one by a "/big" ending, so a log line or a request
// tells which of the two was chosen. The default size is one cell, and passing 0 or a negative
// side stands for a size the server didn't record.
MicroBlogImage serverImage(const std::string& small, double width = kCell, double height = kCell,
                           const std::string& ext = "", std::int64_t type = 0) {
  MicroBlogImage image;
  image.image_small = small;
  image.image_big = small + "/big";
  image.image_width = width;
  image.image_height = height;
  image.image_ext = ext;
  image.image_type = type;
  return image;
}

// The path matters beyond playback: the grid files its voice and video tiles under it, so two
// clips with one path would share a tile. The default of 4500 ms is not a whole number of seconds,
// which lets a test see how the label treats the rest.
std::shared_ptr<MicroblogAudio> clip(const std::string& path, std::uint64_t ms = 4500) {
  auto audio = std::make_shared<MicroblogAudio>();
  audio->filePath = path;
  audio->duration = ms;
  return audio;
}

// Two previews exist on a video: the recorded picture inside `video`, left unset here, and this
// server image of 640 × 360, whose proportions give a single video tile its height.
std::shared_ptr<MicroblogVideo> video(const std::string& path) {
  auto v = std::make_shared<MicroblogVideo>();
  v->video.filePath = path;
  v->previewImage = serverImage("preview", 640, 360);
  return v;
}

// Keeps taps in the order they arrive, so a test can check the order as well as the values. Videos
// are kept as the shared pointers received, which lets a test compare identity and not just
// content.
struct TapRecorder : MicroblogMultiAttachViewDelegate {
  std::vector<long> indexes;
  std::vector<std::shared_ptr<MicroblogVideo>> videos;
  void multiAttachViewClickImageAtIndex(MicroblogMultiAttachView&, long index) override {
    indexes.push_back(index);
  }
  void multiAttachViewClickVideo(MicroblogMultiAttachView&,
                                 const std::shared_ptr<MicroblogVideo>& v) override {
    videos.push_back(v);
  }
};

class GridTest : public PostViewTest {
 protected:
  // The members below are initialised before this body runs, so `grid` and `taps` already exist.
  // The fixture holds `taps` itself, so the recorder lives as long as the test whatever the grid
  // does with its delegate.
  GridTest() {
    grid->delegate = taps;
    grid->setFrame({10, 10, kWidth - 20, 400});
    window->addSubview(grid);
  }
  std::shared_ptr<MicroblogMultiAttachView> grid = std::make_shared<MicroblogMultiAttachView>();
  std::shared_ptr<TapRecorder> taps = std::make_shared<TapRecorder>();
};

}  // namespace

TEST_F(GridTest, ColumnsRowsAndHeightsFollowTheCount) {
  struct Case {
    std::size_t count;
    long columns;
    int rows;
  };
  // Four pictures are the odd case: two columns and two rows, giving 2 × 96.67 + 5 = 198.33, where
  // three columns would leave one alone on its row. Ten pictures in three columns need four rows,
  // so 4 × 96.67 + 3 × 5 = 401.67. The gap is counted between rows, not after the last one.
  for (const auto& c : {Case{2, 3, 1}, Case{3, 3, 1}, Case{4, 2, 2}, Case{5, 3, 2}, Case{10, 3, 4}}) {
    MicroblogAttachList list(c.count, MicroblogAttachment(serverImage("u")));
    EXPECT_EQ(MicroblogMultiAttachView::columnNumWithWeiboImages(list), c.columns) << c.count;
    EXPECT_DOUBLE_EQ(MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList(list, false, 0),
                     c.rows * kCell + (c.rows - 1) * 5)
        << c.count;
  }
  EXPECT_EQ(MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList({}, false, 0), 0);
}

TEST_F(GridTest, SinglePictureFramesInListsAndSingleBig) {
  struct Case {
    float w, h;
    double ew, eh;
  };
  // A picture within the 198.33 limit keeps its size. A larger one has its long side cut to
  // 198.33, and its short side doesn't go under two thirds of that: 400 × 300 would scale to
  // 198.33 × 148.75 but comes out 132.22 high. The view then has a fixed 3:2 shape, so it can't be
  // assumed to match the picture's own proportions.
  for (const auto& c :
       {Case{150, 100, 150, 100}, Case{400, 300, kTwoCells, 2 * (kTwoCells / 3)},
        Case{300, 600, 2 * (kTwoCells / 3), kTwoCells}, Case{250, 250, kTwoCells, kTwoCells}}) {
    const auto size = MicroblogMultiAttachView::filtImageSizeWithWidth(c.w, c.h);
    EXPECT_NEAR(size.width, c.ew, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(size.height, c.eh, 1e-3) << c.w << "x" << c.h;
  }
  // 200 × 100 fits in the 300 points given and isn't enlarged, and 600 × 300 is halved to 300 ×
  // 150. At 300 wide, 100 × 400 would be 1200 high, so the cap of 1136 applies.
  for (const auto& c : {Case{200, 100, 200, 100}, Case{600, 300, 300, 150}, Case{100, 400, 300, 1136}}) {
    // A very tall picture stops at two screens (568 × 2): the view crops it.
    const auto size = MicroblogMultiAttachView::filtSingleBigImageSizeWithWidth(c.w, c.h, 300);
    EXPECT_NEAR(size.width, c.ew, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(size.height, c.eh, 1e-3) << c.w << "x" << c.h;
  }
}

TEST_F(GridTest, UnrecordedSizesShowOneCellInsteadOfDividingByZero) {
  // Both modes scale by the recorded width or height, so a zero would give an infinite or
  // undefined frame. One cell is the fallback whether the single picture is large or not.
  for (bool big : {false, true}) {
    const double height =
        MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList({serverImage("u", 0, 0)}, big, 300);
    EXPECT_NEAR(height, kCell, 1e-3);
  }
  // A negative side has to count as unrecorded too, so a check for zero alone would not be enough.
  grid->drawMuitiAttachViewWithAttachList({serverImage("u", 0, -3)}, false, false, 0);
  ASSERT_EQ(grid->getPicViewArray().size(), 1u);
  EXPECT_NEAR(grid->getPicViewArray()[0]->frame().width(), kCell, 1e-3);
}

TEST_F(GridTest, ASingleVoiceClipIsACellSquareInBothModes) {
  // A voice clip has no picture size to scale, so the large mode's 300 points must not stretch it.
  for (bool big : {false, true}) {
    EXPECT_NEAR(MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList({clip("/a.wav")}, big, 300),
                kCell, 1e-3);
  }
  grid->drawMuitiAttachViewWithAttachList({clip("/a.wav")}, false, true, 300);
  const auto tile = grid->otherAttachViewDic().at("/a.wav");
  EXPECT_NEAR(tile->frame().width(), kCell, 1e-3);
  EXPECT_NEAR(tile->frame().height(), kCell, 1e-3);
}

TEST_F(GridTest, PicturesAreTaggedByTheirIndexAmongPicturesAndReportIt) {
  const auto v = video("/v.mp4");
  // The voice and the video come first to pull the two numberings apart: the first picture is
  // attachment 2 of the list but picture 0. Its tag is 222 plus the picture index, so the tags are
  // 222 and 223 here, and a tap must report 0 or 1 and not 2 or 3.
  grid->drawMuitiAttachViewWithAttachList(
      {clip("/a.wav"), v, serverImage("file:///p1"), serverImage("file:///p2")}, false, false, 0);
  const auto& views = grid->getPicViewArray();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->tag(), 222);
  EXPECT_EQ(views[1]->tag(), 223);
  // Four cells in two columns: the pictures take the second row.
  EXPECT_NEAR(views[0]->frame().y(), kCell + 5, 1e-3);
  EXPECT_NEAR(views[1]->frame().x(), kCell + 5, 1e-3);
  ui.settle();
  // The second picture is tapped first, so the expected {1, 0} can't come from a mere count of
  // taps.
  ASSERT_TRUE(ui.tap(views[1])) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(views[0])) << ui.lastFailure();
  EXPECT_EQ(taps->indexes, (std::vector<long>{1, 0}));

  const auto tile = std::dynamic_pointer_cast<MicroblogVideoView>(grid->otherAttachViewDic().at("/v.mp4"));
  ASSERT_TRUE(tile);
  ASSERT_TRUE(ui.tap(tile)) << ui.lastFailure();
  ASSERT_EQ(taps->videos.size(), 1u);
  EXPECT_EQ(taps->videos[0], v);
}

TEST_F(GridTest, MarksShowGifsAndPanoramasAndPanoramaWins) {
  struct Case {
    std::string ext;
    std::int64_t type;
    std::string mark;  // "" none
  };
  // The second case is both a GIF and of type 1, and the panorama mark must replace the GIF mark,
  // not join it. The grid is redrawn for each case, so a mark left over from the case before would
  // show up in the subview count.
  for (const auto& c : {Case{"gif", 0, "social_weibo_icon_gif"}, Case{"gif", 1, "card_panoramatip.png"},
                        Case{"jpg", 1, "card_panoramatip.png"}, Case{"jpg", 0, ""}}) {
    grid->drawMuitiAttachViewWithAttachList({serverImage("file:///p", 150, 100, c.ext, c.type)}, false, false,
                                            0);
    const auto& view = grid->getPicViewArray().at(0);
    if (c.mark.empty()) {
      EXPECT_TRUE(view->subviews().empty()) << c.ext;
      continue;
    }
    ASSERT_EQ(view->subviews().size(), 1u) << c.ext << c.type;
    const auto mark = std::dynamic_pointer_cast<plat::ImageView>(view->subviews()[0]);
    EXPECT_EQ(mark->image().name(), c.mark);
    // A 150 × 100 picture is drawn at its own size, so the 22 × 13 mark in the bottom right corner
    // starts at x = 128, y = 87.
    EXPECT_EQ(mark->frame(), (plat::Rect{150 - 22, 100 - 13, 22, 13}));
  }
}

TEST_F(GridTest, LocalGridsShowTheirPicturesWithoutMarksOrTaps) {
  const auto local = picture(40, 30);
  // The third argument from the end marks the list as local. Such pictures are already in memory,
  // so their pixels must be there right after the draw, with no wait for the main loop.
  grid->drawMuitiAttachViewWithAttachList({local, local}, true, false, 0);
  const auto& views = grid->getPicViewArray();
  ASSERT_EQ(views.size(), 2u);
  for (const auto& view : views) {
    EXPECT_TRUE(view->image().samePixels(local));
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_TRUE(view->gestureRecognizers().empty());
  }
  ui.settle();
  // The tap's result isn't asserted, because a view without a recogniser may refuse it. What
  // counts is that the delegate hears nothing.
  ui.tap(views[0]);
  EXPECT_TRUE(taps->indexes.empty());
}

TEST_F(GridTest, RedrawsReplacePicturesAndReuseTilesPerFile) {
  const auto audio = clip("/a.wav");
  grid->drawMuitiAttachViewWithAttachList({audio, serverImage("file:///p1")}, false, false, 0);
  const auto first = grid->otherAttachViewDic().at("/a.wav");
  const auto firstPicture = grid->getPicViewArray().at(0);
  // The same clip is drawn again with different pictures. The voice tile must be the same object,
  // found by its path, while the old picture view must have left its superview; otherwise it would
  // stay on screen under the new ones.
  grid->drawMuitiAttachViewWithAttachList({audio, serverImage("file:///p2"), serverImage("file:///p3")},
                                          false, false, 0);
  EXPECT_EQ(grid->otherAttachViewDic().at("/a.wav"), first);
  EXPECT_EQ(grid->getPicViewArray().size(), 2u);
  EXPECT_EQ(firstPicture->superview(), nullptr);
  // 4500 ms reads as 4 seconds: the half second is dropped, not rounded up.
  EXPECT_EQ(std::dynamic_pointer_cast<MicroblogAudioView>(first)->durationLabel()->text(), "4\"");
}

TEST_F(GridTest, TheDiskCacheIsAskedBeforeAnyDownload) {
  const auto manager = MicroPrivateClass::sharedInstance()->imageManager();
  const auto stored = picture(20, 20);
  manager->storeImage(stored, "http://127.0.0.1:9/cached.jpg");
  // With the memory cache emptied, the stored picture can come from disk alone. The next line
  // draws and checks at once, so the disk lookup has to finish within the draw, and a count of 0
  // shows that no download was begun.
  manager->clearMemory();
  grid->drawMuitiAttachViewWithAttachList({serverImage("http://127.0.0.1:9/cached.jpg")}, false, false, 0);
  EXPECT_TRUE(grid->getPicViewArray().at(0)->image().samePixels(stored));
  EXPECT_EQ(manager->downloadCount(), 0);
}

TEST_F(GridTest, AFailedDownloadShowsTheFailurePictureAndLogsOneLine) {
  LogCapture log;
  const std::string missing = "file:///nonexistent/picture.jpg";
  grid->drawMuitiAttachViewWithAttachList({serverImage(missing)}, false, false, 0);
  const auto view = grid->getPicViewArray().at(0);
  // The placeholder must be there as soon as the draw returns. The failure picture replaces it
  // later on the main loop, which is why the next step waits for it.
  EXPECT_EQ(view->image().name(), "microblog_image_default");
  ASSERT_TRUE(support::runMainUntil([&] { return view->image().name() == "microblog_image_failure"; }));
  const auto all = log.all();
  EXPECT_NE(all.find("组件:微博, url:" + missing + ",错误码:"), std::string::npos) << all;
}

TEST_F(GridTest, DownloadedPicturesAreScaledForTheirScene) {
  auto owner = MicroPrivateClass::sharedInstance();
  // The scene depends on the picture's shape. With a long to short side ratio of 3.2 or 1.6 the
  // expected scene is 2, in either direction, and with 1.5 it is 3. The expected size comes from
  // the scaling function itself, so this checks the choice of scene and not the scaling.
  for (const auto& [w, h, scene] :
       {std::tuple{640, 200, 2LL}, std::tuple{200, 320, 2LL}, std::tuple{300, 200, 3LL}}) {
    const auto image = picture(w, h);
    const auto out = owner->transformDownloadedImage(*owner->imageManager(), image, "u");
    const auto expected = zxu_scaleImageForScenes(image, scene);
    EXPECT_EQ(out.pixelWidth(), expected.pixelWidth()) << w << "x" << h;
    EXPECT_EQ(out.pixelHeight(), expected.pixelHeight()) << w << "x" << h;
  }
}

// A post's own page draws its body once before it knows its width, then at its width: the voice
// and video tiles kept from the first draw take the second draw's frames, their insides with them.
TEST_F(GridTest, TilesKeptFromADrawBeforeTheWidthWasKnownTakeTheNextDrawsFrames) {
  const auto audio = clip("/a.wav");
  // A width of -20 is what a host of width 0 leaves after taking off 20 points of margins. The
  // draw must survive it, and the tile made here is the one the next draw reuses.
  grid->drawMuitiAttachViewWithAttachList({audio}, false, true, -20);
  grid->drawMuitiAttachViewWithAttachList({audio}, false, true, 300);
  const auto voice = std::dynamic_pointer_cast<MicroblogAudioView>(grid->otherAttachViewDic().at("/a.wav"));
  EXPECT_NEAR(voice->frame().width(), kCell, 1e-3);
  EXPECT_NEAR(voice->frame().height(), kCell, 1e-3);
  // The label's frame is set in the tile's own layout pass, so that has to run before the frame is
  // read.
  voice->layoutIfNeeded();
  EXPECT_EQ(voice->durationLabel()->frame(), (plat::Rect{8, 8, voice->frame().width() - 8, 20}));

  const auto clipOfVideo = video("/v.mp4");
  grid->drawMuitiAttachViewWithAttachList({clipOfVideo}, false, true, -20);
  grid->drawMuitiAttachViewWithAttachList({clipOfVideo}, false, true, 300);
  const auto tile = grid->otherAttachViewDic().at("/v.mp4");
  EXPECT_NEAR(tile->frame().width(), 300, 1e-3);
  // The large video tile keeps its preview's proportions: 640 × 360 at 300 wide gives 168.75.
  EXPECT_NEAR(tile->frame().height(), 300.0 / 640 * 360, 1e-3);
}

TEST_F(GridTest, VideoTilesPreferTheRecordedPreviewAndPickTheServerSizeByMode) {
  // The manager is shared between tests, so its download count means something here only after a
  // reset.
  plat::WebImageManager::reset();
  auto recorded = video("/rec.mp4");
  recorded->video.previewImage = picture(64, 36);
  grid->drawMuitiAttachViewWithAttachList({recorded}, false, true, 300);
  const auto tile = std::dynamic_pointer_cast<MicroblogVideoView>(grid->otherAttachViewDic().at("/rec.mp4"));
  // The recorded picture wins although the server preview is set as well, and nothing may be
  // downloaded for it.
  EXPECT_TRUE(tile->currentBackgroundImage().samePixels(recorded->video.previewImage));
  EXPECT_EQ(plat::WebImageManager::sharedManager()->downloadCount(), 0);

  LogCapture log;
  for (bool big : {true, false}) {
    auto remote = video(big ? "/big.mp4" : "/small.mp4");
    // The two addresses don't exist on purpose. The failure log names the address that was asked
    // for, which is how the test sees whether the large or the small one was used.
    remote->previewImage = serverImage(std::string("file:///missing/") + (big ? "one" : "many"));
    auto list = MicroblogAttachList{remote};
    // The second round adds a picture, so the video is one of several attachments and its tile
    // should ask for the small address.
    if (!big) list.emplace_back(serverImage("file:///p"));
    grid->drawMuitiAttachViewWithAttachList(list, false, big, 300);
    EXPECT_EQ(remote->isBigImage, big);
    const auto view =
        std::dynamic_pointer_cast<MicroblogVideoView>(grid->otherAttachViewDic().at(remote->video.filePath));
    // The log is read after the loop, so each round has to wait until its failure has been
    // handled.
    ASSERT_TRUE(support::runMainUntil(
        [&] { return view->currentBackgroundImage().name() == MicroblogVideoView::kFailureImage; }));
  }
  const auto all = log.all();
  EXPECT_NE(all.find("图片url: file:///missing/one/big, code:"), std::string::npos) << all;
  EXPECT_NE(all.find("图片url: file:///missing/many, code:"), std::string::npos) << all;
}

// Offline a video tile's preview fails; the tile, given another video meanwhile, fills in with
// that video's preview when the network is back, and the first video's preview is not asked for.
TEST_F(GridTest, AVideoTileGivenAnotherVideoOfflineFillsInWithItsPreviewWhenTheNetworkIsBack) {
  plat::WebImageManager::reset();
  LogCapture log;
  LoopbackHttpServer server;
  const auto bytes = picture(64, 36).encodePNG();
  for (const char* path : {"/first.png", "/second.png"})
    server.get(path, [&](const auto&, auto& res) {
      res.body.assign(bytes.begin(), bytes.end());
      res.contentType = "image/png";
    });
  // Declared after `bytes` and `server`, so it is destroyed before them. The handlers hold `bytes`
  // by reference, so the server has to stop answering while that buffer still exists.
  const support::StopOnExit stopFirst(server);
  // The device's network, switched as flight mode does, and on again when the test ends; the
  // reachability watched meanwhile, as a started app watches it.
  struct Network {
    // Read by the member initialiser, before the constructor body starts the monitoring, so it
    // holds the state found on entry. The destructor stops monitoring only if this test was the
    // one to start it.
    const bool watched = plat::Reachability::shared()->isMonitoring();
    Network() { plat::Reachability::shared()->startMonitoring(); }
    ~Network() {
      set(true);
      if (!watched) plat::Reachability::shared()->stopMonitoring();
    }
    static void set(bool on) {
      // The policy changes before the status is announced, so code that reacts to the new status
      // by loading again already finds requests allowed.
      plat::NetworkPolicy::setNetworkOff(!on);
      plat::Reachability::shared()->setStatus(on ? plat::Reachability::Status::ReachableViaWiFi
                                                 : plat::Reachability::Status::NotReachable);
    }
  } network;
  network.set(false);

  const auto tile = std::make_shared<MicroblogVideoView>(plat::Rect{0, 0, 100, 100});
  const auto showsFailed = [&] {
    return tile->currentBackgroundImage().name() == MicroblogVideoView::kFailureImage;
  };
  // The second video must first bring the placeholder back and then fail in its turn. Without the
  // check for the default image, the wait could be satisfied by the failure picture left from the
  // first video.
  for (const char* path : {"/first.png", "/second.png"}) {
    auto clip = video(path);
    clip->previewImage = serverImage(server.baseUrl() + path);
    tile->setMicroblogVideo(clip);
    EXPECT_EQ(tile->currentBackgroundImage().name(), MicroblogVideoView::kDefaultImage);
    ASSERT_TRUE(support::runMainUntil(showsFailed)) << path;
  }
  // Nothing reached the server, so both failures came from the switched off network and the later
  // count starts from 0.
  EXPECT_EQ(server.requestCount(), 0u);

  network.set(true);
  ASSERT_TRUE(support::runMainUntil([&] { return !showsFailed(); })) << "the preview never came";
  EXPECT_EQ(tile->currentBackgroundImage().pixelWidth(), 64);
  // One request, for the second path: the tile loads again for the video it holds now, and the
  // retry for the replaced one is gone.
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).path, "/second.png");
}
