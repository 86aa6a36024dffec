// The player screen driven as a learner uses it: taps, pans, the idle timer and stalls, the bars'
// buttons, the dialogs with their buttons, the quiz overlay's notices and the server answers.

#include <gtest/gtest.h>

#include <chrono>

#include "MovieFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/video/MediaPlayer/ZUQAVPlayerController.h"
#include "elearning/video/View/VMAlertView.h"
#include "elearning/video/View/VMPopoverView.h"
#include "elearning/video/View/VMPortraitAlertView.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/video/Player.h"

using namespace std::chrono_literals;

namespace {

class MovieControlsTest : public MovieTest {
 protected:
  std::shared_ptr<ZUQAVPlayerController> backEnd() const {
    return std::dynamic_pointer_cast<ZUQAVPlayerController>(screen->mediaPlayer());
  }
  // The dialogs of that tag on the screen.
  std::vector<std::shared_ptr<plat::View>> dialogs(long tag) const {
    std::vector<std::shared_ptr<plat::View>> found;
    for (const auto& child : screen->view()->subviews())
      if (child->tag() == tag && child->superview() && !child->isHidden()) found.push_back(child);
    return found;
  }
  std::shared_ptr<VMAlertView> alert(long tag) const {
    const auto found = dialogs(tag);
    return found.empty() ? nullptr : std::dynamic_pointer_cast<VMAlertView>(found.back());
  }
  void listen(const char* name) {
    plat::NotificationCenter::defaultCenter()->addObserver(
        heard, name, [this](const plat::Notification& notice) { notices.push_back(notice); });
  }
  std::shared_ptr<int> heard = std::make_shared<int>(0);
  std::vector<plat::Notification> notices;
};

TEST_F(MovieControlsTest, IdleSecondsHideTheBarsAndATapShowsThemAgain) {
  open();
  ASSERT_TRUE(screen->idleTimer());
  time.advance(4s);
  EXPECT_FALSE(screen->controlsHidden());
  time.advance(1s);
  ui.runAnimations();
  EXPECT_TRUE(screen->controlsHidden());
  EXPECT_TRUE(screen->bottomView()->isHidden());

  ui.doubleTap(screen->movieView());
  ui.runAnimations();
  EXPECT_TRUE(screen->controlsHidden()) << "a double tap only swallows its taps";
  // A single tap acts once the wait for a second tap is over.
  ASSERT_TRUE(ui.tap(screen->movieView())) << ui.lastFailure();
  time.advance(400ms);
  ui.runAnimations();
  EXPECT_FALSE(screen->controlsHidden());
  EXPECT_FALSE(screen->bottomView()->isHidden());
  EXPECT_LE(screen->lastTouchTime(), 1);
  ASSERT_TRUE(ui.tap(screen->movieView()));
  time.advance(400ms);
  ui.runAnimations();
  EXPECT_TRUE(screen->controlsHidden());

  // Every tenth tick reports the span watched.
  server.clearRequests();
  const auto before = screen->studySecond();
  time.advance(std::chrono::seconds(20 - before % 10));
  ASSERT_TRUE(settle());
  std::size_t spans = 0;
  for (const auto& request : server.requests())
    spans += request.path == "/main/v3/P1/multi/index";
  EXPECT_EQ(spans, 2u);

  // Disappearing stops the timer.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  EXPECT_FALSE(screen->idleTimer());
}

TEST_F(MovieControlsTest, PansSetBrightnessAndVolumeOrSeekAndNeverBeforeTheStart) {
  open();
  time.advance(3s);
  // Paused by the back-end alone, so that the middle play button stays away.
  backEnd()->pause();
  ui.settle();
  const double at = screen->curPosition();
  const auto size = screen->movieView()->bounds().size;

  // The pan begins once the finger has moved 10 points: the values count from there.
  plat::Screen::setBrightness(0.5);
  ASSERT_TRUE(ui.pan(screen->movieView(), {0, -110}, 11, plat::Point{40, 30})) << ui.lastFailure();
  EXPECT_DOUBLE_EQ(plat::Screen::brightness(), 0.75);
  EXPECT_EQ(screen->tipsView()->tipLbael()->text(), "75%");
  EXPECT_EQ(screen->curPanChangeMode(), MovieViewCtrl::kPanNone);

  screen->volumeCtrl()->setValue(0.5);
  ASSERT_TRUE(ui.pan(screen->movieView(), {0, -500}, 10, plat::Point{size.width - 20, 30}))
      << ui.lastFailure();
  EXPECT_DOUBLE_EQ(screen->volumeCtrl()->value(), 1.0);
  EXPECT_EQ(screen->tipsView()->tipLbael()->text(), "100%");

  // Sideways beyond 5 points seeks, 10 points a second; a paused video plays on.
  ASSERT_TRUE(ui.pan(screen->movieView(), {110, 0}, 11, plat::Point{size.width / 2, 30})) << ui.lastFailure();
  EXPECT_NEAR(backEnd()->currentTime(), at + 10, 0.01);
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPlaying);
  EXPECT_EQ(screen->forwardPosLabel()->text(), MovieViewCtrl::formatTimeInterval(screen->paningPosition()));
  EXPECT_EQ(screen->forwardDurLabel()->text(), "/ 10:00");

  ASSERT_TRUE(ui.pan(screen->movieView(), {-300, 0}, 10, plat::Point{size.width - 20, 30}))
      << ui.lastFailure();
  EXPECT_EQ(screen->paningPosition(), 0);
  EXPECT_NEAR(backEnd()->currentTime(), 0, 0.01);
  EXPECT_EQ(screen->startPosition(), 0);
}

TEST_F(MovieControlsTest, AStallShowsOneTimeoutDialogOrTheUnreachableOne) {
  open();
  time.advance(2s);
  backEnd()->playerItem()->setPlaybackBufferEmpty(true);
  time.advance(15s);
  EXPECT_FALSE(alert(MovieViewCtrl::kTagTimeoutAlert));
  time.advance(2s);
  auto timeout = alert(MovieViewCtrl::kTagTimeoutAlert);
  ASSERT_TRUE(timeout);
  EXPECT_EQ(screen->bufferTimeoutAlertView(), timeout);
  EXPECT_EQ(timeout->buttons().size(), 2u);
  EXPECT_FALSE(timeout->isOnlyBtnCancel());
  EXPECT_EQ(errorReports, (std::vector<std::string>{std::string(kMirror1) + "/v/a.mp4|视频播放不流畅"}));
  // Stuck buffering (not playing): the back-end is stopped.
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kStopped);
  EXPECT_FALSE(screen->playerIsSetup());

  // Put away by a touch outside its box, it lets the next stall show it again.
  ASSERT_TRUE(ui.press(timeout, plat::Point{4, 4}));
  ui.lift();
  ui.runAnimations();
  EXPECT_FALSE(screen->bufferTimeoutAlertView());
  screen->resetPlay();
  time.advance(1s);
  backEnd()->playerItem()->setPlaybackBufferEmpty(true);
  time.advance(17s);
  ASSERT_TRUE(alert(MovieViewCtrl::kTagTimeoutAlert));
  EXPECT_EQ(errorReports.size(), 2u);
  // While it stands no second one comes.
  screen->resetPlay();
  screen->showNetworkConnetTimeoutAlertView();
  EXPECT_EQ(dialogs(MovieViewCtrl::kTagTimeoutAlert).size(), 1u);
  EXPECT_EQ(errorReports.size(), 2u);

  // "continue" restarts at the position.
  const auto position = static_cast<long long>(screen->curPosition());
  ASSERT_TRUE(ui.tap(alert(MovieViewCtrl::kTagTimeoutAlert)->buttons()[0]));
  EXPECT_FALSE(screen->bufferTimeoutAlertView());
  EXPECT_EQ(screen->lastBufferTimeInterval(), 0);
  time.advance(1s);
  EXPECT_GE(backEnd()->currentTime(), position);

  // Without a network: the unreachable dialog, one button, and the player stops.
  backEnd()->playerItem()->setPlaybackBufferEmpty(true);
  setOnline(false);
  time.advance(17s);
  const auto unreachable = alert(MovieViewCtrl::kTagUnreachableAlert);
  ASSERT_TRUE(unreachable);
  EXPECT_EQ(unreachable->buttons().size(), 1u);
  EXPECT_TRUE(unreachable->isOnlyBtnCancel());
  EXPECT_FALSE(screen->playerIsSetup());
}

TEST_F(MovieControlsTest, TheMobileNetworkDialogPausesAndContinuePlaysForTheRestOfTheOpening) {
  open();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  time.advance(1s);
  auto warning = alert(MovieViewCtrl::kTagNetworkAlert);
  ASSERT_TRUE(warning);
  EXPECT_EQ(screen->connectAlertView(), warning);
  EXPECT_TRUE(screen->isPlayerPause());
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPaused);
  ASSERT_TRUE(ui.tap(warning->buttons()[0]));
  EXPECT_FALSE(screen->connectAlertView());
  EXPECT_FALSE(warning->superview());
  EXPECT_TRUE(screen->isAllowPlayInNotWifi());
  // The screen stops counting itself paused, so the time notices move it on again.
  EXPECT_FALSE(screen->isPlayerPause());
  const double before = screen->curPosition();
  time.advance(3s);
  EXPECT_GT(screen->curPosition(), before);
  EXPECT_FALSE(alert(MovieViewCtrl::kTagNetworkAlert));

  // Exit from a new opening posts the close command as the player.
  screen->setIsAllowPlayInNotWifi(false);
  time.advance(1s);
  listen(MovieViewCtrl::kMsgCenterNotification);
  ASSERT_TRUE(ui.tap(alert(MovieViewCtrl::kTagNetworkAlert)->buttons()[1]));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].userInfo["MsgCenter_Key"].stringValue(), "popResourceCtrl");
  EXPECT_EQ(notices[0].object.asObject(), screen);

  // Back in the foreground on Wi-Fi, a standing warning goes (and stays known).
  screen->showNetworkConnetAlertView();
  const auto standing = screen->connectAlertView();
  setOnline(true);
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(standing->superview());
  EXPECT_EQ(screen->connectAlertView(), standing);
}

TEST_F(MovieControlsTest, TheBarButtonsPostCommandsSendAnalyticsAndAct) {
  open();
  time.advance(2s);
  listen(MovieViewCtrl::kMsgCenterNotification);
  listen(MovieViewCtrl::kProcessChangeNotification);
  listener->events.clear();

  ASSERT_TRUE(ui.tap(screen->switchBtn()));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].userInfo,
            plat::Value::dictionary({{"MsgCenter_Key", plat::Value("switchOrientation")}}));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_train_learn1_full_screen"}));

  notices.clear();
  screen->defaultMsgCenter(MovieViewCtrl::kTagAsk);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].userInfo["MsgCenter_Key"].stringValue(), "showQaAddCtrl");
  EXPECT_EQ(notices[0].userInfo["TargetId"], plat::Value("3"));
  EXPECT_EQ(notices[0].userInfo["CourseId"], plat::Value("9"));
  EXPECT_EQ(notices[0].userInfo["CatalogId"], plat::Value(5));
  EXPECT_EQ(listener->events.back(), "EL_train_learn2_ask");

  // Play and pause: the back-end is told once each way.
  ASSERT_TRUE(ui.tap(screen->playBtn()));
  EXPECT_TRUE(screen->isPlayerPause());
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPaused);
  ASSERT_TRUE(ui.tap(screen->playBtn()));
  EXPECT_FALSE(screen->isPlayerPause());
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPlaying);

  // Feedback once per opening.
  // The header buttons stand in the landscape bar; the portrait panel hides them.
  screen->defaultMsgCenter(MovieViewCtrl::kTagErrorReport);
  ASSERT_EQ(errorReports.size(), 1u);
  EXPECT_EQ(errorReports[0].rfind(
                std::string(kMirror1) + "/v/a.mp4|手动上报：播放时长：2/600 总花费加载时间：0", 0),
            0u)
      << errorReports[0];
  EXPECT_FALSE(screen->errorReport()->isEnabled());
  EXPECT_EQ(screen->errorReport()->titleForState(plat::kStateNormal), "已反馈");
  EXPECT_EQ(listener->events.back(), "EL_train_learn2_feedBack");

  // Opened from the download list, back closes the player there.
  notices.clear();
  screen->setIsFromDownloadCtrl(true);
  screen->defaultMsgCenter(MovieViewCtrl::kTagBack);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].userInfo["MsgCenter_Key"].stringValue(), "changeTableViewOrientation");
  EXPECT_EQ(notices[1].name, MovieViewCtrl::kProcessChangeNotification);
  EXPECT_FALSE(screen->playerIsSetup());
}

TEST_F(MovieControlsTest, DownloadNeedsANetworkAndAnAddressAndTellsWhereTheVideoWent) {
  open();
  time.advance(1s);
  setOnline(false);
  screen->defaultMsgCenter(MovieViewCtrl::kTagDownload);
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "网络连接失败，请稍后重试");
  EXPECT_FALSE(JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("77"));

  setOnline(true);
  screen->defaultMsgCenter(MovieViewCtrl::kTagDownload);
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId("77");
  ASSERT_TRUE(task);
  const auto tip = std::dynamic_pointer_cast<VMPopoverView>(screen->popView);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->button()->titleForState(plat::kStateNormal), "已添加到下载列表");
  EXPECT_EQ(tip->frame().maxY(), screen->bottomView()->frame().origin.y);
  time.advance(6s);
}

TEST_F(MovieControlsTest, LikeCountsOnSuccessAndTheUseStatisticsSetTheCount) {
  server.respond("POST", "/main/v6/P1/3/9/Course/GetVideoUseStatList", 200,
                 R"([{"resource_id": 76, "like_count": 1}, {"resource_id": 77, "like_count": 8}])");
  server.respond("POST", "/main/v6/P1/3/9/Course/AddVideoLikeCount", 200, R"({"result": "ok"})");
  open();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->LikeCount(), 8);
  EXPECT_EQ(screen->playLikeLabel()->text(), "8");
  screen->defaultMsgCenter(MovieViewCtrl::kTagPlayLike);
  EXPECT_FALSE(screen->playLikeBtn()->isEnabled());
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->LikeCount(), 9);
  EXPECT_EQ(screen->playLikeLabel()->text(), "9");
}

TEST_F(MovieControlsTest, AFailedSpanReportWhileOfflineIsQueuedOnce) {
  server.respond("POST", "/main/v3/P1/multi/index", 500, "{}");
  open();
  time.advance(3s);
  listen("setlistNeedToUpdate");
  const int queued = OfflineDataManage::sharedInstance()->getOfflineDataCount();
  screen->updateStudyProgress();
  setOnline(false);
  ASSERT_TRUE(settle());
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), queued + 1);
  EXPECT_EQ(notices.size(), 1u);

  // The close report and the course-progress report still reach the queue once the screen is gone.
  server.respond("POST", "/main/v6/P1/3/9/course/ReportLearningStat", 500, "{}");
  setOnline(true);
  screen->popViewCtrl();
  // The answers are handled on the main queue, after the network went.
  setOnline(false);
  ui.runAnimations();
  std::weak_ptr<MovieViewCtrl> weak = screen;
  screen.reset();
  ui.settle();
  EXPECT_TRUE(weak.expired());
  ASSERT_TRUE(settle());
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), queued + 3);
}

TEST_F(MovieControlsTest, QuizDialogsStopThePlayerAndTheirButtonsActInPortrait) {
  auto player = make();
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 2, "QuestionIds": [17]}])"));
  open(player);
  ASSERT_TRUE(screen->isPortraitDisplayMode());
  time.advance(3s);
  ASSERT_TRUE(screen->portraitAlertView);
  EXPECT_EQ(screen->portraitAlertView->tag(), MovieViewCtrl::kTagPortraitUndoAlert);
  EXPECT_TRUE(screen->isPlayerPause());
  const auto first = screen->portraitAlertView;
  screen->showPortaitAnswerUndoAlertView();
  EXPECT_EQ(screen->portraitAlertView, first) << "one portrait dialog at a time";
  EXPECT_EQ(dialogs(MovieViewCtrl::kTagPortraitUndoAlert).size(), 1u);

  // "重播" goes back to the start.
  const auto undo = std::dynamic_pointer_cast<VMPortraitAlertView>(first);
  ASSERT_EQ(undo->buttons().size(), 2u);
  // The dialog covers the portrait video, and its buttons lie on it.
  EXPECT_EQ(undo->frame(), screen->movieView()->frame());
  for (const auto& button : undo->buttons())
    EXPECT_TRUE(undo->bounds().contains(button->frame())) << button->frame();
  ASSERT_TRUE(ui.tap(undo->buttons().back()));
  EXPECT_FALSE(screen->portraitAlertView);
  EXPECT_EQ(screen->curPosition(), 0);
  EXPECT_NEAR(backEnd()->currentTime(), 0, 0.01);
  EXPECT_FALSE(screen->isPlayerPause());

  // The overlay's final answer for 17 (a number in the list) replaces the entry with text ids.
  screen->setAnswerArr(plat::Value::fromJSON(R"([{"QuestionId": 17, "LastResult": "B"}])"));
  plat::NotificationCenter::defaultCenter()->post(
      MovieViewCtrl::kQuizNotification, plat::Value(),
      plat::Value::dictionary({{"Event", plat::Value("CommitAnswer")},
                               {"QuestionId", plat::Value("17")},
                               {"Answer", plat::Value("A")}}));
  ASSERT_EQ(screen->answerArr()->size(), 1u);
  EXPECT_EQ((*screen->answerArr())[0],
            plat::Value::dictionary({{"QuestionId", plat::Value("17")}, {"LastResult", plat::Value("A")}}));
  plat::NotificationCenter::defaultCenter()->post(
      MovieViewCtrl::kQuizNotification, plat::Value(),
      plat::Value::dictionary({{"Event", plat::Value("CommitAnswer")},
                               {"QuestionId", plat::Value("18")},
                               {"Answer", plat::Value("C")}}));
  ASSERT_EQ(screen->answerArr()->size(), 2u);
  EXPECT_EQ((*screen->answerArr())[1]["Event"].stringValue(), "CommitAnswer");

  // An answered point's tip offers the answered dialog; "继续播放" plays and counts as playing.
  screen->setStudyPosition();
  screen->sliderPressKeyPointIndex(*screen->progressSlider(), 0);
  const auto tip = std::dynamic_pointer_cast<VMPopoverView>(screen->popView);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tag(), MovieViewCtrl::kTagAnswerTip);
  EXPECT_EQ(tip->button()->titleForState(plat::kStateNormal), "练习 1 ");
  ASSERT_TRUE(ui.tap(tip->button()));
  ASSERT_TRUE(screen->portraitAlertView);
  EXPECT_EQ(screen->portraitAlertView->tag(), MovieViewCtrl::kTagPortraitDoneAlert);
  EXPECT_TRUE(screen->isPlayerPause());
  const auto done = std::dynamic_pointer_cast<VMPortraitAlertView>(screen->portraitAlertView);
  ASSERT_EQ(done->buttons().size(), 3u);
  ASSERT_TRUE(ui.tap(done->buttons().back()));
  EXPECT_FALSE(screen->isPlayerPause());
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPlaying);
  time.advance(6s);
}

// A seek past a quiz point stops there with the dialog over the video, not over the bar above it,
// and its buttons stay on the video as the player turns.
TEST_F(MovieControlsTest, AfterASeekTheQuizDialogLiesOverTheVideoBelowTheBarInBothModes) {
  plat::ClassFactory::shared().registerClass<FakeQuizView>(VideoQuizOverlay::kClassName);
  const auto seekTo = [&](double second) {
    time.advance(1s);
    screen->progressSlider()->setValue(second / 600);
    screen->sliderTouchUpInsideAtValue(*screen->progressSlider(), second / 600);
    ui.settle();
  };
  const auto inWindow = [&](const std::shared_ptr<plat::View>& view) {
    return view->convertRectTo(view->bounds(), nullptr);
  };
  const auto buttonsOn = [&](const std::shared_ptr<plat::View>& dialog,
                             const std::vector<std::shared_ptr<plat::Button>>& buttons) {
    ASSERT_FALSE(buttons.empty());
    for (const auto& button : buttons)
      EXPECT_TRUE(dialog->convertRectTo(dialog->bounds(), nullptr)
                      .contains(button->convertRectTo(button->bounds(), nullptr)))
          << button->frame() << " on " << dialog->frame();
  };

  // Portrait: the player embedded at the top of the course home.
  auto player = make();
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 120, "QuestionIds": [17]}])"));
  open(player);
  ASSERT_TRUE(screen->isPortraitDisplayMode());
  seekTo(400);
  const auto portrait = std::dynamic_pointer_cast<VMPortraitAlertView>(screen->portraitAlertView);
  ASSERT_TRUE(portrait);
  EXPECT_EQ(inWindow(portrait), inWindow(screen->movieView()));
  buttonsOn(portrait, portrait->buttons());
  const auto before = inWindow(portrait->buttons().front());
  // Turned, the dialog keeps to the landscape video below the bar, its buttons with it; turned
  // back, they stand where they stood.
  screen->setPortraitDisplayMode(false);
  ui.settle();
  const double bar = screen->headerView()->frame().maxY();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(portrait->frame(), (plat::Rect{{0, bar}, {568, 320 - bar}}));
  buttonsOn(portrait, portrait->buttons());
  screen->setPortraitDisplayMode(true);
  ui.settle();
  EXPECT_EQ(inWindow(portrait), inWindow(screen->movieView()));
  EXPECT_EQ(inWindow(portrait->buttons().front()), before);
  ASSERT_TRUE(ui.tap(portrait->buttons().back()));

  // Landscape: the full-screen player, its header bar across the top.
  screen->setPortraitDisplayMode(false);
  ui.settle();
  seekTo(300);
  const auto undo = alert(MovieViewCtrl::kTagAnswerUndoAlert);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->frame(), (plat::Rect{{0, bar}, {568, 320 - bar}}));
  EXPECT_TRUE(undo->bounds().contains(undo->bgView()->frame())) << undo->bgView()->frame();
  ASSERT_TRUE(screen->quizView());
  EXPECT_EQ(screen->quizView()->frame(), undo->frame());
}

// Dragged past an unanswered quiz point, the thumb is held there and the video and its time stop
// at that point too: the bar and the time show one place.
TEST_F(MovieControlsTest, AThumbHeldAtAQuizPointHoldsTheVideoAndItsTimeThere) {
  plat::ClassFactory::shared().registerClass<FakeQuizView>(VideoQuizOverlay::kClassName);
  auto player = make();
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 120, "QuestionIds": [17]}])"));
  open(player);
  const auto& slider = screen->progressSlider();
  slider->setValue(150.0 / 600);
  ASSERT_TRUE(screen->sliderPanAtKeyPointIndex(*slider, 0));
  ui.settle();
  EXPECT_FALSE(slider->isUpdatethumbRect());
  EXPECT_DOUBLE_EQ(slider->value(), 120.0 / 600);
  EXPECT_EQ(screen->progressLabel()->text(), "02:00/10:00");
  EXPECT_TRUE(screen->isPlayerPause());
}

TEST_F(MovieControlsTest, InLandscapeTheQuizDialogRevealsTheOverlayAndAnUnfinishedCloseStopsAgain) {
  plat::ClassFactory::shared().registerClass<FakeQuizView>(VideoQuizOverlay::kClassName);
  auto player = make();
  player->setPortraitDisplayMode(false);
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 2, "QuestionIds": [17, 18]}])"));
  open(player);
  time.advance(3s);
  const auto overlay = std::dynamic_pointer_cast<FakeQuizView>(screen->quizView());
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->isHidden()) << "opened behind the dialog";
  EXPECT_EQ(overlay->mode, VideoQuizOverlay::kAnswerMode);
  // It covers the landscape player below the header bar, on a screen whose bounds are portrait.
  const double bar = screen->headerView()->frame().maxY();
  EXPECT_EQ(overlay->frame(), (plat::Rect{{0, bar}, {568, 320 - bar}}));
  auto undo = alert(MovieViewCtrl::kTagAnswerUndoAlert);
  ASSERT_TRUE(undo);
  EXPECT_TRUE(undo->isOnlyBtnCancel());
  EXPECT_EQ(undo->frame(), overlay->frame());
  screen->showAnswerUndoAlertView();
  EXPECT_EQ(dialogs(MovieViewCtrl::kTagAnswerUndoAlert).size(), 1u) << "at most one on screen";
  undo = alert(MovieViewCtrl::kTagAnswerUndoAlert);
  ASSERT_TRUE(ui.tap(undo->buttons()[1]));
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_FALSE(undo->superview());

  // Closed with one of two questions answered: hidden again behind a new dialog.
  const auto post = [](plat::Value info) {
    plat::NotificationCenter::defaultCenter()->post(MovieViewCtrl::kQuizNotification, plat::Value(),
                                                    std::move(info));
  };
  post(plat::Value::dictionary({{"Event", plat::Value("CommitAnswer")},
                                {"QuestionId", plat::Value("17")},
                                {"Answer", plat::Value("A")}}));
  post(plat::Value::dictionary({{"Event", plat::Value("CloseQuiz")}}));
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_EQ(screen->quizView(), overlay);
  ASSERT_TRUE(alert(MovieViewCtrl::kTagAnswerUndoAlert));
  EXPECT_TRUE(screen->isPlayerPause());

  // "ContinueVideo" closes it and plays on.
  post(plat::Value::dictionary({{"Event", plat::Value("ContinueVideo")}}));
  EXPECT_FALSE(screen->quizView());
  EXPECT_EQ(overlay->unloads, 1);
  EXPECT_FALSE(screen->isPlayerPause());
  EXPECT_TRUE(screen->progressSlider()->isEnabled());
  plat::ClassFactory::shared().unregisterClass(VideoQuizOverlay::kClassName);
}

TEST_F(MovieControlsTest, ReplayNearTheEndStartsOverAndLeavingTheAppPauses) {
  open();
  time.advance(2s);
  listen(MovieViewCtrl::kMsgCenterNotification);
  // What opening asked for is answered before the count starts.
  ASSERT_TRUE(settle());
  // Leaving the application pauses a playing video and keeps the span.
  server.clearRequests();
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationWillResignActiveNotification);
  EXPECT_TRUE(screen->isPlayerPause());
  EXPECT_EQ(backEnd()->state(), MediaPlayerController::kPaused);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/main/v3/P1/multi/index");

  // At the end the play button turns into replay; replay with under 3 s left starts over.
  ui.tap(screen->playBtn());
  backEnd()->seekToTime(599);
  time.advance(3s);
  ASSERT_EQ(screen->playBtn()->tag(), MovieViewCtrl::kTagReplay);
  ASSERT_TRUE(ui.tap(screen->playBtn()));
  EXPECT_EQ(screen->playBtn()->tag(), MovieViewCtrl::kTagPlay);
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(screen->getSaveHistoryPositionKey()), 0);
  EXPECT_EQ(screen->startPosition(), 0);
  EXPECT_TRUE(screen->playerIsSetup());
  time.advance(1s);
  EXPECT_LT(screen->curPosition(), 5);
}

}  // namespace
