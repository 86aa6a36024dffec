// The player screen's files, addresses, playback and closing, with the platform back-end playing
// scripted movies on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "MovieFixture.h"
#include "appframework/TextDigest.h"
#include "appframework/TipCenter.h"
#include "elearning/video/MediaPlayer/ZUQAVPlayerController.h"
#include "elearning/video/View/VMPopoverView.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/NotificationCenter.h"

using namespace std::chrono_literals;

namespace {

// Each case puts a configured quality and a list of files in a given order through a new player
// and reads back what it chose. The order matters as well as the setting: with 2 configured, {4,
// 3, 2, 1} gives 2, but {1, 2, 3, 4} gives 1, the first file being below the setting already.
TEST_F(MovieTest, FileChoiceKeepsMp4AndUntypedFilesAndTakesTheRunningMinimum) {
  struct Case {
    const char* name;
    long long configured;
    std::vector<int> qualities;
    long long chosen;
    // The labels expected from qualityArr(), in file order and not sorted. Files that take no part
    // have no label: {7, 3, -1} leaves the single label of quality 3, and the fifth file of {4, 3,
    // 2, 1, 0} adds none.
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"best first stops at the configured", 2, {4, 3, 2, 1}, 2, {"超清", "高清", "标清", "流畅"}},
      {"worst first passes the configured", 2, {1, 2, 3, 4}, 1, {"流畅", "标清", "高清", "超清"}},
      {"configured 4 with a file of 4", 4, {3, 4}, 4, {"高清", "超清"}},
      // No file has 4: the best one below it that a file has.
      {"configured 4 without one", 4, {1, 3, 2}, 3, {"流畅", "高清", "标清"}},
      {"a fifth named file takes no part", 9, {4, 3, 2, 1, 0}, 1, {"超清", "高清", "标清", "流畅"}},
      {"out-of-range qualities are skipped", 9, {7, 3, -1}, 3, {"高清"}},
  };
  for (const auto& c : cases) {
    // The setting lives in the shared AppConfig, so it has to be in place before make(): the
    // choice is read back right after it, with no open() in between.
    AppConfig::shareInstance()->setVideoQuality(plat::Value(c.configured));
    plat::Value files = plat::Value::array();
    // The quality is written into both the file name and the address. A choice of 3 must therefore
    // come with q3.mp4 and /q3, which shows that quality, name and address were taken from the
    // same file.
    for (const int quality : c.qualities)
      files.push_back(file("mp4", quality, "q" + std::to_string(quality) + ".mp4",
                           {"http://127.0.0.1:9/q" + std::to_string(quality)}));
    const auto player = make(files);
    EXPECT_EQ(player->curMovieQuality(), c.chosen) << c.name;
    EXPECT_EQ(player->qualityArr(), c.names) << c.name;
    const auto q = std::to_string(c.chosen);
    EXPECT_EQ(player->fileName(), "q" + q + ".mp4") << c.name;
    EXPECT_EQ(player->urlArr(), std::vector<std::string>{"http://127.0.0.1:9/q" + q}) << c.name;
  }

  // With 0 configured no file is at or below the setting. Of the files kept, with qualities 2 and
  // 1, the lower one is chosen. The type is compared without regard to case, so "MP4" stays; a
  // null type stays too, and "flv" is dropped.
  AppConfig::shareInstance()->setVideoQuality(plat::Value(0));
  const auto player =
      make(plat::Value::array({file("MP4", 2, "a.mp4"), file("flv", 1, "b.flv"), file(nullptr, 1, "c.mp4")}));
  // An assertion rather than an expectation, because the next lines index into the array.
  ASSERT_EQ(player->fileArray().size(), 2u);
  EXPECT_EQ(player->fileArray()[0]["FileName"].stringValue(), "a.mp4");
  EXPECT_EQ(player->fileArray()[1]["FileName"].stringValue(), "c.mp4");
  EXPECT_EQ(player->curMovieQuality(), 1);
  EXPECT_EQ(player->fileName(), "c.mp4");
}

// joinPath, isNetworkPath and formatAvailableLocalPath are static and work on the text alone, so
// no player is needed until the mirrors are read at the end.
TEST_F(MovieTest, AddressesJoinBaseAndNameWithOneSlash) {
  // Repeated slashes shrink to one wherever they stand, in the base, in the name or at the seam,
  // except for the two that follow the scheme. An empty name adds no trailing slash, and a local
  // path keeps its spaces, since escaping belongs to formatAvailableLocalPath.
  const std::vector<std::tuple<std::string, std::string, std::string>> joins = {
      {"http://h.test/base", "v/a.mp4", "http://h.test/base/v/a.mp4"},
      {"https://h.test/base/", "/v//a.mp4", "https://h.test/base/v/a.mp4"},
      {"http://h.test//base", "a.mp4", "http://h.test/base/a.mp4"},
      {"rtmp://h.test/x", "a.mp4", "rtmp://h.test/x/a.mp4"},
      {"http://h.test/base", "", "http://h.test/base"},
      {"/var/mobile/My Videos/a.mp4", "", "/var/mobile/My Videos/a.mp4"},
  };
  for (const auto& [base, name, joined] : joins)
    EXPECT_EQ(MovieViewCtrl::joinPath(base, name), joined) << base << " + " << name;

  EXPECT_FALSE(MovieViewCtrl::isNetworkPath("file:///a.mp4"));
  EXPECT_FALSE(MovieViewCtrl::isNetworkPath("/var/a.mp4"));
  EXPECT_TRUE(MovieViewCtrl::isNetworkPath("http://h/a.mp4"));
  EXPECT_TRUE(MovieViewCtrl::isNetworkPath("FILE://x"));
  // The local path gains the file scheme with "localhost" as host, and its space becomes %20. The
  // path without a space below gains only the prefix.
  EXPECT_EQ(MovieViewCtrl::formatAvailableLocalPath("/var/My Videos/a.mp4"),
            "file://localhost/var/My%20Videos/a.mp4");
  EXPECT_EQ(MovieViewCtrl::formatAvailableLocalPath("/var/videos/a.mp4"),
            "file://localhost/var/videos/a.mp4");

  auto player = make();
  EXPECT_EQ(player->getVideoUrl(), std::string(kMirror1) + "/v/a.mp4");
  // The default file's addresses end at index 1. Past them the result is nullopt rather than an
  // empty text, which lets a caller tell "no mirror left" from an address.
  player->setCurUrlIndex(2);
  EXPECT_EQ(player->getVideoUrl(), std::nullopt);
}

TEST_F(MovieTest, OpeningPlaysTheFirstMirrorWithThePlatformBackEnd) {
  // The key is worked out from account, video and course, so a throwaway player yields the same
  // key that the player under test will look up. The value must be stored before open(), which
  // reads it.
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(plat::Value(120), make()->getSaveHistoryPositionKey()));
  auto player = make();
  player->setLikeCount(12);
  open(player);
  // The cast to the concrete class is itself the check that the platform back-end was picked; the
  // lines below would dereference null without the assertion.
  const auto backEnd = std::dynamic_pointer_cast<ZUQAVPlayerController>(player->mediaPlayer());
  ASSERT_TRUE(backEnd);
  EXPECT_EQ(backEnd->mediaURL(), std::string(kMirror1) + "/v/a.mp4");
  EXPECT_EQ(backEnd->mediaName(), "第一讲");
  EXPECT_EQ(backEnd->mediaId(), "77");
  EXPECT_EQ(backEnd->mediaView()->superview(), player->movieView());
  EXPECT_TRUE(player->playerIsSetup());
  EXPECT_FALSE(player->isPlayerPause());
  // The stored second is already the start of the span, although the back-end has not moved yet;
  // the seek follows with the first tick.
  EXPECT_EQ(player->startPosition(), 120);
  EXPECT_EQ(player->playLikeLabel()->text(), "12");
  // A first start sends the replay event and then the play event. Resuming a loaded address sends
  // only the replay event.
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"EL_train_learn2_replay_video", "EL_train_learn2_play_video"}));
  EXPECT_TRUE(plat::Application::shared().idleTimerDisabled());
  // The swipe-back gesture stays enabled on the navigation controller. It is the player that turns
  // it down when asked whether the gesture may begin.
  const auto swipeBack = nav->interactivePopGestureRecognizer();
  EXPECT_TRUE(swipeBack->isEnabled());
  EXPECT_FALSE(player->gestureRecognizerShouldBegin(*swipeBack));

  // The first tick seeks to the resume second.
  time.advance(1s);
  // A lower bound, because the movie may have run on a little after the seek within the same
  // second.
  EXPECT_GE(backEnd->currentTime(), 120);
  // The pending resume second is back at 0 once it has been used, so nothing is left to seek to on
  // later ticks.
  EXPECT_EQ(player->firstStartPosition(), 0);
  EXPECT_TRUE(player->loadMovieView()->isHidden());
  // Ten more seconds from at least 120 give at least 130. The stored value is compared with the
  // position cut to whole seconds, as the key holds an integer.
  time.advance(10s);
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(player->getSaveHistoryPositionKey()),
            static_cast<long long>(player->curPosition()));
  EXPECT_GE(player->curPosition(), 130);
}

TEST_F(MovieTest, StartingTheSameAddressOnlyResumes) {
  open();
  const auto backEnd = screen->mediaPlayer();
  time.advance(2s);
  screen->_pauseMoviePlay();
  screen->_pauseMoviePlay();
  EXPECT_EQ(backEnd->state(), MediaPlayerController::kPaused);
  // Four events: the two of the opening and one for each pause call.
  EXPECT_EQ(listener->events.size(), 4u);
  EXPECT_EQ(listener->events[2], "EL_train_learn1_pause_video");
  EXPECT_EQ(listener->events[3], "EL_train_learn1_pause_video")
      << "the event is sent even when already paused";

  // The item is kept before playback starts again. Finding the same pointer afterwards proves that
  // the movie was resumed and not loaded anew, which the address alone could not show.
  const auto item = std::dynamic_pointer_cast<ZUQAVPlayerController>(backEnd)->playerItem();
  screen->_startPlayback();
  EXPECT_EQ(std::dynamic_pointer_cast<ZUQAVPlayerController>(backEnd)->playerItem(), item) << "not reloaded";
  EXPECT_EQ(backEnd->state(), MediaPlayerController::kPlaying);
  EXPECT_EQ(listener->events.back(), "EL_train_learn2_replay_video") << "no play event";
  EXPECT_EQ(listener->events.size(), 5u);

  // Another address re-targets the same back-end.
  screen->setCurUrlIndex(1);
  // resetPlay() takes its address from the current index, so the index has to be set first. The
  // back-end object stays and only its address changes. No time has passed on the manual clock, so
  // the label shows its starting text.
  screen->resetPlay();
  EXPECT_EQ(screen->mediaPlayer(), backEnd);
  EXPECT_EQ(backEnd->mediaURL(), std::string(kMirror2) + "/v/a.mp4");
  EXPECT_EQ(screen->progressLabel()->text(), "00:00");
  EXPECT_EQ(listener->events.back(), "EL_train_learn2_play_video");
}

// The parent type selects the family of event names: 3 gives the EL_career names, the fixture's
// default gives the EL_train names, and 0 sends nothing at all.
TEST_F(MovieTest, AnalyticsFollowTheKindOfCourse) {
  auto player = make();
  // Set before open(), since opening already sends the first two events.
  player->setParentType(3);
  open(player);
  player->defaultMsgCenter(MovieViewCtrl::kTagVideo);  // no slides: nothing changes
  // Neither this call nor the one above sends an event, so the list still holds just the two from
  // the opening.
  player->setPortraitDisplayMode(false);
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"EL_career_learn2_replay_video", "EL_career_learn2_play_video"}));
  player->_pauseMoviePlay();
  EXPECT_EQ(listener->events.back(), "EL_career_learn1_pause_video");
  EXPECT_EQ(listener->params.back().stringValue(), "暂停");

  // Cleared so that the emptiness check below speaks only of what follows.
  listener->events.clear();
  auto quiet = make();
  quiet->setParentType(0);
  ui.showInNavigation(std::make_shared<plat::ViewController>())->pushViewController(quiet, false);
  ui.settle();
  quiet->_pauseMoviePlay();
  EXPECT_TRUE(listener->events.empty());
  // Without analytics the pause itself still takes effect.
  EXPECT_TRUE(quiet->isPlayerPause());
  quiet->dismissNotification();
}

TEST_F(MovieTest, AMirrorThatFailsGivesWayToTheNext) {
  // The script makes the first mirror fail with the given message. It must be registered before
  // open(), which asks for that address.
  plat::NetworkMovies::script(std::string(kMirror1) + "/v/a.mp4", {0, {}, "无法连接"});
  open();
  // The failure is delivered on the clock. Handling it moves the index from 0 to 1, points the
  // back-end at the second mirror and starts it, with no further call from the test.
  time.settle();
  EXPECT_EQ(screen->curUrlIndex(), 1);
  EXPECT_EQ(screen->mediaPlayer()->mediaURL(), std::string(kMirror2) + "/v/a.mp4");
  EXPECT_EQ(screen->mediaPlayer()->state(), MediaPlayerController::kPlaying);
  // One report, for the mirror that failed, made of its address and the back-end's message joined
  // by a bar.
  EXPECT_EQ(errorReports, std::vector<std::string>{std::string(kMirror1) + "/v/a.mp4|无法连接"});
}

// The same file without addresses is shown in two ways: as a child of the course home's
// controller, and as a controller pushed on the stack. Both tell the learner and post the notice;
// only the pushed one also removes itself.
TEST_F(MovieTest, NoMirrorTellsAndClosesOnlyAPlayerThatIsItsOwnScreen) {
  // Collects the command from each notice, in order, so that the count shows how often the player
  // asked and the text shows what for.
  std::vector<plat::Value> commands;
  plat::NotificationCenter::defaultCenter()->addObserver(
      MovieViewCtrl::kMsgCenterNotification, [&](const plat::Notification& notice) {
        commands.push_back(notice.userInfo[MovieViewCtrl::kMsgCenterKey]);
        EXPECT_TRUE(notice.object.as<MovieViewCtrl>());
      });
  // Embedded in the course home: the home removes it.
  auto home = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto embedded = make(plat::Value::array({file("mp4", 2, "v/a.mp4", {})}));
  home->topViewController()->addChildViewController(embedded);
  home->topViewController()->view()->addSubview(embedded->view());
  ui.settle();
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "视频播放失败");
  // The stack is untouched: an embedded player must not pop its host's screen. It sends the
  // "popResourceCtrl" command instead and leaves the removal to the host.
  EXPECT_EQ(home->viewControllers().size(), 1u);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].stringValue(), "popResourceCtrl");
  embedded->dismissNotification();

  // Its own screen: popped.
  auto player = make(plat::Value::array({file("mp4", 2, "v/a.mp4", {})}));
  home->pushViewController(player, false);
  ui.settle();
  // The pop is animated, so the stack is counted only after the animations have run.
  ui.runAnimations();
  EXPECT_EQ(home->viewControllers().size(), 1u);
  // The notice is posted in this case as well, which raises the count from 1 to 2.
  EXPECT_EQ(commands.size(), 2u);
  player->dismissNotification();
}

// Fakes the quiz overlay the player creates by name.
TEST_F(MovieTest, QuizOverlayOpensOnceOverTheScreenAndSharesTheAnswers) {
  // The player asks the factory for this class name when it first needs the overlay, so the
  // registration must come before showQuestionView. The factory is shared, hence the matching
  // unregistration at the end of the test.
  plat::ClassFactory::shared().registerClass<FakeQuizView>(VideoQuizOverlay::kClassName);
  auto player = make();
  player->setSerialId("S1");
  // One id is a number and the other a text; the overlay receives both as text.
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 30, "QuestionIds": [11, "12"]}])"));
  open(player);
  player->showQuestionView(1, VideoQuizOverlay::kAnswerMode);
  EXPECT_FALSE(player->quizView()) << "no such quiz point";
  player->showQuestionView(0, VideoQuizOverlay::kReviewMode);
  const auto overlay = std::dynamic_pointer_cast<FakeQuizView>(player->quizView());
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->superview(), player->view());
  EXPECT_EQ(overlay->ids, (std::vector<std::string>{"11", "12"}));
  // Compares the pointers. An answer added by the overlay is thus seen by the player's own checks
  // without being passed back.
  EXPECT_EQ(overlay->list, player->answerArr()) << "the same list, not a copy";
  EXPECT_EQ(overlay->mode, VideoQuizOverlay::kReviewMode);
  EXPECT_EQ(overlay->shown, 0);
  EXPECT_TRUE(overlay->portraitLayout);
  // Seeking is blocked while a quiz is up; closing the overlay must enable the slider again.
  EXPECT_FALSE(player->progressSlider()->isEnabled());
  player->showQuestionView(0, VideoQuizOverlay::kAnswerMode);
  EXPECT_EQ(player->quizView(), overlay) << "one at a time";

  // The local pointer keeps the overlay alive after the player lets go of it, so its unload count
  // and its missing superview can still be read.
  player->closeQuestionView();
  EXPECT_FALSE(player->quizView());
  EXPECT_EQ(overlay->unloads, 1);
  EXPECT_FALSE(overlay->superview());
  EXPECT_TRUE(player->progressSlider()->isEnabled());
  plat::ClassFactory::shared().unregisterClass(VideoQuizOverlay::kClassName);
}

TEST_F(MovieTest, ClosingReportsTheSpanAndTheStatisticsAfterTheScreenIsGone) {
  open();
  time.advance(3s);
  // Watches the player without owning it. Once the fixture's pointer is reset, expiry proves that
  // no timer or pending callback still holds the player.
  std::weak_ptr<MovieViewCtrl> weak = screen;
  screen->popViewCtrl();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  screen.reset();
  ui.settle();
  EXPECT_TRUE(weak.expired());
  // The requests are awaited only after the player is gone, so sending them must not depend on it
  // being alive.
  ASSERT_TRUE(settle());
  std::vector<std::string> paths;
  for (const auto& request : server.requests())
    paths.push_back(request.path);
  // Looked up anywhere in the list, because the order in which the two requests arrive is not part
  // of the check.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/main/v3/P1/multi/index"), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/main/v6/P1/3/9/course/ReportLearningStat"), paths.end());
}

TEST_F(MovieTest, TheEndShowsReplayAndReportsTheSpan) {
  open();
  time.advance(1s);
  // The movie lasts 600 seconds, so 5 remain after the seek and the 6 seconds below run past the
  // end.
  screen->mediaPlayer()->seekToTime(595);
  time.advance(6s);
  EXPECT_EQ(screen->mediaPlayer()->state(), MediaPlayerController::kEnded);
  EXPECT_EQ(screen->playBtn()->tag(), MovieViewCtrl::kTagReplay);
  EXPECT_DOUBLE_EQ(screen->curPosition(), 600);
  // The span counts from 0 again, ready for a replay from the beginning.
  EXPECT_EQ(screen->startPosition(), 0);
  EXPECT_EQ(screen->progressLabel()->text(), "10:00/10:00");
  ASSERT_TRUE(screen->saveVideoStatModel());
  EXPECT_EQ(screen->saveVideoStatModel()->endSecond, 600) << "the last tick came before the end";
}

TEST_F(MovieTest, BufferingShowsTheIndicatorAndCountsThePlayOnce) {
  int useStatChanges = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(
      "CourseCenter_VideoUseStatChange", [&](const plat::Notification&) { ++useStatChanges; });
  auto player = make();
  player->setPortraitDisplayMode(false);
  open(player);
  time.advance(1s);
  // The item is fetched so that its buffer flag can be switched by hand. The indicator follows
  // each switch at once, without moving the clock.
  const auto item = std::dynamic_pointer_cast<ZUQAVPlayerController>(player->mediaPlayer())->playerItem();
  item->setPlaybackBufferEmpty(true);
  EXPECT_FALSE(player->bufferView()->isHidden());
  EXPECT_FALSE(player->bufferView()->tipLabel()->isHidden()) << "the hint shows in landscape";
  item->setPlaybackBufferEmpty(false);
  EXPECT_TRUE(player->bufferView()->isHidden());
  // A second round of buffering, to show that the notice and the play count belong to the first
  // one alone.
  item->setPlaybackBufferEmpty(true);
  item->setPlaybackBufferEmpty(false);
  EXPECT_EQ(useStatChanges, 1) << "only at the first buffering";
  ASSERT_TRUE(settle());
  std::size_t counts = 0;
  for (const auto& request : server.requests())
    counts += request.path == "/main/v6/P1/3/9/Course/AddVideoPlayCount";
  EXPECT_EQ(counts, 1u);
  EXPECT_TRUE(player->isAddVideoPlayCount());
  // The second watched before the buffering is offered back; its tip goes by itself.
  const auto tip = std::dynamic_pointer_cast<VMPopoverView>(player->popView);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tag(), MovieViewCtrl::kTagHistoryTip);
  // 00:01 is the single second played before the buffer ran empty.
  EXPECT_EQ(tip->button()->titleForState(plat::kStateNormal), "您上次观看到 00:01");
  time.advance(6s);
  EXPECT_TRUE(tip->isHidden());
}

TEST_F(MovieTest, DisappearingPausesAPlayingBackEnd) {
  open();
  time.advance(1s);
  // Pushing another controller hides the player without closing it: it stays on the stack and is
  // still held by the fixture, so its state can be read afterwards.
  nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  EXPECT_EQ(screen->mediaPlayer()->state(), MediaPlayerController::kPaused);
  EXPECT_TRUE(screen->isPlayerPause());
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
  EXPECT_EQ(screen->playBtn()->imageForState(plat::kStateNormal).name(), "video_play.png");
}

TEST_F(MovieTest, ResumeSecondsBelongToAccountVideoAndCourse) {
  const auto player = make();
  const auto key = player->getSaveHistoryPositionKey();
  EXPECT_EQ(key.size(), 32u);
  // The key is the upper-case MD5 of a prefix, the account, the video and the course, hence its 32
  // characters.
  EXPECT_EQ(key, appfw::md5Upper("VideoHistoryPosition_ann_77_9"));
  // The same player gives another key after the switch, so the account is read at each call and
  // not kept from creation.
  setAccount("bob");
  EXPECT_NE(player->getSaveHistoryPositionKey(), key);
  // The first account is restored before the course changes, so that only one part of the key
  // differs at a time.
  setAccount("ann");
  player->setCourseId(plat::Value(10));
  EXPECT_NE(player->getSaveHistoryPositionKey(), key);
}

TEST_F(MovieTest, TicksStoreTheSecondAndZeroNearTheEnd) {
  open();
  time.advance(1s);
  screen->mediaPlayer()->seekToTime(580);
  time.advance(1s);
  // 581 leaves 19 of the 600 seconds and is stored as it is; 593, below, leaves 7 and is stored as
  // 0, so that the next viewing starts from the beginning.
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(screen->getSaveHistoryPositionKey()), 581);
  screen->mediaPlayer()->seekToTime(592);
  time.advance(1s);
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(screen->getSaveHistoryPositionKey()), 0);

  // While the duration is not known the second is kept as it is.
  screen->mediaPlayer()->pause();
  // This player was never opened, so it has no back-end to give a duration. It shares its key with
  // the one on screen. With 600 known, 595 would have been stored as 0, as 593 was.
  auto unknown = make();
  unknown->setCurPosition(595);
  unknown->saveHistoryPosition();
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(unknown->getSaveHistoryPositionKey()), 595);
}

TEST_F(MovieTest, OfflineSpansMergeIntoTheirRecords) {
  open();
  setOnline(false);
  // Acts as if the learner had watched from one second to another, then merges that span into the
  // records.
  const auto span = [&](long long from, long long to) {
    screen->setStartPosition(static_cast<double>(from));
    screen->setCurPosition(static_cast<double>(to));
    screen->makeMyOfflineData();
  };
  const auto records = [&] {
    std::vector<std::pair<long long, long long>> all;
    for (const auto& record : screen->myOfflineDataArray())
      all.emplace_back(record->startSecond, record->endSecond);
    return all;
  };
  using Spans = std::vector<std::pair<long long, long long>>;
  span(100, 110);
  span(100, 120);
  EXPECT_EQ(records(), (Spans{{100, 120}}));
  // Sharing an edge is enough: 120 is where 100-120 ends, so the record grows to 100-260 instead
  // of a second one being added.
  span(120, 260);
  EXPECT_EQ(records(), (Spans{{100, 260}}));
  // An overlap at the front moves only the start: the end stays at 260 and is not cut back to 150.
  // A span inside the record, as 120-180 next, changes nothing.
  span(50, 150);
  EXPECT_EQ(records(), (Spans{{50, 260}}));
  span(120, 180);
  EXPECT_EQ(records(), (Spans{{50, 260}}));
  span(20, 300);  // covers the record on both sides: widened
  EXPECT_EQ(records(), (Spans{{20, 300}}));
  // A gap lies between 300 and 400, so a record of its own is added.
  span(400, 450);
  EXPECT_EQ(records(), (Spans{{20, 300}, {400, 450}}));
  span(500, 490);  // reversed right after a resume seek: nothing watched
  EXPECT_EQ(records().size(), 2u);
  EXPECT_EQ(records()[0].second, 300);

  // Reporting offline merges instead of sending.
  screen->setStartPosition(450);
  screen->setCurPosition(470);
  screen->updateStudyProgress();
  // 450-470 touches the end of 400-450 and extends that second record; the first is left alone.
  EXPECT_EQ(records(), (Spans{{20, 300}, {400, 470}}));

  // Each record is handed over once.
  setOnline(true);
  screen->saveMyOfflineData();
  EXPECT_TRUE(screen->myOfflineDataArray().empty());
  screen->saveMyOfflineData();
  ASSERT_TRUE(settle());
  std::size_t spans = 0;
  for (const auto& request : server.requests())
    spans += request.path == "/main/v3/P1/multi/index";
  // One request for each of the two records, and none from the second call, which found the list
  // empty.
  EXPECT_EQ(spans, 2u);
}

// Left otherwise than by its own close (the course's back or its panel closed), a player watched
// offline hands over what it holds, the seconds since its last merge too, rather than losing it.
TEST_F(MovieTest, AViewingOfflineIsHandedOverWhenThePlayerIsRemovedByItsOpener) {
  open();
  setOnline(false);
  time.advance(25s);
  ASSERT_EQ(screen->myOfflineDataArray().size(), 1u) << "the idle ticks merged the span";
  const long long watched = static_cast<long long>(screen->curPosition());
  // The position is already past the merged record's end, so some seconds exist only in the
  // player. Without this the test could not show that they are handed over too.
  ASSERT_GT(watched, screen->myOfflineDataArray().front()->endSecond);
  std::weak_ptr<MovieViewCtrl> weak = screen;
  // Popped through the navigation controller, which bypasses the player's own popViewCtrl().
  nav->popViewController(false);
  screen.reset();
  ui.settle();
  ASSERT_TRUE(weak.expired());
  ASSERT_TRUE(settle());
  // Gathers the "urls" parts of the multipart requests, where the reported spans travel.
  std::vector<std::string> spans;
  for (const auto& request : server.requests())
    if (request.path == "/main/v3/P1/multi/index")
      for (const auto& part : request.parts)
        if (part.name == "urls") spans.push_back(part.content);
  // A single report from 0 to the last second watched: the record and the unmerged rest are joined
  // before sending.
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_NE(spans.front().find("videoId=77"), std::string::npos) << spans.front();
  EXPECT_NE(spans.front().find(
                "vs=" + SaveVideoStatModel::encryptVideoId(77, 4, 0, static_cast<std::int32_t>(watched))),
            std::string::npos)
      << spans.front() << " for 0-" << watched;
}

TEST_F(MovieTest, KeyPointsWaitForAKnownDuration) {
  auto player = make();
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 300}, {"QuestionInTime": 120}])"));
  EXPECT_TRUE(player->getKeyPointArr().empty()) << "no back-end, no duration";
  // The points are put in order of their time as they are set, whether or not their places on the
  // bar can be worked out yet.
  EXPECT_EQ(player->questionInfoArr()[0]["QuestionInTime"].integerValue(), 120) << "sorted all the same";
}

TEST_F(MovieTest, QuizPointsStopAtTheFirstUnansweredOne) {
  auto player = make();
  player->setQuestionInfoArr(plat::Value::fromJSON(R"([
    {"QuestionInTime": 300, "QuestionIds": [11, 12]},
    {"QuestionInTime": 120, "QuestionIds": ["13"]},
    {"QuestionInTime": 200, "QuestionIds": []}])"));
  // Only 11 is answered here. The points are sorted by time, so the indexes below mean 0 for 120
  // seconds, 1 for 200 and 2 for 300.
  player->setAnswerArr(plat::Value::fromJSON(R"([{"QuestionId": "11", "Answers": ["A"]}])"));
  open(player);
  time.advance(1s);
  EXPECT_EQ(player->isStudyPointShow(), 1);
  ASSERT_EQ(player->questionInfoArr().size(), 3u);
  EXPECT_EQ(player->questionInfoArr()[0]["QuestionInTime"].integerValue(), 120);
  EXPECT_EQ(player->questionInfoArr()[2]["QuestionInTime"].integerValue(), 300);
  const auto& keyPoints = player->progressSlider()->keyPointArr();
  ASSERT_EQ(keyPoints.size(), 3u);
  // A place on the bar is the time divided by the duration: 120 / 600 = 0.2 and 300 / 600 = 0.5.
  EXPECT_FLOAT_EQ(static_cast<float>(keyPoints[0].doubleValue()), 0.2f);
  EXPECT_FLOAT_EQ(static_cast<float>(keyPoints[2].doubleValue()), 0.5f);

  EXPECT_FALSE(player->checkQuesitonIsAnswerAtIndex(0));
  EXPECT_TRUE(player->checkQuesitonIsAnswerAtIndex(1)) << "a point without questions holds nothing";
  // Question 11 is answered but 12 is not, and a point counts as answered only with all its
  // questions. The index 3 below is past the last point and gives false.
  EXPECT_FALSE(player->checkQuesitonIsAnswerAtIndex(2));
  EXPECT_FALSE(player->checkQuesitonIsAnswerAtIndex(3));
  // Added straight to the shared list; the check reads it afresh at each call, so no setter is
  // needed.
  player->answerArr()->push_back(plat::Value::fromJSON(R"({"QuestionId": 12})"));
  EXPECT_TRUE(player->checkQuesitonIsAnswerAtIndex(2)) << "ids compare as text";

  // 119 lies before the first point, so the check passes and leaves playback alone.
  EXPECT_TRUE(player->checkVideoSecondIsAnswerAtSecond(119));
  EXPECT_FALSE(player->isPlayerPause());
  // The check also acts: it records the index of the point that stops the learner and pauses
  // playback. Though 400 is past all three points, it is the one at 120 that counts.
  EXPECT_FALSE(player->checkVideoSecondIsAnswerAtSecond(400)) << "seeking past stops at the earliest";
  EXPECT_EQ(player->showQuestionIndex(), 0);
  EXPECT_TRUE(player->isPlayerPause());
  EXPECT_EQ(player->mediaPlayer()->state(), MediaPlayerController::kPaused);

  // Playback reaching the point stops there.
  player->answerArr()->push_back(plat::Value::fromJSON(R"({"QuestionId": "13"})"));
  // Questions 11, 12 and 13 are now answered and the point at 200 has none, so nothing holds the
  // learner back before 400.
  EXPECT_TRUE(player->checkVideoSecondIsAnswerAtSecond(400));
  player->closeQuestionView();
  EXPECT_TRUE(player->progressSlider()->isEnabled());
}

}  // namespace

namespace {

// Resumed where the learner stopped, the bar's knob stands where the time says: past a quiz point
// already answered, and at one not answered yet, where the video stops.
TEST_F(MovieTest, AResumedVideoShowsItsKnobWhereItsTimeSays) {
  struct Case {
    const char* name;
    // Null means a video without a quiz; "[]" means a quiz that has no answers yet.
    const char* answers;
    const char* time;
    // The expected place of the knob: 150 / 600 = 0.25 at the resume second, or 60 / 600 = 0.1
    // when the quiz point at 60 stops the video first.
    double fraction;
  };
  for (const auto& c : {Case{"no quiz", nullptr, "02:30/10", 0.25},
                        Case{"answered", R"([{"QuestionId": 17}])", "02:30/10", 0.25},
                        Case{"not answered", "[]", "01:00/10", 0.1}}) {
    SCOPED_TRACE(c.name);
    auto player = make();
    if (c.answers) {
      player->setQuestionInfoArr(plat::Value::fromJSON(R"([{"QuestionInTime": 60, "QuestionIds": [17]}])"));
      player->setAnswerArr(plat::Value::fromJSON(c.answers));
    }
    // Stored before open(), which takes the resume second from there.
    player->storeHistoryPosition(150);
    open(player);
    time.advance(600ms);
    ui.settle();
    // The first eight characters hold the position and the start of the duration, as in "02:30/10"
    // of "02:30/10:00".
    EXPECT_EQ(player->progressLabel()->text().substr(0, 8), c.time);
    const auto& slider = player->progressSlider();
    // The value and the drawn knob are checked apart, since a right value does not prove that the
    // knob was laid out again to match it.
    EXPECT_NEAR(slider->value(), c.fraction, 0.01);
    EXPECT_NEAR(slider->thumbRect().midX(), slider->bounds().width() * c.fraction, 3)
        << slider->bounds().width();
    // Each round opens a new player, so the fixture's hold on this one is dropped before the next.
    screen->dismissNotification();
    screen.reset();
  }
}

}  // namespace
