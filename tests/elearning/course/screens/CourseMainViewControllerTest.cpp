// The course home as a learner meets it: the layout and its segments, the access rules, sharing,
// leaving, the resource panel with its close flow and player commands, the sign-up bar and the
// one-shot timer.

#include <gtest/gtest.h>

#include <cmath>

#include "elearning/course/screens/CourseHomeFixture.h"

namespace {

using plat::Value;

// Frames are worked out from the view's width and the top inset, so the checks hold on a screen of
// any size. With a width of 320 the header is 320 * 9 / 16 = 180 high, the segment bar runs from
// inset + 180 to inset + 218, and the pages start at that lower edge.
TEST_F(CourseHomeTest, OpensWithTheHeaderTheSegmentBarAndTheCatalogueShown) {
  const auto screen = open(1);
  const double w = width(*screen);
  const double top = CourseMainViewController::topInset();
  EXPECT_EQ(screen->headerView()->frame(), (plat::Rect{{0, top}, {w, w * 9 / 16}}));
  EXPECT_EQ(screen->segmentView()->frame(), (plat::Rect{{0, top + w * 9 / 16}, {w, 38}}));
  ASSERT_TRUE(screen->segmentView()->btnMsgArray());
  ASSERT_EQ(screen->segmentView()->btnMsgArray()->size(), 3u);
  EXPECT_EQ(screen->segmentView()->btnMsgArray()->at(0).bankId, CourseMainViewController::kBriefSegment);
  const auto& pages = *screen->contentScrollView();
  EXPECT_EQ(pages.frame().origin.y, screen->segmentView()->frame().maxY());
  EXPECT_EQ(pages.contentSize().width, 3 * w);
  // The three pages lie side by side: the brief at 0, the catalogue at w, the questions at 2w. An
  // offset of w therefore means that the screen opens on the middle page, although the brief is
  // the first button of the bar.
  EXPECT_EQ(pages.contentOffset().x, w);
  EXPECT_EQ(screen->detailCtrl()->view()->frame().origin.x, w);
  // The list tag is not the page index: the catalogue is 0, the questions are 2 and the brief is
  // 4, while their pages are 1, 2 and 0 from the left.
  EXPECT_EQ(screen->curListTag(), 0);
  EXPECT_TRUE(screen->closeBtn()->isHidden());
  EXPECT_EQ(screen->navigationItem().title(), "Algebra");
  EXPECT_TRUE(screen->navigationItem().rightBarButtonItem());
  // The target's course list is asked for at every appearance.
  EXPECT_EQ(requestsTo("/main/v3/P1/2/target/courselearninglist").size(), 1u);
}

// Each round walks from the catalogue to the questions, the brief and back, first by a tap and
// then by two swipes. The parent type changes the reported events but not the paging: type 0 moves
// through the same tags and offsets and reports nothing.
TEST_F(CourseHomeTest, SegmentsSwitchPagesAndReportByParentType) {
  struct Case {
    int parentType;
    std::vector<std::string> events;
  };
  // The strings are compared letter by letter, and they do not follow one pattern: type 3 reports
  // its question page as "qa" where types 1 and 2 say "question".
  const std::vector<Case> cases = {
      {1, {"EL_pulic_learn1_question 问答", "EL_pulic_learn1_brief 简介", "EL_pulic_learn1_catalog 目录"}},
      {2, {"EL_train_learn1_question 问答", "EL_train_learn1_brief 简介", "EL_train_learn1_catalog 目录"}},
      {3, {"EL_career_learn1_qa 问答", "EL_career_learn1_brief 简介", "EL_career_learn1_catalog 目录"}},
      {0, {}},
  };
  for (const auto& c : cases) {
    const auto screen = open(c.parentType);
    const double w = width(*screen);
    screen->segmentView()->setBtnSelect(CourseMainViewController::kCatalogSegment);  // the same: only logged
    EXPECT_TRUE(listener->events.empty()) << c.parentType;
    screen->segmentView()->setBtnSelect(CourseMainViewController::kAnswerSegment);
    // The tap scrolls the pages with an animation, so the offset is read after it has run.
    ui.runAnimations();
    EXPECT_EQ(screen->curListTag(), 2);
    EXPECT_EQ(screen->contentScrollView()->contentOffset().x, 2 * w);
    // A swipe to the first page selects the brief; one back to the middle the catalogue.
    screen->contentScrollView()->setContentOffset({0, 0});
    // Setting the offset alone does not tell the screen that a swipe has ended. The test makes the
    // delegate call that a scroll view makes when it comes to rest, and the screen derives the
    // segment from the offset it finds then.
    screen->scrollViewDidEndDecelerating(*screen->contentScrollView());
    EXPECT_EQ(screen->curListTag(), 4);
    screen->contentScrollView()->setContentOffset({w, 0});
    screen->scrollViewDidEndDecelerating(*screen->contentScrollView());
    EXPECT_EQ(screen->curListTag(), 0);
    // The whole list is compared, so an event sent twice, for instance once by the swipe and once
    // by the segment it selects, fails here as well as one that is left out.
    EXPECT_EQ(listener->events, c.events) << c.parentType;
    nav->popViewController(false);
    ui.settle();
  }
}

// The rules depend on the parent type. Types 2 and 3 are judged by the main type, type 1 by the
// enrolment flag, and type 0 lets a signed-in learner through. With no user signed in, the login
// page is opened instead of a tip.
TEST_F(CourseHomeTest, AccessRulesRefuseInTurn) {
  struct Case {
    int parentType;
    std::int64_t mainType;
    bool signedIn;
    bool enrolled;
    bool allowed;
    std::string tip;
    std::optional<appfw::TipKind> kind;
  };
  // Two pairs show which field decides. {2, 1} and {2, 7} both have no enrolment, yet the first is
  // refused and the second allowed, so the main type counts there. The two rows {1, 0} differ in
  // the enrolment flag alone and come out differently. The refusal for type 1 is a plain message,
  // while those for types 2 and 3 are failures.
  const std::vector<Case> cases = {
      {2, 0, false, false, false, "", std::nullopt},
      {2, 1, true, false, false, "请先报名课程再学习", appfw::TipKind::Failure},
      {2, 3, true, false, false, "请先报名培训再学习", appfw::TipKind::Failure},
      {2, 4, true, false, false, "培训未通过，请重新学习", appfw::TipKind::Failure},
      {2, 5, true, false, false, "报名审核中", appfw::TipKind::Failure},
      {3, 9, true, false, false, "请先设为目标再学习", appfw::TipKind::Failure},
      {2, 7, true, false, true, "", std::nullopt},
      {3, 8, true, false, true, "", std::nullopt},
      {1, 0, true, false, false, "请先报名课程再学习", appfw::TipKind::Message},
      {1, 0, true, true, true, "", std::nullopt},
      {0, 0, true, false, true, "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto screen = open(c.parentType, c.mainType);
    // The tip centre is shared by all screens. A tip left from the case before would otherwise be
    // read as the answer of this one.
    appfw::TipCenter::shared().dismissTips();
    listener->pages.clear();
    // The user is removed after the screen has opened, so that the login page counted below comes
    // from the judgement and not from the opening.
    if (!c.signedIn) UCManager::setCurrentUser(nullptr);
    screen->setCanReadCourseResource(c.enrolled);
    EXPECT_EQ(screen->judgeCondition(), c.allowed) << c.parentType << "/" << c.mainType;
    if (!c.tip.empty()) {
      EXPECT_EQ(tipText(), c.tip) << c.mainType;
      EXPECT_EQ(tipKind(), c.kind) << c.mainType;
    }
    // A refusal with a tip opens no page: the learner sees either the tip or the login page, not
    // both.
    EXPECT_EQ(listener->pages.size(), c.signedIn ? 0u : 1u);
    if (!c.signedIn) {
      EXPECT_EQ(listener->pages[0], CourseMainViewController::kLoginUrl);
      // The current user is global state, so it is put back before the next case runs.
      signIn();
    }
    nav->popViewController(false);
    ui.settle();
  }
}

// Parent type 3 with main type 6 is the case where optional courses must be chosen first. The
// judgement refuses, but with an alert that leads on to the choice instead of a tip.
TEST_F(CourseHomeTest, ACourseChoiceIsAskedForFirstAndOpensTheChoiceScreen) {
  auto job = std::make_shared<JobResponse>();
  job->setValue("title", Value("Nurse"));
  auto pass = std::make_shared<PassEntity>();
  pass->setValue("optional_hour", Value("6"));
  job->setValue("pass_condition", Value(pass));
  const auto screen = open(3, 6);
  // The job has to be set before the judgement, because the alert is put together from it: the
  // title "Nurse" and the optional_hour "6" both appear in the message.
  screen->setJobResponse(job);
  EXPECT_FALSE(screen->judgeCondition());
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "Nurse要求选修6学时，请先选课再开始学习");
  // The button with index 1 is the one that goes on to the choice screen.
  ASSERT_TRUE(ui.pressAlertButton(1));
  ui.runAnimations();
  const auto choice = std::dynamic_pointer_cast<RecordingScreen>(nav->topViewController());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->got["isReSelectCourse"], Value(false));
  // Pointers are compared here: the choice screen must get the very job object the course home
  // holds, not one with equal contents.
  EXPECT_EQ(choice->got["jobResponse"].as<JobResponse>(), job);
}

// The logo address has a query of its own, so it must be percent-encoded to travel as one value.
// "?x=1&y=2" becomes "%3Fx%3D1%26y%3D2"; left as it is, its "&" would end targetLogo and y would
// be read as a parameter of the share link.
TEST_F(CourseHomeTest, TheShareAddressEncodesTheNameAndTheLogo) {
  const auto screen = open(1);
  screen->showShare();
  const auto manager = ZUQShareManager::getInstance();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_train_morefunc 分享"}));
  EXPECT_EQ(manager->shareCmp_b(),
            "cmp://com.jw.zuq.elearning/"
            "courseInfo?targetId=9&targetType=1&targetName=Algebra&targetLogo=http%3A%2F%2Fimg%2Fa.png%3Fx%"
            "3D1%26y%3D2");
  // The share type is the parent type, and the id is the course's: it stays 9 below, where type 3
  // is shared.
  EXPECT_EQ(manager->shareIMUrl_b(), "id=9&sharetype=1");
  EXPECT_EQ(manager->shareSummary_b(), "推荐学习：Algebra");
  // The share manager is a single shared instance, so this share is ended before another screen
  // starts the next.
  manager->cancel();

  listener->events.clear();
  const auto job = open(3);
  // For type 3 the job title is worked into the summary, and the link names the target, 41, where
  // type 1 puts the course id, 9, in the same place.
  job->setJobTitle("Nurse");
  job->showShare();
  EXPECT_EQ(manager->shareSummary_b(), "推荐学习「Nurse」的课程：Algebra");
  EXPECT_EQ(manager->shareIMUrl_b(), "id=9&sharetype=3");
  EXPECT_NE(manager->shareCmp_b().find("targetId=41&targetType=3"), std::string::npos);
  manager->cancel();

  listener->events.clear();
  // Parent type 0 has no share event.
  open(0)->showShare();
  EXPECT_TRUE(listener->events.empty());
}

TEST_F(CourseHomeTest, LeavingReportsPostsAndPopsAnimatedUnlessFromSearch) {
  for (const bool search : {false, true}) {
    const auto screen = open(2, 0, search);
    // The counters have to exist before the tap, since a post made earlier would not be counted.
    Posts refresh("REFLASHTRAININFO");
    Posts saved("saveStudyState");
    ui.tap(screen->navigationItem().leftBarButtonItem());
    ui.settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_train_learn1_back 返回"}));
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(saved.count, 1);
    EXPECT_NE(nav->topViewController(), screen);
    // Gone screens hear nothing more.
    Posts evaluation("EvaluationChange");
    // The test still holds the screen, so the object is alive at this point. That no
    // EvaluationChange follows shows that leaving itself took the observations off, without
    // waiting for the screen to be destroyed.
    plat::NotificationCenter::defaultCenter()->post("LoginChange");
    EXPECT_EQ(evaluation.count, 0);
    ui.runAnimations();
  }
}

TEST_F(CourseHomeTest, ObservationsAreNeverDoubled) {
  // A brief that loads: a failed one would wait for the network's return, an observation of its
  // model's own.
  answer("GET", "/job/v1/P1/single_courses/9", R"({"id": 9, "enroll_status": "success_enroll"})");
  const auto screen = open(1);
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto before = center->observerCount();
  // Opening has already set the observations up. Doing it again, by either call, must leave the
  // number as it was; otherwise one sign-in would be handled twice.
  screen->setupNotification();
  screen->setReceiveNotification(true);
  EXPECT_EQ(center->observerCount(), before);
  Posts evaluation("EvaluationChange");
  center->post("LoginChange");
  // A doubled observation would show here as a count of 2.
  EXPECT_EQ(evaluation.count, 1);
  screen->setReceiveNotification(false);
  // The screen gives up twelve observations, and the counter made above adds one of its own. If 20
  // were registered before, 20 - 12 + 1 = 9 remain. The 12 has to be changed together with the
  // list of notifications the screen observes.
  EXPECT_EQ(center->observerCount(), before - 12 + 1);  // the counter stays
  center->post("LoginChange");
  EXPECT_EQ(evaluation.count, 1);
}

// The test follows one preview along the clock: slide-in, a close that is refused, a close that is
// put off, the slide-out, and at last a close with nothing open. The steps of time are chosen to
// fall just before and just after each limit, so changing a duration in the screen means changing
// them too.
TEST_F(CourseHomeTest, ThePreviewSlidesInAndTheCloseFlowTakesItOut) {
  const auto screen = open(2, 7);
  const double top = CourseMainViewController::topInset();
  const double panel = screen->panelHeight();
  screen->showResource(2, 31, Value::dictionary({{"Title", Value("Lesson 1")}}));
  EXPECT_TRUE(screen->isPreviewAnimation());
  // The slide-in is still running after 0.3 s, yet the frame already has its final value.
  advance(0.3);
  const auto preview = screen->getCurrentStudyResource().as<plat::View>();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->frame().origin.y, top);
  EXPECT_EQ(preview->frame().size.height, panel);
  EXPECT_FALSE(screen->statusBgView()->isHidden());
  EXPECT_FALSE(screen->closeBtn()->isHidden());  // a document offers its close
  // While the slide-in runs a close is ignored: the incoming view would stay orphaned.
  screen->closeBtn()->setTag(1);
  screen->closeBtnPress(*screen->closeBtn());
  EXPECT_EQ(screen->currentResourseId(), 31);
  advance(0.3);
  EXPECT_FALSE(screen->isPreviewAnimation());

  // Closing 0.2 s after the preview appeared waits for the rest of the 0.8 s.
  Posts closed("CourseMainClose_msgCenter");
  // By now 0.6 s have passed since the resource was asked for. The close is still waiting 0.15 s
  // later, at 0.75 s, and has happened at 0.85 s, so the limit of 0.8 s lies between the two
  // checks.
  screen->closeLoadingPreview();
  EXPECT_TRUE(screen->hasIdleTimer());
  advance(0.15);
  EXPECT_EQ(screen->currentResourseId(), 31);
  advance(0.1);
  EXPECT_EQ(screen->currentResourseId(), 0);
  EXPECT_FALSE(screen->hasIdleTimer());  // a fired timer is not held
  // The id is cleared when the close begins, but the view needs time to slide out. The post, the
  // removal of the view and the hidden button are checked after that.
  advance(0.3);
  EXPECT_EQ(closed.count, 1);
  EXPECT_EQ(closed.last.as<CourseMainViewController>(), screen);
  EXPECT_TRUE(screen->getCurrentStudyResource().isNull());
  // The local pointer keeps the view alive, so an empty superview means that it was really taken
  // out of the panel.
  EXPECT_FALSE(preview->superview());
  EXPECT_TRUE(screen->closeBtn()->isHidden());

  // Nothing open: the close still saves and stops the timer, but posts no close.
  Posts saved("saveStudyState");
  screen->closeBtnPressAction();
  advance(0.6);
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(closed.count, 1);
}

TEST_F(CourseHomeTest, ASecondResourceReplacesTheFirstFromTheRight) {
  const auto screen = open(2, 7);
  screen->setVideoId(std::string("31"));
  screen->showResource(1, 31, Value::dictionary({{"Title", Value("Video")}}));
  advance(0.7);
  const auto first = screen->getCurrentStudyResource().as<plat::View>();
  ASSERT_TRUE(first);
  EXPECT_FALSE(screen->closeBtn()->isHidden());
  screen->showResource(2, 32, Value::dictionary({{"Title", Value("Doc")}}));
  // The old view must stay under the new one until the change is done. It is still there at 0.29 s
  // and gone at 0.31 s, which puts its removal at 0.3 s.
  advance(0.29);
  EXPECT_TRUE(first->superview());
  advance(0.02);
  EXPECT_FALSE(first->superview());
  advance(1.0);
  const auto second = screen->getCurrentStudyResource().as<plat::View>();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  // The new view must come to rest in the middle of the panel, not at the right where it came in.
  EXPECT_EQ(second->center(), (plat::Point{width(*screen) / 2, CourseMainViewController::topInset() +
                                                                   screen->panelHeight() / 2}));
  EXPECT_FALSE(screen->isPreviewAnimation());
}

// Commands arrive as notifications that every open course screen can hear, so the sender decides.
// One that is not the screen's own player is ignored, and one without a sender is accepted.
TEST_F(CourseHomeTest, PlayerCommandsActOnlyForTheScreensOwnPlayer) {
  const auto screen = open(2, 7);
  screen->showResource(1, 31, Value::dictionary({{"Title", Value("Video")}}));
  advance(0.7);
  const auto center = plat::NotificationCenter::defaultCenter();
  const Value pop = Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("popResourceCtrl")}});
  // Another screen's player.
  center->post("VideoCtrl_msgCenter", Value(std::make_shared<plat::ViewController>()), pop);
  advance(1);
  EXPECT_EQ(screen->currentResourseId(), 31);
  center->post("VideoCtrl_msgCenter", Value(), pop);
  advance(1);
  EXPECT_EQ(screen->currentResourseId(), 0);

  // The ask screen gets the ids of the command.
  center->post("VideoCtrl_msgCenter", Value(),
               Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("showQaAddCtrl")},
                                  {"TargetId", Value(41)},
                                  {"CourseId", Value(9)},
                                  {"CatalogId", Value(3)}}));
  // The command works with no resource open, since the one before has just closed it.
  ui.settle();
  const auto ask = std::dynamic_pointer_cast<RecordingScreen>(screen->qaCreateCtrl());
  ASSERT_TRUE(ask);
  // The command carries three ids. The type and isVLC are added by the course home itself.
  EXPECT_EQ(ask->got["type"], Value(1));
  EXPECT_EQ(ask->got["CatalogId"], Value(3));
  EXPECT_EQ(ask->got["isVLC"], Value(true));
  center->post("CourseMain_removeNoteAndQAView");
  EXPECT_FALSE(screen->qaCreateCtrl());
}

// One command serves both directions: the first post goes to full screen, the second returns to
// the panel. Mode, status bar and frame change at once, while the transform flag stays set until
// the animation ends.
TEST_F(CourseHomeTest, SwitchingOrientationTogglesFullScreenAndBlocksTheCloseMeanwhile) {
  const auto screen = open(2, 7);
  screen->showResource(1, 31, Value::dictionary({{"Title", Value("Video")}}));
  advance(0.7);
  const auto shown = screen->getCurrentStudyResource().as<plat::View>();
  const Value turn =
      Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("switchOrientation")}});
  plat::NotificationCenter::defaultCenter()->post("VideoCtrl_msgCenter", Value(), turn);
  EXPECT_FALSE(screen->isMiniShowMode());
  EXPECT_TRUE(screen->prefersStatusBarHidden());
  EXPECT_TRUE(screen->isVideoPlayerInTransform());
  EXPECT_EQ(shown->frame().size.height, plat::Screen::main().bounds().size.height);
  screen->closeBtn()->setTag(1);
  screen->closeBtnPress(*screen->closeBtn());
  // The press during the turn is dropped, not put off: the resource is still open when the turn is
  // over.
  EXPECT_EQ(screen->currentResourseId(), 31);
  advance(0.3);
  EXPECT_FALSE(screen->isVideoPlayerInTransform());
  plat::NotificationCenter::defaultCenter()->post("VideoCtrl_msgCenter", Value(), turn);
  EXPECT_TRUE(screen->isMiniShowMode());
  EXPECT_EQ(shown->frame().size.height, screen->panelHeight());
  // An orientation of 3 gives a quarter turn, and a value with no turn of its own, such as 7,
  // leaves the view upright.
  EXPECT_EQ(CourseMainViewController::getTransfrom(3), plat::AffineTransform::rotation(M_PI / 2));
  EXPECT_TRUE(CourseMainViewController::getTransfrom(7).isIdentity());
}

TEST_F(CourseHomeTest, AFailedVideoLookupBlocksTheCloseOnlyUntilTheNextResource) {
  const auto screen = open(2, 7);
  screen->showResource(1, 31, Value::dictionary({{"Title", Value("Video")}}));
  advance(0.7);
  screen->setErrorMsg("获取视频失败");
  screen->closeBtn()->setTag(1);
  screen->closeBtnPress(*screen->closeBtn());
  EXPECT_EQ(screen->currentResourseId(), 31);
  // Showing another resource lifts the block. The time that follows lets the replacement finish,
  // because a press during a slide-in would be ignored for that other reason.
  screen->showResource(2, 32, Value::dictionary({{"Title", Value("Doc")}}));
  advance(1.5);
  screen->closeBtnPress(*screen->closeBtn());
  EXPECT_EQ(screen->currentResourseId(), 0);
}

TEST_F(CourseHomeTest, TheContinueJumpOpensTheLastResourceOnce) {
  const auto screen = open(2, 7);
  auto last = std::make_shared<LastResourceEntity>();
  last->setValue("id", Value(55));
  screen->setLastResource(last);
  // The resource looked for, 55, lies in a child of the chapter, and 54 lies in the chapter
  // itself. A search that stopped at the top level, or took the first resource it met, would not
  // end at 55.
  const Value chapters = Value::fromJSON(R"([
    {"CatalogId": 1, "Title": "One", "UnitId": 5, "Resources": [{"Id": 54, "Type": 1}],
     "Children": [{"Resources": [{"Id": 55, "Type": 2, "Title": "Deep", "Duration": 90, "CatalogId": 7,
                                  "CatalogTitle": "x"}]}]}])");
  screen->loadedCourseData(chapters);
  EXPECT_EQ(screen->currentResourseId(), 0);  // not asked to continue
  screen->setIsContinuePlay(true);
  screen->loadedCourseData(chapters);
  EXPECT_EQ(screen->currentResourseId(), 55);
  // The type and the title come from the entry found in the chapters, as the last resource holds
  // nothing but an id.
  EXPECT_EQ(screen->currentResourseType(), 2);
  EXPECT_EQ(screen->resTitle(), "Deep");
  advance(0.7);
  screen->closeBtnPressAction();
  advance(1);
  // The test does not switch the continue flag off, so it is the screen that uses the jump up.
  // Otherwise each reload of the catalogue would open the resource again after the learner closed
  // it.
  screen->loadedCourseData(chapters);
  EXPECT_EQ(screen->currentResourseId(), 0);
}

TEST_F(CourseHomeTest, TheBriefPageIsBuiltForTheCourseAndItsFiguresKeepTheCourse) {
  const auto screen = open(2);
  const auto brief = std::dynamic_pointer_cast<CourseBriefIntroduceViewController>(screen->infoVC());
  ASSERT_TRUE(brief);
  EXPECT_EQ(brief->courseId(), 9);
  EXPECT_EQ(brief->parentType(), 2);
  // The delegate is held by its interface, so it is cast to the common base first and from there
  // to the screen.
  EXPECT_EQ(std::dynamic_pointer_cast<CourseMainViewController>(
                std::dynamic_pointer_cast<plat::Object>(brief->delegate())),
            screen);
  // Type 2 reads its brief from courses/9, whereas type 1 reads single_courses/9.
  EXPECT_FALSE(requestsTo("/job/v1/P1/courses/9").empty());

  // The brief's figures go into the course held: its id and summary stay.
  screen->entity()->setValue("Summary", Value("About"));
  // The figures have neither an id nor a summary. If they took the place of the course held, both
  // would be lost, and with the id the later requests for this course.
  auto figures = std::make_shared<CourseEntity>();
  figures->setValue("Name", Value("Algebra II"));
  figures->setValue("CourseHour", Value(4));
  figures->setValue("UserHour", Value(1.5));
  screen->updateEntity(figures);
  EXPECT_EQ(screen->entity()->Id().integerValue(), 9);
  EXPECT_EQ(screen->entity()->Summary(), "About");
  EXPECT_EQ(screen->entity()->Name(), "Algebra II");
  EXPECT_EQ(screen->entity()->UserHour().doubleValue(), 1.5);
}

TEST_F(CourseHomeTest, TheSignUpBarStaysUntilTheEnrolmentSucceeds) {
  const auto screen = open(1);
  screen->updateBottomEnrollMsg(Value::dictionary({{"enroll_status", Value("no_enroll")}}));
  ASSERT_TRUE(screen->bottomView());
  EXPECT_TRUE(screen->bottomView()->superview());
  ASSERT_EQ(screen->bottomView()->subviews().size(), 1u);
  const auto button = std::dynamic_pointer_cast<plat::Button>(screen->bottomView()->subviews()[0]);
  ASSERT_TRUE(button);

  // Without a user the tap leads to the login page and sends no enrolment that could take the bar
  // away. The event is reported all the same.
  UCManager::setCurrentUser(nullptr);
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  EXPECT_EQ(listener->pages, (std::vector<std::string>{CourseMainViewController::kLoginUrl}));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_public_apply 公开课报名"}));
  signIn();

  answer("PUT", "/job/v1/P1/single_courses/9/enroll", R"({"enroll_status": "success_enroll"})");
  ASSERT_TRUE(ui.tap(button));
  // The enrolment is answered asynchronously, so the test waits for the flag. The number of
  // requests is printed if it never comes.
  ASSERT_TRUE(waitFor([&] { return screen->canReadCourseResource(); })) << server.requests().size();
  EXPECT_FALSE(screen->bottomView()->superview());

  // A brief that reports the enrolment shows no bar (the brief page's failed first load put one
  // up); other kinds of course never get one.
  const auto enrolled = open(1);
  enrolled->updateBottomEnrollMsg(Value::dictionary({{"enroll_status", Value("success_enroll")}}));
  // Either outcome will do: no bar was ever made, or one was made and has been taken off the
  // screen.
  EXPECT_TRUE(!enrolled->bottomView() || !enrolled->bottomView()->superview());
  EXPECT_TRUE(enrolled->canReadCourseResource());
  const auto train = open(2);
  train->updateBottomEnrollMsg(Value());
  EXPECT_FALSE(train->bottomView());
}

TEST_F(CourseHomeTest, TheStudyRecordOpensOnceWithinItsGuard) {
  const auto screen = open(2, 7);
  // Both presses come before any time has passed, as in a quick double tap.
  screen->studyBtnPress();
  screen->studyBtnPress();
  ui.runAnimations();
  // Two screens lie below the record. A second record would make four.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  const auto record = std::dynamic_pointer_cast<StudyRecordViewController>(nav->topViewController());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->courseId(), "9");
  EXPECT_EQ(record->courseName(), "Algebra");
  // The guard has to lift again, or the button would stay dead after the first use.
  advance(0.3);
  EXPECT_FALSE(screen->btnInProcess());
}

TEST_F(CourseHomeTest, TheTaskReminderShowsOncePerAccountAndCourse) {
  const auto screen = open(2, 7);
  // The reminder belongs to the linked course, so its id is set to that of the opened one, 9.
  ZUQLinkinInfo::shareInstance()->courseId = "9";
  ZUQLinkinInfo::shareInstance()->taskName = "Daily";
  Posts shown("showTaskRemindView_msgCenter");
  screen->showTaskRemindView();
  ASSERT_TRUE(screen->taskRemindView());
  EXPECT_EQ(std::dynamic_pointer_cast<RecordingScreen>(screen->taskRemindView())->got["taskName"],
            Value("Daily"));
  screen->showTaskRemindView();
  EXPECT_EQ(shown.count, 1);
  // The link information is shared, so the course is cleared to keep the reminder out of other
  // tests.
  ZUQLinkinInfo::shareInstance()->courseId.clear();
}

// My courses and the course home mark one reminder under the task's id: the reminder my courses
// showed (and marked as it always has) does not show again when the task's course opens.
TEST_F(CourseHomeTest, TheTaskReminderMyCoursesShowedDoesNotShowAgain) {
  const auto link = ZUQLinkinInfo::shareInstance();
  link->taskId = "501";
  link->courseId = "9";
  // The mark is found by its exact text. For an account "tom" it is
  // "TaskRemind_Key:userName=tom,taskId=501", so both screens must build it in the same order and
  // with the same separators.
  const std::string marked =
      "TaskRemind_Key:userName=" + plat::UserDefaults::standard()->stringForKey("lastLoginAccount") +
      ",taskId=501";
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(Value("1"), marked));
  const auto screen = open(2, 7);
  Posts shown("showTaskRemindView_msgCenter");
  screen->showTaskRemindView();
  EXPECT_FALSE(screen->taskRemindView());
  EXPECT_EQ(shown.count, 0);
}

TEST_F(CourseHomeTest, TheCataloguePageHoldsTheTableAndContinueStudyFindsTheLastResource) {
  const auto screen = open(2, 7);
  const auto table =
      std::dynamic_pointer_cast<CatalogueTableStandIn>(screen->detailCtrl()->tableViewCourseMain());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->got["courseId"], Value(9));
  EXPECT_EQ(table->got["targetId"], Value(41));
  EXPECT_EQ(table->got["parentType"], Value(2));
  // The table holds its delegate weakly, so it does not keep the course home alive.
  EXPECT_EQ(table->cellDelegate.lock(), screen);
  // Opening loads the catalogue twice, both times for course 9. The sign-in below is therefore the
  // third load.
  EXPECT_EQ(table->loads, (std::vector<std::int64_t>{9, 9}));
  EXPECT_EQ(table->frame().size.height, screen->contentScrollView()->frame().size.height);

  // The table keeps chapters and resources apart: the resources are listed under the chapter's id
  // written as text. Resource 55 is found under "2", and its type and title are taken from there.
  table->got.set("arrChapter",
                 Value::fromJSON(R"([{"CatalogId": 1, "Title": "One"}, {"CatalogId": 2, "Title": "Two"}])"));
  table->got.set("dicResource", Value::fromJSON(R"({"1": [{"Id": 54, "Type": 1}],
      "2": [{"Id": 55, "Type": 4, "Title": "Quiz", "CatalogId": 2, "Size": 12}]})"));
  // No record yet: nothing opens.
  const auto press = [&] {
    screen->headerView()->continueBtnPress(*screen->headerView()->btnContinyeStudy());
  };
  press();
  EXPECT_EQ(screen->currentResourseId(), 0);
  // The record gives the id alone to the search; before it exists a press has nothing to look for.
  screen->lastStudyRecord()->saveCourseLastStudy(9, 55, "Quiz");
  press();
  EXPECT_EQ(screen->currentResourseId(), 55);
  EXPECT_EQ(screen->currentResourseType(), 4);
  EXPECT_EQ(screen->resTitle(), "Quiz");

  // A sign-in reloads the catalogue and tells the evaluations.
  Posts evaluation("EvaluationChange");
  plat::NotificationCenter::defaultCenter()->post("LoginChange");
  EXPECT_EQ(table->loads.size(), 3u);
  EXPECT_EQ(evaluation.count, 1);
}

TEST_F(CourseHomeTest, OpenersMaySetTheCourseBySelector) {
  const auto home = plat::ClassFactory::shared().create(CourseMainViewController::kClassName);
  ASSERT_TRUE(home);
  // An opener that knows the class by name alone passes the course as a plain dictionary. The
  // setter must turn it into an entity, with numbers such as 1.5 kept as they are.
  home->performSelector(
      "setCourseEntity:param:", Value(),
      Value::dictionary({{"Id", Value(9)}, {"Name", Value("Algebra")}, {"UserHour", Value(1.5)}}));
  home->performSelector("setTargetId:param:", Value(), Value(41));
  home->performSelector("setCourseId:param:", Value(), Value(9));
  const auto screen = std::dynamic_pointer_cast<CourseMainViewController>(home);
  ASSERT_TRUE(screen->entity());
  EXPECT_EQ(screen->entity()->Name(), "Algebra");
  EXPECT_EQ(screen->entity()->UserHour().doubleValue(), 1.5);
  EXPECT_EQ(screen->targetId(), 41);
  EXPECT_EQ(screen->courseId(), 9);
}

// Here the resource is a whole view controller, not a bare view. Its view is turned and centred on
// the screen, and going back must undo the transform as well as the frame.
TEST_F(CourseHomeTest, APlayerScreenTurnsToFullScreenAndBack) {
  const auto screen = open(2, 7);
  const auto player = std::make_shared<plat::ViewController>();
  // showResourceView is called directly, so the ids and the type that showResource would be given
  // are set by hand first.
  screen->setVideoId(std::string("31"));
  screen->setCurrentResourseId(31);
  screen->setCurrentResourseType(1);
  screen->showResourceView(Value(player));
  advance(0.7);
  ASSERT_EQ(screen->getCurrentStudyResource().as<plat::ViewController>(), player);
  const double w = plat::Screen::main().bounds().size.width;
  const double h = plat::Screen::main().bounds().size.height;
  const Value turn =
      Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("switchOrientation")}});
  plat::NotificationCenter::defaultCenter()->post("VideoCtrl_msgCenter", Value(player), turn);
  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
  EXPECT_TRUE(screen->closeBtn()->isHidden());
  EXPECT_EQ(player->view()->transform(), CourseMainViewController::getTransfrom(3));
  EXPECT_EQ(player->view()->center(), (plat::Point{w / 2, h / 2}));
  // The first turn is given time to end before the second is asked for.
  advance(0.3);
  plat::NotificationCenter::defaultCenter()->post("VideoCtrl_msgCenter", Value(player), turn);
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
  EXPECT_TRUE(player->view()->transform().isIdentity());
  EXPECT_EQ(player->view()->frame(),
            (plat::Rect{{0, CourseMainViewController::topInset()}, {w, screen->panelHeight()}}));
  EXPECT_FALSE(screen->closeBtn()->isHidden());
  EXPECT_EQ(screen->contentScrollView()->frame().origin.y, screen->segmentView()->frame().maxY());

  // Closing a screen resource tells the course list to reload.
  Posts reload("CourseCenter_courseProcessChange");
  screen->closeBtnPressAction();
  // The reload is posted as soon as the close begins, while the view goes after its slide-out.
  EXPECT_EQ(reload.count, 1);
  advance(0.7);
  EXPECT_FALSE(player->view()->superview());
}

TEST_F(CourseHomeTest, APlayerClosedInFullScreenLeavesThePanelModeWithItsBars) {
  const auto screen = open(2, 7);
  const auto player = std::make_shared<plat::ViewController>();
  screen->setVideoId(std::string("31"));
  screen->setCurrentResourseId(31);
  screen->setCurrentResourseType(1);
  screen->showResourceView(Value(player));
  advance(0.7);
  plat::NotificationCenter::defaultCenter()->post(
      "VideoCtrl_msgCenter", Value(player),
      Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("switchOrientation")}}));
  // This must hold first: if full screen had not hidden the bar, finding it visible at the end
  // would prove nothing.
  ASSERT_TRUE(nav->isNavigationBarHidden());
  advance(0.3);
  plat::NotificationCenter::defaultCenter()->post(
      "VideoCtrl_msgCenter", Value(player),
      Value::dictionary({{CourseMainViewController::kMsgCenterKey, Value("popResourceCtrl")}}));
  advance(0.7);
  // The player was closed without turning back, so the close itself has to restore the panel mode
  // and both bars. Otherwise the learner would be left on a course home with no way back in sight.
  EXPECT_TRUE(screen->isMiniShowMode());
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
}

TEST_F(CourseHomeTest, ClosingAnExercisePreviewBringsTheLastVideoBack) {
  const auto screen = open(2, 7);
  screen->setVideoId(std::string("31"));
  // The dictionary of the last video is kept beside its id, and the title "Video" checked below
  // comes from it.
  screen->setCurDict(Value::dictionary({{"Title", Value("Video")}}));
  screen->showResource(4, 40, Value::dictionary({{"Title", Value("Quiz")}}));
  advance(0.7);
  Posts closed("CourseMainClose_msgCenter");
  screen->closeBtn()->setTag(2);
  screen->closeBtnPress(*screen->closeBtn());
  // The change comes 0.4 s after the press: the exercise is still current at 0.39 s and the video
  // is at 0.41 s.
  advance(0.39);
  EXPECT_EQ(screen->currentResourseId(), 40);
  advance(0.02);
  EXPECT_EQ(screen->currentResourseId(), 31);
  EXPECT_EQ(screen->currentResourseType(), 1);
  EXPECT_EQ(screen->resTitle(), "Video");
  EXPECT_EQ(closed.count, 0);  // replaced, not closed
}

// Opened offline with no brief ever read: no offer to enrol and no "0 / 0" hours, but a centred
// line that the progress could not load; the network's return reads the brief and shows both.
TEST_F(CourseHomeTest, ACourseWhoseBriefNeverLoadedSaysSoAndLoadsWhenTheNetworkReturns) {
  setOnline(false);
  answer("GET", "/job/v1/P1/single_courses/9", R"({"message": "down"})", 500);
  const auto screen = open(1);
  ASSERT_TRUE(screen->headerView());
  const auto line = screen->headerView()->progressLB();
  EXPECT_EQ(line->text(), "学习进度未能加载");
  EXPECT_EQ(line->textAlignment(), plat::TextAlignment::Center);
  EXPECT_TRUE(!screen->bottomView() || !screen->bottomView()->superview());

  // The good answer has to be in place before the network returns, because the return itself
  // starts the new read.
  answer(
      "GET", "/job/v1/P1/single_courses/9",
      R"({"id": 9, "title": "Algebra", "total_hour": 4, "user_hour": 2, "enroll_status": "success_enroll"})");
  setOnline(true);
  ASSERT_TRUE(waitFor([&] { return screen->entity()->CourseHour().doubleValue() == 4; }));
  // rfind with position 0 tests how the line begins, so whatever follows the hours is left open.
  EXPECT_EQ(line->text().rfind("已完成 2 /4 学时", 0), 0u) << line->text();
  EXPECT_NE(line->textAlignment(), plat::TextAlignment::Center);
  EXPECT_TRUE(!screen->bottomView() || !screen->bottomView()->superview());
  EXPECT_TRUE(screen->canReadCourseResource());
}

TEST_F(CourseHomeTest, AnEnrolmentThatFailsOfflineSaysSo) {
  const auto screen = open(1);
  // An empty message puts the bar up for type 1, just as "no_enroll" does.
  screen->updateBottomEnrollMsg(Value());
  ASSERT_TRUE(screen->bottomView());
  setOnline(false);
  answer("PUT", "/job/v1/P1/single_courses/9/enroll", "{}", 500);
  screen->enrollOpenCourse();
  // The failure arrives asynchronously, so the test waits for the tip and prints the last one if
  // another was shown.
  ASSERT_TRUE(waitFor([] { return tipText() == "网络连接失败，请稍后重试"; })) << tipText();
  EXPECT_FALSE(screen->canReadCourseResource());
  // The bar stays, so the learner can try again once the network is back.
  EXPECT_TRUE(screen->bottomView()->superview());
}

}  // namespace
