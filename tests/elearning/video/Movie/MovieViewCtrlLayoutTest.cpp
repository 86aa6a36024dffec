// The player screen's widgets and layouts: both display modes, the play button, the time texts,
// the download button, the settings panel and the slides with the split layout.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "MovieFixture.h"
#include "platform/image/Image.h"

using namespace std::chrono_literals;

namespace {

// Adds two helpers to the shared movie fixture: slideFolder writes real slide pictures to disk,
// and withSlides builds a player that already knows its folder and page list. The tests then call
// open and compare frames, images, tags and indexes. Many expected frames are literal points for a
// 320 or 568 point wide view, so a changed margin in the layout code shows up here as a changed
// number.
class MovieLayoutTest : public MovieTest {
 protected:
  // A slide folder in the sandbox with pages 1 and 7.
  std::string slideFolder() {
    const auto folder = sandbox.path("Documents/slides");
    std::filesystem::create_directories(folder);
    // Each picture is 4 by 3 pixels at four bytes per pixel, hence the 48 bytes, all filled with
    // the page number. That fill lets a test tell from one pixel which page is showing. The bytes
    // are PNG although the file name ends in .jpg, so the pages load only if the decoder goes by
    // content.
    for (const int page : {1, 7}) {
      const auto png =
          plat::Image::fromPixels(4, 3, plat::Data(48, static_cast<std::uint8_t>(page))).encodePNG();
      std::ofstream(folder + "/" + std::to_string(page) + ".jpg", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return folder;
  }
  std::shared_ptr<MovieViewCtrl> withSlides(const std::string& folder) {
    auto player = make();
    // The folder goes in without a trailing slash, and the slides test reads it back with one
    // added.
    player->setImgFileDir(folder);
    // Duration acts as the second at which a page starts, not as how long it lasts: page 7 takes
    // over after second 60 and page 9 after second 120. The player's lecture index is the position
    // in this array, so PageNumber 7 is index 1.
    player->setSynFileArr(plat::Value::fromJSON(R"([{"PageNumber": 1, "Duration": 0},
      {"PageNumber": 7, "Duration": 60}, {"PageNumber": 9, "Duration": 120}])"));
    return player;
  }
};

TEST_F(MovieLayoutTest, PortraitEmbedsAWideVideoWithAThinBar) {
  open();
  // The panel has to be attached before the switch to portrait; otherwise the check further down
  // that it is gone would pass without testing anything.
  screen->createSetingView();
  ASSERT_TRUE(screen->settingView()->superview());
  screen->setPortraitDisplayMode(true);
  // The height follows from a 16:9 picture across the full width: 320 * 9 / 16 = 180. The 46 point
  // bar therefore starts at y = 134, inside the video's frame instead of below it.
  const double w = 320, v = 180;
  EXPECT_EQ(screen->view()->frame(), (plat::Rect{{0, 0}, {w, v}}));
  EXPECT_EQ(screen->movieView()->frame(), (plat::Rect{{0, 0}, {w, v}}));
  EXPECT_TRUE(screen->headerView()->isHidden());
  EXPECT_EQ(screen->titleLab()->frame().size, (plat::Size{300, 30}));
  // These controls belong to the large layouts. The tag is printed on failure because the loop
  // alone would not say which button was still visible.
  for (const auto& hidden :
       {screen->backBtn(), screen->errorReport(), screen->askBtn(), screen->experienceBtn(),
        screen->settingBtn(), screen->documentBtn(), screen->videoBtn(), screen->mutilScreenBtn()})
    EXPECT_TRUE(hidden->isHidden()) << hidden->tag();
  EXPECT_EQ(screen->bottomView()->frame(), (plat::Rect{{0, v - 46}, {w, 46}}));
  EXPECT_EQ(screen->playBtn()->frame(), (plat::Rect{{-5, 0}, {46, 46}}));
  EXPECT_FALSE(screen->switchBtn()->isHidden());
  EXPECT_TRUE(screen->switchBtn()->isSelected());
  // The full-screen switch ends at the right edge, not past it.
  EXPECT_EQ(screen->switchBtn()->frame().maxX(), w);
  const auto slider = screen->progressSlider()->frame();
  EXPECT_EQ(slider.origin, (plat::Point{49, 5}));
  // The slider's width is not a fixed number: it runs from x = 49 to the right edge of the
  // download button, and the time label below takes over the same width. Moving that button
  // changes all three.
  EXPECT_EQ(slider.maxX(), screen->downloadBtn()->frame().maxX());
  EXPECT_EQ(screen->progressLabel()->frame(), (plat::Rect{{49, 25}, {slider.size.width, 14}}));
  EXPECT_EQ(screen->midPlayBtn()->center(), (plat::Point{w / 2, v / 2}));
  EXPECT_EQ(screen->playLikeBtn()->frame(), (plat::Rect{{w - 42, (v - 62) / 2}, {42, 62}}));
  EXPECT_FALSE(screen->settingView()) << "the settings panel goes with portrait";
  EXPECT_FALSE(screen->settingBtn()->isSelected());
}

TEST_F(MovieLayoutTest, LandscapeFillsTheScreenUnderAHeaderAndAControlBar) {
  auto player = make();
  // The mode is chosen before open, so this checks the layout a player starts with, not a change
  // from portrait.
  player->setPortraitDisplayMode(false);
  open(player);
  const double W = 568, H = 320;
  EXPECT_EQ(player->view()->frame(), (plat::Rect{{0, 0}, {W, H}}));
  EXPECT_EQ(player->movieView()->frame(), (plat::Rect{{0, 0}, {W, H}}));
  EXPECT_EQ(player->headerView()->frame(), (plat::Rect{{0, 0}, {W, 52}}));
  EXPECT_FALSE(player->headerView()->isHidden());
  // Both header buttons are 70 wide and placed from the right edge: this one spans 483 to 553 and
  // the ask button 398 to 468, which leaves 15 points between them and 15 to the edge.
  EXPECT_EQ(player->errorReport()->frame(), (plat::Rect{{W - 85, 4}, {70, 44}}));
  EXPECT_EQ(player->askBtn()->frame(), (plat::Rect{{W - 170, 4}, {70, 44}}));
  EXPECT_EQ(player->titleLab()->frame(), (plat::Rect{{61, 8}, {300, 44}}));
  EXPECT_EQ(player->bottomView()->frame(), (plat::Rect{{0, H - 69}, {W, 69}}));
  // The 36 is the 18 point margin taken off on both sides, so the slider stays centred at any
  // width.
  EXPECT_EQ(player->progressSlider()->frame(), (plat::Rect{{18, 5}, {W - 36, 20}}));
  EXPECT_EQ(player->playBtn()->frame(), (plat::Rect{{12, 25}, {46, 46}}));
  EXPECT_EQ(player->progressLabel()->frame(), (plat::Rect{{70, 25}, {200, 46}}));
  EXPECT_TRUE(player->switchBtn()->isHidden());
  EXPECT_FALSE(player->settingBtn()->isHidden());
  EXPECT_EQ(player->settingBtn()->frame(), (plat::Rect{{W - 46, 25}, {40, 40}}));
  EXPECT_TRUE(player->mutilScreenBtn()->isHidden()) << "no slides, no layout buttons";
  EXPECT_TRUE(player->downloadBtn()->isHidden());
  EXPECT_EQ(player->midPlayBtn()->center(), (plat::Point{W / 2, H / 2}));
  for (const auto& shown :
       {player->backBtn(), player->errorReport(), player->askBtn(), player->experienceBtn()})
    EXPECT_FALSE(shown->isHidden()) << shown->tag();
}

TEST_F(MovieLayoutTest, PlayButtonFollowsPauseAndTheBackEndsState) {
  open();
  time.advance(1s);
  screen->updatePlayButton();
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_pause.png");
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateHighlighted).name(), "video_pause_hover.png");
  EXPECT_TRUE(screen->midPlayBtn()->isHidden());
  EXPECT_EQ(screen->miniProgressView()->imageViewStatus()->image().name(), "video_miniProgress_play");

  // No updatePlayButton call follows, so pausing must refresh the small button and the one in the
  // middle by itself.
  screen->_pauseMoviePlay();
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_play.png");
  EXPECT_FALSE(screen->midPlayBtn()->isHidden());
  EXPECT_EQ(screen->midPlayBtn()->backgroundImageForState(plat::kStateNormal).name(), "video_mid_play.png");

  // The flag works for one refresh. The next updatePlayButton shows the pause image although
  // playback is paused, then clears the flag, and the call after that returns to the play image.
  screen->setIsPoursePause(true);
  screen->updatePlayButton();
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_pause.png") << "once";
  EXPECT_TRUE(screen->midPlayBtn()->isHidden());
  EXPECT_FALSE(screen->isPoursePause());
  screen->updatePlayButton();
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_play.png");

  // The end state changes more than the picture: both buttons also get the replay tag, so code
  // that decides by tag sees a replay and not a play or pause.
  screen->setPlayButtonResume();
  EXPECT_EQ(screen->playBtn()->tag(), MovieViewCtrl::kTagReplay);
  EXPECT_EQ(screen->midPlayBtn()->tag(), MovieViewCtrl::kTagReplay);
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_resume.png");
  EXPECT_EQ(screen->miniProgressView()->imageViewStatus()->image().name(), "video_miniProgress_stop");

  // The learner's play button pauses and plays again.
  screen->updatePlayButton();
  // Playback has been paused since _pauseMoviePlay and nothing in between asked it to play, so a
  // single tap has to bring it back to playing.
  ASSERT_TRUE(ui.tap(screen->playBtn())) << ui.lastFailure();
  EXPECT_FALSE(screen->isPlayerPause());
  EXPECT_EQ(screen->mediaPlayer()->state(), MediaPlayerController::kPlaying);
}

TEST_F(MovieLayoutTest, TimeTextsAndTheProgressDisplay) {
  // Fractions are cut off, not rounded: 59.6 stays 00:59 and does not become 01:00. The hour field
  // appears from 3600 on, so 3725 = 3600 + 2 * 60 + 5 gives 01:02:05, and negative input shows as
  // zero.
  const std::vector<std::pair<double, std::string>> texts = {
      {0, "00:00"},       {65.9, "01:05"},    {59.6, "00:59"}, {3599, "59:59"},
      {3600, "01:00:00"}, {3725, "01:02:05"}, {-4, "00:00"}};
  for (const auto& [seconds, text] : texts)
    EXPECT_EQ(MovieViewCtrl::formatTimeInterval(seconds), text) << seconds;
  open();
  time.advance(1s);
  // A pan shows where it goes before playback gets there: bar and time agree on it.
  screen->setCurPosition(38);
  // The argument wins over the stored position of 38. With a length of 10:00, 150 / 600 gives the
  // slider value 0.25, and the same 150 seconds give the text 02:30.
  screen->updateProgressUI(150);
  EXPECT_DOUBLE_EQ(screen->progressSlider()->value(), 0.25);
  EXPECT_EQ(screen->progressLabel()->text(), "02:30/10:00");
  // The mini bar's text carries two leading spaces that the main label does not have.
  EXPECT_EQ(screen->miniProgressView()->labelProgress()->text(), "  02:30/10:00");
}

TEST_F(MovieLayoutTest, DownloadButtonShowsTheDownloadsStatus) {
  open();
  // Each row holds a status, the expected image and whether the button can be pressed. Only -1
  // leaves it enabled; 2 and 0 share one image.
  const std::vector<std::tuple<long long, std::string, bool>> statuses = {{-1, "video_down", true},
                                                                          {4, "video_downing", false},
                                                                          {2, "video_downed", false},
                                                                          {0, "video_downed", false}};
  for (const auto& [status, image, enabled] : statuses) {
    screen->setDownloadBtnStatus(status);
    EXPECT_EQ(screen->downloadBtn()->imageForState(plat::kStateNormal).name(), image) << status;
    EXPECT_EQ(screen->downloadBtn()->isEnabled(), enabled) << status;
  }
  // Setting a status changes the image and the enabled state, yet the button is still hidden after
  // all four.
  EXPECT_TRUE(screen->downloadBtn()->isHidden());
}

TEST_F(MovieLayoutTest, SettingsPanelOffersFrameRatioAndTheFilesQualities) {
  AppConfig::shareInstance()->setVideoQuality(plat::Value(3));
  auto player = make(plat::Value::array({file("mp4", 1, "v/a.mp4"), file("mp4", 3, "v/a.mp4")}));
  player->setPortraitDisplayMode(false);
  open(player);
  // Playback starts on the quality 1 file, so the call below is a real change to quality 3, and
  // the panel must mark the new choice.
  EXPECT_EQ(player->curMovieQuality(), 1);
  player->setMovieQuality(3);
  // Events recorded while opening are dropped, so the exact comparison below sees only what the
  // tap on the settings button reports.
  listener->events.clear();
  listener->params.clear();
  ASSERT_TRUE(ui.tap(player->settingBtn())) << ui.lastFailure();
  const auto panel = player->settingView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->title(), "设置");
  EXPECT_EQ(panel->dataArr()[0]["optionTitle"].stringValue(), "画面比例");
  EXPECT_EQ(panel->dataArr()[0]["optionSelect"].integerValue(), 0);
  EXPECT_EQ(panel->dataArr()[1]["optionValueArr"].size(), 2u);
  // optionSelect is an index into the row's values, not the quality itself: quality 3 is the
  // second of the two files, hence 1.
  EXPECT_EQ(panel->dataArr()[1]["optionSelect"].integerValue(), 1);
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"EL_train_learn2_set", "EL_train_learn2_set_detail"}));
  EXPECT_EQ(listener->params[0].stringValue(), "设置");
  EXPECT_EQ(listener->params[1].size(), 2u);
  EXPECT_TRUE(player->settingBtn()->isSelected());
  ASSERT_EQ(panel->optionButtons().size(), 2u);
  // A button's tag is (row + 1) * 100 + column, so 101 is row 0, column 1 and 200 is row 1, column
  // 0. Code that reads the tag back depends on this scheme.
  EXPECT_EQ(panel->optionButtons()[0][1]->tag(), 101);
  EXPECT_EQ(panel->optionButtons()[1][0]->tag(), 200);

  // Fill: the back-end fills the view; the panel closes.
  ASSERT_TRUE(ui.tap(panel->optionButtons()[0][1])) << ui.lastFailure();
  EXPECT_EQ(player->curContentMode(), 1);
  EXPECT_EQ(player->mediaPlayer()->contentMode(), 1);
  EXPECT_FALSE(panel->superview());
  player->setMovieContentMode(5);
  EXPECT_EQ(player->mediaPlayer()->contentMode(), 1) << "other modes leave the back-end";

  // Another quality plays its file from its first mirror, a second earlier.
  time.advance(3s);
  // The cast drops the fraction before the second is taken off: at a position of 3.4 it gives 3,
  // and the new file should then start near 2. The 0.6 tolerance below allows for a start that is
  // not exact.
  const auto second = static_cast<long long>(player->curPosition());
  // Moving to the second mirror first makes the reset to index 0 visible; left at 0, the later
  // check would prove nothing.
  player->setCurUrlIndex(1);
  // The panel was removed by the previous choice, so a new one is built before its quality buttons
  // can be tapped.
  player->createSetingView();
  ASSERT_TRUE(ui.tap(player->settingView()->optionButtons()[1][0])) << ui.lastFailure();
  EXPECT_EQ(player->curMovieQuality(), 1);
  EXPECT_EQ(player->curUrlIndex(), 0);
  EXPECT_NEAR(player->mediaPlayer()->currentTime(), static_cast<double>(second - 1), 0.6);
  EXPECT_FALSE(player->settingView());
}

TEST_F(MovieLayoutTest, SlidesFollowTheVideoAndReadOnlySandboxPages) {
  const auto folder = slideFolder();
  auto player = withSlides(folder);
  player->setPortraitDisplayMode(false);
  open(player);
  EXPECT_TRUE(player->isMutilScreen());
  EXPECT_TRUE(player->isFileSyn());
  EXPECT_EQ(player->imgFileDir(), folder + "/");
  EXPECT_EQ(player->curLectureIndex(), 0);
  // The label counts from one, so index 0 of three pages reads as 1/3.
  EXPECT_EQ(player->lectureIndexLabel()->text(), " 1/3 页 ");
  EXPECT_EQ(player->lectureIndexLabel()->frame().size.height, 25);
  // A width of 4 shows that the picture really came from the generated file.
  EXPECT_EQ(player->lectureView()->image().width(), 4);

  // Following: the last page whose start is below the position.
  player->setCurPosition(60);
  // Setting the position alone does not turn the page; the lookup happens in updateLecture, which
  // must come second.
  player->updateLecture();
  EXPECT_EQ(player->curLectureIndex(), 0) << "60 is not below 60";
  player->setCurPosition(60.5);
  player->updateLecture();
  EXPECT_EQ(player->curLectureIndex(), 1);
  const auto shown = player->lectureView()->image();
  // Page 9 has no file: the page changes, the picture stays.
  player->setCurPosition(130);
  player->updateLecture();
  EXPECT_EQ(player->curLectureIndex(), 2);
  EXPECT_EQ(player->lectureIndexLabel()->text(), " 3/3 页 ");
  EXPECT_EQ(player->lectureView()->image().pixelAt(0, 0)[0], shown.pixelAt(0, 0)[0]);
  // Valid indexes run from 0 to 2, so -1 and 3 lie just outside at either end. Both calls are
  // ignored and the current page stays.
  player->showLectureAtIndex(-1);
  player->showLectureAtIndex(3);
  EXPECT_EQ(player->curLectureIndex(), 2);

  // A pick stops the following until the resume button.
  player->indexSelectViewSelectIndex(*player->lectureIndexSelectView(), 0);
  player->setCurPosition(70);
  player->updateLecture();
  EXPECT_EQ(player->curLectureIndex(), 0);
  EXPECT_FALSE(player->resumeFileSynBtn()->isHidden());
  ASSERT_TRUE(ui.tap(player->resumeFileSynBtn())) << ui.lastFailure();
  // No updateLecture call comes after the tap, so the resume button must look up the page for
  // position 70 itself.
  EXPECT_EQ(player->curLectureIndex(), 1);
  EXPECT_TRUE(player->resumeFileSynBtn()->isHidden());
}

TEST_F(MovieLayoutTest, SidewaysPansOnTheSlidesTurnPagesAndStopTheFollowing) {
  auto player = withSlides(slideFolder());
  player->setPortraitDisplayMode(false);
  open(player);
  time.advance(1s);
  // The pan's sign is the finger's movement, the reverse of the page direction: -60 goes one page
  // forward and +60 one back. Turning a page this way also switches following off, just as a pick
  // does.
  ASSERT_TRUE(ui.pan(player->lectureView(), {-60, 0})) << ui.lastFailure();
  EXPECT_EQ(player->curLectureIndex(), 1) << "the finger moved left: the next page";
  EXPECT_FALSE(player->isFileSyn());
  ASSERT_TRUE(ui.pan(player->lectureView(), {60, 0}));
  EXPECT_EQ(player->curLectureIndex(), 0);
  // Up and down turns nothing.
  ASSERT_TRUE(ui.pan(player->lectureView(), {0, 60}));
  EXPECT_EQ(player->curLectureIndex(), 0);
}

TEST_F(MovieLayoutTest, OutsideTheSandboxASlidePageIsNotRead) {
  // The process id in the name keeps test processes running at the same time from sharing or
  // deleting each other's folder.
  const auto outside = std::filesystem::temp_directory_path() / ("slides-" + std::to_string(::getpid()));
  std::filesystem::create_directories(outside);
  const auto png = plat::Image::fromPixels(2, 2, plat::Data(16, 9)).encodePNG();
  std::ofstream(outside / "1.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto player = withSlides(outside.string());
  open(player);
  // The folder does hold a valid 1.jpg, so an empty picture means the page was refused and not
  // that it was missing. EXPECT instead of ASSERT lets the test go on to remove the folder when
  // this check fails.
  EXPECT_TRUE(player->lectureView()->image().isEmpty());
  std::filesystem::remove_all(outside);
}

TEST_F(MovieLayoutTest, SplitLayoutLeavesTheVideoAtLeast142Points) {
  auto player = withSlides(slideFolder());
  player->setPortraitDisplayMode(false);
  open(player);
  // The video's resting place is the bottom left corner: 142 wide, 142 * 3 / 4 = 106.5 high, so
  // its top is at 213.5. The slides take the remaining 568 - 142 = 426 points at full height.
  EXPECT_EQ(player->mediaOriginFrame(), (plat::Rect{{0, 320 - 106.5}, {142, 106.5}}));
  EXPECT_EQ(player->lecturnOriginFrame(), (plat::Rect{{142, 0}, {426, 320}}));
  EXPECT_EQ(player->lectureScrollView()->frame(), player->lecturnOriginFrame());
  EXPECT_FALSE(player->miniProgressView()->isHidden());
  EXPECT_EQ(player->miniProgressView()->frame().size, (plat::Size{142, 20}));
  EXPECT_EQ(player->lectureIndexView()->frame().size, (plat::Size{142, 142}));
  EXPECT_EQ(player->resumeFileSynBtn()->frame(), (plat::Rect{{518, 52}, {50, 50}}));
  // The controls show: the video stands on the bottom bar.
  EXPECT_EQ(player->movieView()->frame().maxY(), 320 - 69);
  for (const auto& button : {player->documentBtn(), player->videoBtn(), player->mutilScreenBtn()})
    EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(player->documentBtn()->frame(), (plat::Rect{{462, 35}, {50, 28}}));
  EXPECT_EQ(player->mutilScreenBtn()->frame(), (plat::Rect{{342, 35}, {50, 28}}));

  // Slides full screen, video full screen, and back.
  ASSERT_TRUE(ui.tap(player->documentBtn())) << ui.lastFailure();
  // The layout change is animated, so the animations must finish before frames and hidden states
  // are compared.
  ui.runAnimations();
  EXPECT_TRUE(player->isLectureFullScreen());
  EXPECT_TRUE(player->documentBtn()->isSelected());
  EXPECT_FALSE(player->mutilScreenBtn()->isSelected());
  EXPECT_EQ(player->lectureScrollView()->frame(), (plat::Rect{{0, 0}, {568, 320}}));
  EXPECT_FALSE(player->lectureIndexLabel()->isHidden());
  EXPECT_TRUE(player->miniProgressView()->isHidden());
  EXPECT_EQ(player->viewForZooming(*player->lectureScrollView()), player->lectureView());

  ASSERT_TRUE(ui.tap(player->videoBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_TRUE(player->isVideoFullScreen());
  EXPECT_FALSE(player->isLectureFullScreen());
  EXPECT_EQ(player->movieView()->frame(), (plat::Rect{{0, 0}, {568, 320}}));
  EXPECT_EQ(player->curContentMode(), 0);
  const auto before = player->movieView()->frame();
  // Sends the button's tag straight to the handler. Video full screen is already selected, so the
  // call must return without moving anything.
  player->defaultMsgCenter(MovieViewCtrl::kTagVideo);
  EXPECT_EQ(player->movieView()->frame(), before) << "the selected layout does nothing";

  ASSERT_TRUE(ui.tap(player->mutilScreenBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_FALSE(player->isVideoFullScreen());
  // Leaving full screen has to restore the small split size exactly, so it cannot be derived from
  // the enlarged frame.
  EXPECT_EQ(player->movieView()->frame().size, (plat::Size{142, 106.5}));
  EXPECT_TRUE(player->lectureIndexLabel()->isHidden());
  EXPECT_EQ(player->lectureIndexView()->frame().size, (plat::Size{104, 104}));
}

TEST_F(MovieLayoutTest, PagePickerFadesInAndOut) {
  auto player = withSlides(slideFolder());
  player->setPortraitDisplayMode(false);
  open(player);
  const auto picker = player->lectureIndexSelectView();
  ASSERT_TRUE(ui.tap(player->lectureIndexView()->btnSelect())) << ui.lastFailure();
  // The picker is unhidden as soon as the tap is handled, but its alpha reaches 1 only after the
  // animations have run.
  EXPECT_FALSE(picker->isHidden());
  ui.runAnimations();
  EXPECT_DOUBLE_EQ(picker->alpha(), 1);
  EXPECT_EQ(picker->selectIndex(), 0);
  // The second argument turns the animation off, so the picker is hidden with alpha 0 at once,
  // without a runAnimations call.
  player->setLectureIndexSelectViewHide(true, false);
  EXPECT_TRUE(picker->isHidden());
  EXPECT_DOUBLE_EQ(picker->alpha(), 0);
}

}  // namespace
