// The Q&A top screen in a navigation controller: tab switches and swipes, the course filter, the
// title without trainings, and the new question's course step through the floating panel.

#include "QAScreenFixture.h"

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/screens/QACtrl.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "support/StopOnExit.h"

namespace {

// The course choice screen as the top screen hands it its values.
class CourseChoiceDouble : public plat::ViewController, public CourseChooseScreen {
 public:
  // The class factory builds the screens, so a test has no other hold on them: the creator
  // registered in QACtrlTest adds each one here. The list is static and would carry over into the
  // next test, which is why the fixture clears it before and after.
  static inline std::vector<std::shared_ptr<CourseChoiceDouble>> made;
  CourseChoiceDouble() = default;
  void setChoosetype(long long value) override { choosetype = value; }
  void setDelegate(std::shared_ptr<CourseChooseCtrldelegate> value) override { delegate = value; }
  void setMyType(const std::string& value) override { myType = value; }
  void setTargetId(std::int64_t value) override { targetId = value; }
  void setCourse_Title(const std::string& value) override { title = value; }
  void setCourseId(const plat::Value& value) override { courseId = value; }
  void setIsAskThemeChoose(bool value) override { askTheme = value; }
  void loadData() override { loaded = true; }
  // Starts at -1 because 0 is a real value here, the one the course filter passes; a test can so
  // tell "set to 0" from "not set".
  long long choosetype = -1;
  std::shared_ptr<CourseChooseCtrldelegate> delegate;
  std::string myType, title;
  std::int64_t targetId = 0;
  plat::Value courseId;
  bool askTheme = false, loaded = false;
};

// Takes the place of the ask screen when the top screen reopens the panel, and keeps what the
// setters were given so that a test can compare it.
class FaqAskDouble : public plat::ViewController, public RZFAQAskScreen {
 public:
  void setUsingIn(long long value) override { usingIn = value; }
  void setCourseId(const plat::Value& value) override { courseId = value; }
  void setCourseTitle(const std::string& value) override { title = value; }
  void setAskContent(const std::string& value) override { text = value; }
  long long usingIn = 0;
  plat::Value courseId;
  std::string title, text;
};

// Puts the two doubles into the class factory under the names the top screen looks up, so these
// tests see what it hands over without running the real screens. The factory is shared by the
// whole process: the destructor has to take both names out again, or later tests would get
// doubles.
class QACtrlTest : public QAScreenTest {
 protected:
  QACtrlTest() {
    auto& classes = plat::ClassFactory::shared();
    classes.registerClass(CourseChooseScreen::kClassName, [] {
      auto screen = std::make_shared<CourseChoiceDouble>();
      CourseChoiceDouble::made.push_back(screen);
      return std::static_pointer_cast<plat::Object>(screen);
    });
    classes.registerClass<FaqAskDouble>(RZFAQAskScreen::kClassName);
    CourseChoiceDouble::made.clear();
    // The optional "my" lets one answer serve both list paths, my questions and all questions,
    // each with an empty list.
    server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200, R"({"total_count": 0, "items": []})");
  }
  ~QACtrlTest() override {
    plat::ClassFactory::shared().unregisterClass(CourseChooseScreen::kClassName);
    plat::ClassFactory::shared().unregisterClass(RZFAQAskScreen::kClassName);
    CourseChoiceDouble::made.clear();
  }

  // Caches one training whose TargetId is 5, the study target the base fixture sets. It has to run
  // before open(), because the screen reads the cache as it appears.
  static void cacheTrain() {
    auto model = appfw::Model::create<TrainListModel>();
    model->setContentArray({appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(
        plat::Value::dictionary({{"TargetId", plat::Value(5)}, {"Name", plat::Value("T")}}))});
    model->saveCache();
  }
  // Returns once the first list has been answered, so a test starts with one request on record and
  // counts further ones from there. It also replaces screen and nav when called a second time.
  std::shared_ptr<QACtrl> open() {
    screen = std::make_shared<QACtrl>();
    nav = ui.showInNavigation(screen);
    ui.runAnimations();
    EXPECT_TRUE(settled());
    return screen;
  }
  // Waits for queued messages only. A reload still sitting out its delay is not in the queue, so
  // this can succeed before the reload starts; tests that expect one, or expect none, advance the
  // clock first.
  bool settled() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
  // Lists the path of every recorded request, not just those for lists, so a comparison with the
  // full vector also fails on a request nobody expected.
  std::vector<std::string> listPaths() const {
    std::vector<std::string> paths;
    for (const auto& request : server.requests())
      paths.push_back(request.path);
    return paths;
  }
  // Reads what was stored for target 5 through a new LastQaType, so the value comes from storage
  // and not from the screen. Null means that no tab has been stored yet.
  static plat::Value storedTab() {
    const auto stored = LastQaType().getLastQaType("5");
    return stored ? stored->my_qaType() : plat::Value();
  }

  std::shared_ptr<QACtrl> screen;
  std::shared_ptr<plat::NavigationController> nav;
};

constexpr const char* kMine = "/main/v6/P1/5/quiz/myquizlist";
constexpr const char* kAll = "/main/v6/P1/5/quiz/quizlist";

TEST_F(QACtrlTest, TappingTheSelectedTabDoesNothingAndAnotherTabReloadsAThirdOfASecondLater) {
  open();
  EXPECT_EQ(listPaths(), (std::vector<std::string>{kMine}));
  const auto& buttons = screen->segmentView()->btnArray();
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_TRUE(ui.tap(buttons[0])) << ui.lastFailure();
  // A full second is well past the reload delay, so the unchanged count below shows that no reload
  // was started, not that one is still waiting.
  advance(1);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(listPaths().size(), 1u);
  EXPECT_TRUE(storedTab().isNull());

  ASSERT_TRUE(ui.tap(buttons[1]));
  EXPECT_EQ(screen->curListTag(), 2);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA1_all 全部问题"}));
  // Brackets the delay from both sides: at 0.29 seconds nothing has been sent, and at 0.29 + 0.02
  // = 0.31 seconds the request goes out.
  advance(0.29);
  ASSERT_TRUE(settled());
  EXPECT_EQ(listPaths().size(), 1u);
  advance(0.02);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2; }));
  EXPECT_EQ(listPaths().back(), kAll);
  // The list's tag and the type sent to the service are different numbers: tag 2 sends type 3,
  // while tag 3 sends type 2. What is stored for the next visit is the type, not the tag.
  EXPECT_EQ(part(server.requests().back(), "quizType"), "3");
  EXPECT_EQ(storedTab().integerValue(), 3);
  ui.runAnimations();
  // Pages lie side by side, each one view wide, so the second list begins at an offset of exactly
  // one width.
  EXPECT_EQ(screen->scrollView()->contentOffset().x, screen->scrollView()->frame().size.width);
}

TEST_F(QACtrlTest, OfflineASwitchStillStoresTheTabAndSaysTheNetworkIsNeeded) {
  open();
  setOnline(false);
  // Button tags are the list's tag plus 200: 203 selects list 3, and 202 selects list 2.
  screen->jwSegmentSelectBtn(203);
  advance(0.3);
  ASSERT_TRUE(settled());
  // The one request is the first load made by open(); the switch itself sent nothing, though the
  // tab was stored all the same.
  EXPECT_EQ(listPaths().size(), 1u);
  EXPECT_EQ(storedTab().integerValue(), 2);
  EXPECT_TRUE(screen->listView(3)->tableView()->isHidden());
  EXPECT_FALSE(screen->listView(3)->emptyView()->isHidden());
  EXPECT_EQ(screen->listView(3)->emptyView()->textLab()->text(), "查看问答需要连接网络");
}

// All questions opened offline say the network is needed, then load by themselves once it is
// back: the list is shown and asked for, without a pull.
TEST_F(QACtrlTest, AListOpenedOfflineLoadsWhenTheNetworkReturns) {
  open();
  setOnline(false);
  screen->jwSegmentSelectBtn(202);
  advance(0.3);
  ASSERT_TRUE(settled());
  const auto all = screen->listView(2);
  EXPECT_EQ(all->emptyView()->textLab()->text(), "查看问答需要连接网络");
  EXPECT_TRUE(all->tableView()->isHidden());
  const auto asked = listPaths().size();

  setOnline(true);
  ASSERT_TRUE(
      settle([&] { return listPaths().size() == asked + 1 && appfw::Message::queuedMessages().empty(); }));
  // The load on return is for the list now selected, not for my questions, which were loaded
  // before the network went.
  EXPECT_EQ(listPaths().back(), kAll);
  EXPECT_FALSE(all->tableView()->isHidden());
  EXPECT_NE(all->emptyView()->textLab()->text(), "查看问答需要连接网络");
}

TEST_F(QACtrlTest, ASwipeEndingOnTheCurrentPageReloadsNothingAndOneToAnotherSwitches) {
  open();
  const auto& scroll = screen->scrollView();
  const double width = scroll->frame().size.width;
  scroll->setContentOffset({0, 0});
  // Moving the offset in code is not a swipe, so the end of the deceleration is reported by hand.
  // Offset 0 is page 0, which is list 1, the one already selected.
  screen->scrollViewDidEndDecelerating(*scroll);
  advance(1);
  ASSERT_TRUE(settled());
  EXPECT_EQ(listPaths().size(), 1u);
  EXPECT_TRUE(analytics->events.empty());
  // An offset of two widths is page 2, and tags start at 1, so this lands on list 3.
  scroll->setContentOffset({2 * width, 0});
  screen->scrollViewDidEndDecelerating(*scroll);
  EXPECT_EQ(screen->curListTag(), 3);
  advance(0.3);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2; }));
  EXPECT_EQ(part(server.requests().back(), "quizType"), "2");
  EXPECT_EQ(storedTab().integerValue(), 2);
}

// The course id has three states that must stay apart: empty on a new screen, "0" for all courses,
// and no value after a reset. An appearance leaves the empty one alone but turns the missing one
// into "0".
TEST_F(QACtrlTest, TheCourseFilterGivesZeroForAllCoursesAResetGivesNoneAndTheNextAppearanceZero) {
  open();
  EXPECT_EQ(screen->courseId(), "");  // a new screen: empty, so did-appear kept it
  screen->filterButtonPressed();
  ASSERT_EQ(CourseChoiceDouble::made.size(), 1u);
  const auto choice = CourseChoiceDouble::made[0];
  EXPECT_EQ(choice->choosetype, 0);
  EXPECT_EQ(choice->myType, "QA");
  EXPECT_EQ(choice->targetId, 5);
  EXPECT_EQ(choice->title, "全部课程");
  EXPECT_TRUE(choice->loaded);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), choice);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA1_filter 筛选"}));

  // Clearing here makes the request caused by the choice the only one on record, so it can be read
  // at index 0.
  server.clearRequests();
  choice->delegate->changeQACoueseTitle("lk_all_courses", plat::Value(0));
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  EXPECT_EQ(screen->courseId(), "0");
  EXPECT_EQ(part(server.requests().at(0), "courseId"), "0");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "问答") << "a choice keeps the bar's title";

  screen->resetCourseChoose();
  EXPECT_EQ(screen->courseId(), std::nullopt);
  EXPECT_EQ(screen->listView(1)->courseId, std::nullopt);
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "问答") << "a reset keeps the bar's title";
  // Taking the choice off the stack makes the top screen appear again, and this appearance fills
  // in the id that the reset had removed.
  nav->popViewController(false);
  ui.settle();
  EXPECT_EQ(screen->courseId(), "0");
  EXPECT_EQ(screen->coueseTitle(), "全部课程");
}

TEST_F(QACtrlTest, WithoutCachedTrainingsTheTitleReadsQuestionsAndNothingReloadsOnAppearing) {
  open();
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "问答");
  EXPECT_EQ(screen->title(), "我的问答");
  EXPECT_EQ(listPaths().size(), 1u);  // the first load of my questions only

  // The first screen leaves the window before the requests are cleared, so the two counted below
  // belong to the second screen.
  window->setRootViewController(nullptr);
  server.clearRequests();
  cacheTrain();
  open();
  // With a training cached, appearing asks for my questions once more on top of the first load,
  // hence the same path twice.
  EXPECT_EQ(listPaths(), (std::vector<std::string>{kMine, kMine}));
}

TEST_F(QACtrlTest, TheAskPanelsCourseStepReopensThePanelWithTheChosenCourseAndTheTextTypedBefore) {
  open();
  const auto panel = appfw::FloatingPanel::shared();
  // A plain controller is enough as content: the step only needs a panel that is showing, so that
  // it can be recalled.
  panel->present(std::make_shared<plat::ViewController>(), false);
  server.clearRequests();
  // Posts what the ask screen posts when it has no course yet; the notice's object is the text
  // typed so far.
  plat::NotificationCenter::defaultCenter()->post(qa::kAskChooseThemePressed, plat::Value("typed before"));
  EXPECT_FALSE(panel->isShown());
  EXPECT_TRUE(panel->isRecalled());
  ASSERT_EQ(CourseChoiceDouble::made.size(), 1u);
  const auto choice = CourseChoiceDouble::made[0];
  // The same choice screen serves two purposes: 1 picks the course of a question, 0 sets the
  // filter of the lists. Both come back through the same delegate call, so the top screen has to
  // remember which one it asked for.
  EXPECT_EQ(choice->choosetype, 1);
  EXPECT_TRUE(choice->askTheme);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), choice);

  choice->delegate->changeQACoueseTitle("Course 12", plat::Value(12));
  EXPECT_FALSE(panel->isRecalled());
  ASSERT_TRUE(panel->isShown());
  const auto ask = std::dynamic_pointer_cast<FaqAskDouble>(panel->content());
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->usingIn, 1);
  EXPECT_EQ(ask->courseId, plat::Value(12));
  EXPECT_EQ(ask->title, "Course 12");
  EXPECT_EQ(ask->text, "typed before");
  EXPECT_EQ(screen->qaChooseThemeTitle(), "Course 12");
  EXPECT_EQ(screen->courseId(), "");  // the filter is unchanged
  // Runs past the reload delay before counting, since a course picked for a question must not
  // reload the lists.
  advance(1);
  ASSERT_TRUE(settled());
  EXPECT_EQ(server.requestCount(), 0u);
  panel->dismiss(false);
}

// The notice goes to whoever listens, and two Q&A screens exist here. If both answered, two course
// choices would be made, so the count of one and the hidden screen's missing text together show
// that being in a window decides it.
TEST_F(QACtrlTest, OnlyTheQAScreenInAWindowTakesTheAskPanelsCourseStep) {
  open();
  auto hidden = std::make_shared<QACtrl>();
  hidden->view();  // its views exist, but it is in no window
  ASSERT_TRUE(hidden->isViewLoaded());
  plat::NotificationCenter::defaultCenter()->post(qa::kAskChooseThemePressed, plat::Value("text"));
  EXPECT_EQ(CourseChoiceDouble::made.size(), 1u);
  EXPECT_EQ(screen->askContent(), "text");
  EXPECT_EQ(hidden->askContent(), std::nullopt);
  // No course is chosen in this test, so the shared panel's recalled state is cleared by hand and
  // does not reach the next test.
  appfw::FloatingPanel::shared()->clearRecalled();
}

}  // namespace

namespace {

// The shell knows the screen only by strings, so a renamed key or selector would still compile and
// fail only when run. This test holds those names in place.
TEST_F(QACtrlTest, TheShellReachesTheScreenByKeyAndSelector) {
  open();
  ASSERT_TRUE(screen->setValueForKey(plat::Value("8"), "targetId"));
  EXPECT_EQ(screen->targetId(), "8");
  ASSERT_TRUE(screen->respondsToSelector("resetCourseChoose"));
  screen->performSelector("resetCourseChoose", plat::Value(), plat::Value());
  EXPECT_EQ(screen->courseId(), std::nullopt);
  server.clearRequests();
  ASSERT_TRUE(screen->respondsToSelector("updateData"));
  screen->performSelector("updateData", plat::Value(), plat::Value());
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  EXPECT_EQ(server.requests().at(0).path, kMine);
  // After a reset the course part is left out of the request altogether, unlike the choice of all
  // courses, which sends "0".
  EXPECT_EQ(part(server.requests().at(0), "courseId"), "<absent>");
}

}  // namespace

namespace {

TEST_F(QACtrlTest, AsATabOfItsOwnTheScreenKeepsTheTabBarAndPushedOverATabItHidesIt) {
  auto tabs = std::make_shared<plat::TabBarController>();
  auto asTab = std::make_shared<QACtrl>();
  auto other = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
  // The first Q&A screen is itself a tab and must leave the bar visible; the second, below, is
  // pushed onto the other tab's navigation stack and must hide it.
  tabs->setViewControllers({asTab, other});
  ui.show(tabs);
  ui.settle();
  EXPECT_FALSE(tabs->tabBar()->isHidden());

  tabs->setSelectedIndex(1);
  ui.settle();
  other->pushViewController(std::make_shared<QACtrl>(), false);
  ui.settle();
  EXPECT_TRUE(tabs->tabBar()->isHidden());
}

TEST_F(QACtrlTest, AsATabTheScreensOwnBarOffersTheCourseFilter) {
  // The learning shell's tab, below a host's bar as the shell lies: no navigation bar shows the
  // screen's items, its own bar does.
  auto tabs = std::make_shared<plat::TabBarController>();
  screen = std::make_shared<QACtrl>();
  tabs->setViewControllers({screen});
  auto host = std::make_shared<plat::ViewController>();
  nav = ui.showInNavigation(host);
  host->addChildViewController(tabs);
  const plat::Rect area = host->view()->bounds();
  tabs->view()->setFrame({{0, 64}, {area.size.width, area.size.height - 64}});
  host->view()->addSubview(tabs->view());
  // Completes the containment begun by addChildViewController; it comes last, once the child's
  // view is in place.
  tabs->didMoveToParentViewController(host.get());
  ui.settle();
  const auto filter = screen->navigationView()->m_rightBtn();
  ASSERT_TRUE(filter);
  EXPECT_FALSE(filter->isHidden());
  ASSERT_TRUE(ui.tap(filter)) << ui.lastFailure();
  ASSERT_EQ(CourseChoiceDouble::made.size(), 1u);
  EXPECT_EQ(CourseChoiceDouble::made[0]->choosetype, 0);
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), CourseChoiceDouble::made[0]);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA1_filter 筛选"}));
}

// Pushed, as my learning's 答疑 opens it, the navigation bar carries the filter: the screen's own
// bar below it shows no second one.
TEST_F(QACtrlTest, PushedTheScreenShowsOneFilter) {
  open();
  ASSERT_EQ(nav->topViewController(), screen);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  ASSERT_EQ(screen->navigationItem().rightBarButtonItems().size(), 1u);
  EXPECT_TRUE(screen->navigationView()->m_rightBtn()->isHidden());
}

}  // namespace

namespace {

TEST_F(QACtrlTest, ALearnerOpensAQuestionFromTheListAnswersItAndSeesTheRepliesAgain) {
  // Replaces the fixture's empty list for my questions. It must be set before open(), which loads
  // that list at once.
  server.respond("POST", "/main/v6/P1/5/quiz/myquizlist", 200,
                 R"({"total_count": 1, "items": [{"id": 42, "course_id": 9, "course_title": "Course",
                     "content": "Why?", "reply_count": 0, "user_type": "1",
                     "create_time_for_native": "2024-05-10 13:00:00"}],
                     "month_count": [{"date": "2024-05", "count": 1}]})");
  // Atomic because the handler counts on the server's side while the test reads the number from
  // its own thread.
  std::atomic<int> replyLists = 0;
  server.post("/main/v3/P1/quiz/replylist",
              [&replyLists](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
                ++replyLists;
                res.contentType = "application/json";
                res.body = R"({"total_count": 0, "items": []})";
              });
  // Declared after replyLists, so it is destroyed first: the server is stopped before the counter
  // its handler refers to goes away, also when an assertion leaves the test early.
  const support::StopOnExit stopFirst(server);
  server.respond("POST", "/main/v1/P1/quiz/pursuecreate", 200, "{}");
  open();
  const auto list = screen->listView(1);
  ASSERT_EQ(list->numberOfRows(*list->tableView(), 0), 1);
  ASSERT_TRUE(ui.selectRow(list->tableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(settled());
  const auto detail = std::dynamic_pointer_cast<MyQADetailView>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->contentText, "Why?");
  ASSERT_TRUE(settle([&] { return replyLists == 1 && appfw::Message::queuedMessages().empty(); }));

  ASSERT_TRUE(ui.tap(detail->buttonAnswer())) << ui.lastFailure();
  ui.runAnimations();
  const auto answer = detail->myPursueQuizView();
  ASSERT_TRUE(answer);
  ASSERT_TRUE(ui.type(answer->textViewComment(), "Because."));
  ASSERT_TRUE(ui.tap(answer->navigationView()->m_rightBtn())) << ui.lastFailure();
  // Opening the detail asked for the replies once; a second request shows that a sent answer
  // refreshes them.
  ASSERT_TRUE(settle([&] { return replyLists == 2 && appfw::Message::queuedMessages().empty(); }));
  ui.runAnimations();
  EXPECT_EQ(detail->presentedViewController(), nullptr);
  std::vector<std::string> answers;
  for (const auto& request : server.requests())
    if (request.path == "/main/v1/P1/quiz/pursuecreate")
      answers.push_back(part(request, "quizId") + " " + part(request, "content"));
  // Comparing the whole list also shows that the answer went out exactly once, for question 42.
  EXPECT_EQ(answers, (std::vector<std::string>{"42 Because."}));
}

}  // namespace
