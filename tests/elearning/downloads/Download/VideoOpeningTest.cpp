// Opening a finished video download: the course player over the download list, playing the
// file on the device with the slides cached for it, and the player's notices that close it.

#include <gtest/gtest.h>

#include <cmath>

#include "DownloadScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/View/VMAlertView.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "platform/app/Application.h"
#include "platform/video/MovieFile.h"

namespace {

class VideoOpeningTest : public DownloadScreenTest {
 protected:
  VideoOpeningTest() {
    DocumentModels::start();
    ElearningVideoService::start();
    elearningVideoViewStartup();
    // The configuration's quality on Wi-Fi.
    AppConfig::shareInstance()->setVideoQuality(plat::Value(2));
    // Playback problems stay here: the reporter would probe outside addresses.
    MediaPlayerController::setErrorReporter(
        [](const std::string&, const std::string&, const std::string&, const std::string&) {});
  }
  ~VideoOpeningTest() override {
    if (screen && screen->videoCtrl()) screen->videoCtrl()->dismissNotification();
    MediaPlayerController::setErrorReporter(nullptr);
  }

  // The play data the course screen cached when the video was fetched.
  static void cacheVideo(int videoId, int slides, const char* questions = nullptr) {
    auto files = plat::Value::array(
        {plat::Value::dictionary({{"Quality", plat::Value(2)},
                                  {"FileName", plat::Value("v/a.mp4")},
                                  {"Urls", plat::Value::array({plat::Value("http://127.0.0.1:9/m1")})}})});
    auto data = plat::Value::dictionary({{"Files", files},
                                         {"videoId", plat::Value(std::to_string(videoId))},
                                         {"videoTitle", plat::Value("第一讲")},
                                         {"targetId", plat::Value(3)},
                                         {"courseId", plat::Value(8)},
                                         {"catalogId", plat::Value(9)},
                                         {"SerialId", plat::Value("S1")}});
    if (questions) data.set("Questions", plat::Value::fromJSON(questions));
    if (slides > 0) {
      data.set("LinkDocument", plat::Value(slides));
      data.set("LinkDocumentTimeSpan", plat::Value::fromJSON(R"([{"PageNumber": 1, "Duration": 30}])"));
    }
    auto model = appfw::Model::create<GetVideoUrlModel>();
    model->videoId = plat::Value(std::to_string(videoId));
    model->setVideoData(appfw::ActiveObject::fromDictionaryAs<CVideoData>(data));
    model->saveCache();
  }
  // The slide pictures' document, as the course screen cached it.
  void cacheSlides(int documentId) {
    server.respond("POST", "/doc/v2/cloud/document/query", 200,
                   R"({"hosts": ["http://h1/Docs"], "document_type": 2,
                       "files": [{"type": "pdf", "path": "X/Doc.pdf"}, {"type": "Image", "path": "X/Pages"}]})");
    const auto model = appfw::Model::create<GetDocumentUrlModel>();
    model->setDocumentId(plat::Value(documentId));
    model->firstPage();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(model->documentData());
  }
  // A finished video task whose file is a playable movie.
  void storeVideo(const std::string& resource) {
    store({{resource, JWDownloadInfo::kStatusFinished, "Course A", "Lesson", 2048, 2048, "a.mp4"}});
    plat::MovieFile movie;
    movie.duration = plat::MediaTime::withSeconds(600, 600);
    plat::MovieTrack video;
    video.mediaType = "vide";
    video.end = movie.duration;
    video.width = 64;
    video.height = 36;
    movie.tracks.push_back(video);
    ASSERT_TRUE(movie.write(task(resource)->localPath, plat::Data()));
  }
  void tapRow(const std::string& resource) {
    const auto& groups = screen->downloadingSectionArr();
    for (std::size_t section = 0; section < groups.size(); ++section)
      for (std::size_t row = 0; row < groups[section].size(); ++row)
        if (groups[section][row]->key == resource + "_7") {
          screen->didSelectRow(*table(), {static_cast<long>(section), static_cast<long>(row)});
          ui.settle();
          return;
        }
    ADD_FAILURE() << "no row " << resource;
  }
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip && tip->visible ? tip->text : "";
  }
  void post(const plat::Value& sender, const std::string& command,
            plat::Value extra = plat::Value::dictionary()) {
    extra.set(MovieViewCtrl::kMsgCenterKey, plat::Value(command));
    plat::NotificationCenter::defaultCenter()->post(MovieViewCtrl::kMsgCenterNotification, sender, extra);
    ui.settle();
  }
  plat::Value playerValue() const {
    return plat::Value(std::static_pointer_cast<plat::Object>(screen->videoCtrl()));
  }
};

TEST_F(VideoOpeningTest, AVideoWithoutCachedPlayDataTellsSoAndOpensNothing) {
  storeVideo("21");
  open();
  tapRow("21");
  EXPECT_EQ(tipText(), "下载的资料无法打开");
  EXPECT_FALSE(screen->videoCtrl());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
}

TEST_F(VideoOpeningTest, TheDownloadedFilePlaysInLandscapeOverTheListWithItsSlides) {
  storeVideo("21");
  cacheVideo(21, 44);
  cacheSlides(44);
  open();
  tapRow("21");
  const auto player = screen->videoCtrl();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->isFromDownloadCtrl());
  // One file entry: the file on the device in the configured quality.
  ASSERT_EQ(player->fileArray().size(), 1u);
  EXPECT_EQ(player->fileArray()[0]["Quality"], AppConfig::shareInstance()->videoQuality());
  EXPECT_EQ(player->urlArr(), (std::vector<std::string>{task("21")->localPath}));
  EXPECT_EQ(player->fileTitle(), "第一讲");
  EXPECT_EQ(player->serialId(), "S1");
  // The first address of the slide document's picture folder (the player ends it with "/" once it
  // shows a slide).
  const auto slides = appfw::Model::create<GetDocumentUrlModel>();
  slides->setDocumentId(plat::Value(44));
  slides->loadCache();
  ASSERT_TRUE(slides->documentData());
  const std::string folder = slides->documentData()->getDocumentUrlArrWithType("image").front();
  EXPECT_EQ(folder, "http://h1/docs/x/pages");
  EXPECT_EQ(player->imgFileDir().substr(0, folder.size()), folder);
  EXPECT_FALSE(player->isShowStateBar());
  EXPECT_FALSE(player->isPortraitDisplayMode());

  const auto root = screen->view();
  const double W = root->bounds().size.width;
  const double H = root->bounds().size.height;
  EXPECT_EQ(player->view()->superview().get(), root.get());
  EXPECT_EQ(root->subviews().back(), player->view());
  EXPECT_EQ(player->view()->bounds().size, (plat::Size{H, W}));
  EXPECT_EQ(player->view()->center(), (plat::Point{W / 2, H / 2}));
  EXPECT_EQ(player->view()->transform(), plat::AffineTransform::rotation(M_PI / 2));
  EXPECT_EQ(player->headerView()->frame().size.width, H);
  EXPECT_DOUBLE_EQ(player->bottomView()->frame().origin.y, W - player->bottomView()->frame().size.height);
  EXPECT_EQ(player->midPlayBtn()->center(), (plat::Point{H / 2, W / 2}));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(screen->prefersStatusBarHidden());
  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
}

// On Wi-Fi a configuration that names no quality plays the downloaded file in the standard one:
// the player finds the file's address instead of closing as if the video could not play.
TEST_F(VideoOpeningTest, WithoutAConfiguredQualityTheDownloadedFilePlaysOnWiFi) {
  AppConfig::shareInstance()->setVideoQuality(plat::Value());
  storeVideo("21");
  cacheVideo(21, 0);
  open();
  tapRow("21");
  const auto player = screen->videoCtrl();
  ASSERT_TRUE(player) << tipText();
  ASSERT_EQ(player->fileArray().size(), 1u);
  EXPECT_EQ(player->fileArray()[0]["Quality"], plat::Value(1));
  EXPECT_EQ(player->urlArr(), (std::vector<std::string>{task("21")->localPath}));
  ASSERT_TRUE(player->mediaPlayer());
  EXPECT_NE(player->mediaPlayer()->state(), MediaPlayerController::kStopped);
  EXPECT_NE(tipText(), "视频播放失败");
}

TEST_F(VideoOpeningTest, WithoutCachedSlidesTheVideoPlaysAlone) {
  storeVideo("21");
  cacheVideo(21, 44);
  open();
  tapRow("21");
  ASSERT_TRUE(screen->videoCtrl()) << tipText();
  EXPECT_EQ(screen->videoCtrl()->imgFileDir(), "");
}

TEST_F(VideoOpeningTest, TheTransformsByOrientationCode) {
  EXPECT_EQ(DownloadViewController::getTransfrom(2), plat::AffineTransform::rotation(-M_PI));
  EXPECT_EQ(DownloadViewController::getTransfrom(3), plat::AffineTransform::rotation(M_PI / 2));
  EXPECT_EQ(DownloadViewController::getTransfrom(4), plat::AffineTransform::rotation(3 * M_PI / 2));
  EXPECT_EQ(DownloadViewController::getTransfrom(1), plat::AffineTransform::identity());
}

TEST_F(VideoOpeningTest, LeavingThePlayerStopsItButItsOwnPopOnlyTakesItAway) {
  storeVideo("21");
  cacheVideo(21, 0);
  open();
  tapRow("21");
  auto player = screen->videoCtrl();
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->mediaPlayer());
  const auto playingState = player->mediaPlayer()->state();
  EXPECT_NE(playingState, MediaPlayerController::kStopped);

  // Another screen's player says the same: not for this screen.
  post(plat::Value(std::static_pointer_cast<plat::Object>(std::make_shared<MovieViewCtrl>())),
       "popResourceCtrl");
  ASSERT_EQ(screen->videoCtrl(), player);

  post(playerValue(), "popResourceCtrl");
  EXPECT_FALSE(screen->videoCtrl());
  EXPECT_FALSE(player->view()->superview());
  // The player stops itself, if at all: gone from the screen, it only pauses.
  EXPECT_NE(player->mediaPlayer()->state(), MediaPlayerController::kStopped);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
  EXPECT_EQ(plat::Application::shared().statusBarOrientation(), plat::StatusBarOrientation::Portrait);
  player->dismissNotification();

  tapRow("21");
  player = screen->videoCtrl();
  ASSERT_TRUE(player);
  post(playerValue(), "changeTableViewOrientation");
  EXPECT_FALSE(screen->videoCtrl());
  EXPECT_EQ(player->mediaPlayer()->state(), MediaPlayerController::kStopped);
  EXPECT_FALSE(screen->prefersStatusBarHidden());
  player->dismissNotification();
}

TEST_F(VideoOpeningTest, AskingFromThePlayerOpensTheAskScreenAndKeepsThePlayer) {
  storeVideo("21");
  cacheVideo(21, 0);
  open();
  tapRow("21");
  ASSERT_TRUE(screen->videoCtrl());
  post(playerValue(), "showQaAddCtrl",
       plat::Value::dictionary(
           {{"TargetId", plat::Value("3")}, {"CourseId", plat::Value("8")}, {"CatalogId", plat::Value(9)}}));
  const auto ask = screen->qaCreateCtrl();
  ASSERT_TRUE(ask);
  EXPECT_EQ(screen->presentedViewController(), ask);
  EXPECT_EQ(ask->targetId, std::optional<std::string>("3"));
  EXPECT_EQ(ask->courseId, std::optional<std::string>("8"));
  EXPECT_EQ(ask->catalogId, plat::Value(9));
  EXPECT_EQ(ask->isVLC, 1);
  EXPECT_TRUE(screen->videoCtrl());
  post(playerValue(), "switchOrientation");
  EXPECT_TRUE(screen->videoCtrl());
}

// Watched offline and left by any of the player's ways out, every second watched is kept and
// reaches the service once the network is back: the seconds since the last ten-second merge too.
TEST_F(VideoOpeningTest, AVideoWatchedOfflineIsCreditedWhicheverWayThePlayerIsLeft) {
  using namespace std::chrono_literals;
  server.respond("POST", "/main/v3/P1/multi/index", 200, R"({"Code": 0})", "application/json");
  server.respond("POST", "/main/v6/P1/3/8/course/ReportLearningStat", 200, R"({"Code": 0})",
                 "application/json");
  storeVideo("21");
  cacheVideo(21, 0);
  open();
  const std::vector<std::pair<const char*, std::function<void(MovieViewCtrl&)>>> ways = {
      {"the top mark",
       [&](MovieViewCtrl& player) { EXPECT_TRUE(ui.tap(player.backBtn())) << ui.lastFailure(); }},
      // Hidden in landscape; the message its tap sends.
      {"the switch button",
       [&](MovieViewCtrl& player) { player.defaultMsgCenter(MovieViewCtrl::kTagSwitch); }},
      {"its own close", [&](MovieViewCtrl& player) { player.popViewCtrl(); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    OfflineDataManage::sharedInstance()->cleanOfflineData();
    server.clearRequests();
    setOnline(false);
    tapRow("21");
    std::weak_ptr<MovieViewCtrl> weak = screen->videoCtrl();
    ASSERT_FALSE(weak.expired());
    // Each round goes on from where the last one was left.
    const auto from = static_cast<std::int32_t>(weak.lock()->startPosition());
    time.advance(47s);
    const auto watched = static_cast<std::int32_t>(weak.lock()->curPosition());
    ASSERT_GE(watched, from + 45);
    // Merged every ten seconds as it played.
    const auto& merged = weak.lock()->myOfflineDataArray();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.front()->startSecond, from);
    EXPECT_GE(merged.front()->endSecond, from + 38);
    EXPECT_TRUE(ui.tap(weak.lock()->movieView())) << ui.lastFailure();  // the bars come back
    time.advance(500ms);                                                // not a double tap
    ui.runAnimations();
    leave(*weak.lock());
    ui.settle();
    EXPECT_FALSE(screen->videoCtrl());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(weak.expired());

    setOnline(true);
    OfflineDataManage::sharedInstance()->startSynchronousOfflineData();
    ASSERT_TRUE(waitFor([] { return OfflineDataManage::sharedInstance()->getOfflineDataCount() == 0; }));
    std::vector<std::string> spans;
    for (const auto& request : server.requests())
      if (request.path == "/main/v3/P1/multi/index") spans.push_back(field(request, "urls"));
    ASSERT_FALSE(spans.empty());
    const std::string whole = "vs=" + SaveVideoStatModel::encryptVideoId(21, 0, from, watched);
    EXPECT_NE(spans.back().find(whole), std::string::npos)
        << spans.back() << " for " << from << "-" << watched;
  }
}

// The player over the download list is the course's player: its 心得 button opens the note
// editor for the video's part of the course, and a kept video stops at its unanswered quiz point
// offline as it does from the course.
TEST_F(VideoOpeningTest, ThePlayerFromTheListTakesNotesAndStopsAtItsQuizPoints) {
  using namespace std::chrono_literals;
  writeTexts(R"("ls_video_quiz_before_play" = "您需答题后才能继续播放";
"ls_video_enter_quiz" = "进入答题";
"ls_video_replay" = "重播";)");
  storeVideo("21");
  cacheVideo(21, 0, R"([{"QuestionInTime": 30, "QuestionIds": [17]}])");
  open();
  setOnline(false);
  tapRow("21");
  const auto player = screen->videoCtrl();
  ASSERT_TRUE(player);
  time.advance(35s);
  EXPECT_EQ(static_cast<long long>(player->curPosition()), 30);
  EXPECT_TRUE(player->isPlayerPause());
  std::shared_ptr<VMAlertView> stop;
  for (const auto& view : player->view()->subviews())
    if (view->tag() == MovieViewCtrl::kTagAnswerUndoAlert)
      stop = std::dynamic_pointer_cast<VMAlertView>(view);
  ASSERT_TRUE(stop) << "no quiz dialog";
  EXPECT_EQ(stop->titleLab()->text(), "您需答题后才能继续播放");
  time.advance(10s);
  EXPECT_EQ(static_cast<long long>(player->curPosition()), 30) << "played past the quiz point";

  stop->removeFromSuperview();
  ASSERT_TRUE(ui.tap(player->movieView()));
  time.advance(500ms);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(player->experienceBtn())) << ui.lastFailure();
  ui.settle();
  const auto note = screen->noteCreateCtrl();
  ASSERT_TRUE(note) << "the notes button did nothing";
  EXPECT_EQ(screen->presentedViewController(), note);
  EXPECT_EQ(note->courseId, "8");
  EXPECT_EQ(note->targetId, std::optional<std::string>("3"));
  EXPECT_EQ(note->catalogId.stringValue(), "9");
  EXPECT_EQ(screen->videoCtrl(), player) << "the player stays beneath";
}

// Back from a note or a question, the person is in the same player: the list's bar stays away
// (also after the status bar hides again and the navigation lays out), nothing of the list takes
// a tap, and the download on show is never deleted from under its player.
TEST_F(VideoOpeningTest, BackFromANoteOrAQuestionThePlayerStaysAloneOverTheList) {
  storeVideo("21");
  cacheVideo(21, 0);
  open();
  setOnline(false);
  tapRow("21");
  const auto player = screen->videoCtrl();
  ASSERT_TRUE(player);
  const auto ids = plat::Value::dictionary(
      {{"TargetId", plat::Value("3")}, {"CourseId", plat::Value("8")}, {"CatalogId", plat::Value(9)}});
  for (const char* command : {"showNoteAddCtrl", "showQaAddCtrl"}) {
    SCOPED_TRACE(command);
    post(playerValue(), command, ids);
    const auto editor = screen->presentedViewController();
    ASSERT_TRUE(editor);
    editor->dismissViewController(false);
    ui.settle();
    navigation->view()->layoutIfNeeded();
    EXPECT_EQ(screen->videoCtrl(), player);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
    EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
    EXPECT_EQ(screen->view()->subviews().back(), player->view());
    // The list's ×, its rows and its bottom take nothing.
    EXPECT_FALSE(ui.tap(screen->rightButton()));
    screen->defaultMsgCenter(2);
    EXPECT_FALSE(screen->isEditMode());
    EXPECT_FALSE(ui.selectRow(table(), 0, 0));
    // The player takes the taps: paused while the editor was up, it plays on from its button.
    EXPECT_TRUE(ui.tap(player->midPlayBtn())) << ui.lastFailure();
  }
  // Even a deletion asked of the list by its swipe leaves the file on show in place.
  screen->commitEditingStyle(*table(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_TRUE(task("21"));
  EXPECT_TRUE(std::filesystem::exists(task("21")->localPath));
  EXPECT_EQ(screen->videoCtrl(), player);

  // Closed, the list is the list again.
  post(playerValue(), "popResourceCtrl");
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(ui.tap(screen->rightButton())) << ui.lastFailure();
  EXPECT_TRUE(screen->isEditMode());
}

}  // namespace
