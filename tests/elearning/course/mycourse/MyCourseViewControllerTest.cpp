// The my-courses screen: its title, the train list button, the pull-down, the current
// training's hours and end, the study record, the pager and the task reminder.

#include <gtest/gtest.h>

#include "MyCourseFixture.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/mycourse/MyCourseStartup.h"
#include "elearning/course/mycourse/TrainingProgressViewController.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/support/ShippedElearningTexts.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace mycourse_test {
namespace {

// Drives the real screen through the base fixture: scripted answers stand in for the service,
// open() shows the screen, and idle() waits for its calls before a test reads labels or counts
// requests. Values go in by key, by setter or by notification, and results are read from the
// views, the request log and the shared ZUQLinkinInfo. Whatever steers the first load, such as an
// answer, the environment or the cached trains, has to be set before open(). Observers are
// registered under one token, so that the destructor can take them all out together.
class MyCourseViewControllerTest : public MyCourseTest {
 protected:
  // The base fixture is already built when this body runs, so the answer is in place before a test
  // can call open(), whose first load asks for the targets.
  MyCourseViewControllerTest() { answer("POST", kTargetsPath, targetsJson()); }

  // Writes the learner's trains into the train list model's cache, without a request. Each pair
  // gives a target id and whether that train has ended. The end times are 2000 or 2099, so the
  // outcome does not hang on the day the test runs. A later call stores a new list, as the
  // ended-training test does to add a second train.
  static void cacheTrains(std::initializer_list<std::pair<long long, bool>> trains) {
    EntityList<EntityTrainList2> list;
    for (const auto& [targetId, ended] : trains)
      list.push_back(appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(plat::Value::dictionary(
          {{"TargetId", plat::Value(targetId)},
           {"EndTime", plat::Value(ended ? "2000-01-01T00:00:00" : "2099-01-01T00:00:00")}})));
    auto model = appfw::Model::create<TrainListModel>();
    // The content has to be set before saveCache(), which stores what the model holds at that
    // moment.
    model->setContentArray(list);
    model->saveCache();
  }
  // Counts the posts of a notification while the test runs.
  std::shared_ptr<int> count(const char* name) {
    // The counter is shared because the observer stays registered until the fixture is destroyed,
    // after the test body's locals are gone. The lambda's own reference keeps the number alive for
    // a post that comes in between.
    auto seen = std::make_shared<int>(0);
    plat::NotificationCenter::defaultCenter()->addObserver(observerToken, name,
                                                           [seen](const plat::Notification&) { ++*seen; });
    return seen;
  }
  // The default centre outlives the test, so an observer left in it would still be called during
  // later tests. Removing by the token drops those from count() as well as those a test registers
  // itself under the same token. The token is still alive here, as members are destroyed after
  // this body.
  ~MyCourseViewControllerTest() override {
    plat::NotificationCenter::defaultCenter()->removeObserver(observerToken.get());
  }

  std::shared_ptr<plat::Object> observerToken = std::make_shared<plat::Object>();
};

// In environment 7 a course name gets the suffix, while the default title shown before any name is
// set stays bare. In 5, 8, 9, 10 and 16 the name stands alone. The name goes in once by key and
// then by setter, and both ways reach the title label.
TEST_F(MyCourseViewControllerTest, TheTitleCarriesTheTestMarkOnlyInADebugEnvironment) {
  setEnvironment(7);
  auto screen = open();
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "我的课程");
  screen->setValueForKey(plat::Value("Fire safety"), "courseName");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Fire safety-测试环境");
  for (int production : {5, 8, 9, 10, 16}) {
    setEnvironment(production);
    // The name is set again after each switch, so that the title is composed under the environment
    // just chosen.
    screen->setCourseName("Fire safety");
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Fire safety") << production;
  }
}

TEST_F(MyCourseViewControllerTest, TheRightButtonOpensTheTrainListWithTheCurrentState) {
  const auto screen = open();
  screen->setValueForKey(plat::Value(2), "currentTrainState");
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_rightBtn())) << ui.lastFailure();
  // The push has to finish before top() is read, or the test could still see the old screen.
  ui.runAnimations();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->got["trainState"].integerValue(), 2);
}

TEST_F(MyCourseViewControllerTest, APullDownOfflineSaysSoAndKeepsTheStoredTargetsAndTheListScrolls) {
  const auto screen = open();
  const auto list = screen->tableViewMyCourse();
  ASSERT_EQ(list->numberOfSections(), 2);
  setOnline(false);
  // open() has already asked for the targets. Clearing the log makes the later checks cover the
  // pull-down alone: none offline, exactly one online.
  server.clearRequests();
  list->beginReloadingDataHeader();
  ASSERT_TRUE(idle());
  EXPECT_EQ(tipText(), "网络连接失败，请稍后重试");
  EXPECT_EQ(list->numberOfSections(), 2);
  EXPECT_TRUE(server.requests().empty());
  // Scrolling is checked after both outcomes, since a list left locked after a pull could not be
  // pulled again.
  EXPECT_TRUE(list->isScrollEnabled());

  setOnline(true);
  list->beginReloadingDataHeader();
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 1u);
  EXPECT_TRUE(list->isScrollEnabled());
}

TEST_F(MyCourseViewControllerTest, AChangedStudyTargetBringsTheListBackToItsTop) {
  const auto screen = open();
  const auto list = screen->tableViewMyCourse();
  // The list is first moved 120 points away, so that the check below cannot pass on a list that
  // never moved.
  list->setContentOffset({0, 120}, false);
  plat::NotificationCenter::defaultCenter()->post(MyCourseViewController::kToTopNotification);
  ui.settle();
  // The top of a list with a content inset is the negative inset, not zero: with an inset of 20 it
  // would be -20.
  EXPECT_EQ(list->contentOffset().y, -list->contentInset().top);
}

// The learner's hours are the sum of the three kinds, 2.5 + 1.25 + 0 = 3.75, while the train's
// 12.9 hours are cut to the whole number 12, which the header prints as "12.0". Environment 5 is
// one of those without the title suffix, so the name can be compared as it is.
TEST_F(MyCourseViewControllerTest, SettingTheTargetLoadsItsHoursAndTitle) {
  setEnvironment(5);
  answer("POST", kProgressPath,
         R"({"target_id": 12, "name": "Fire safety", "user_required_hour": 2.5, "user_optional_hour": 1.25,
             "user_exam_hour": 0, "train_hour": 12.9})");
  const auto screen = open();
  const auto header = screen->headerView();
  ASSERT_TRUE(header);
  EXPECT_EQ(screen->tableViewMyCourse()->tableHeaderView(), header);
  // Setting the target by key is what starts the load: no other call is made before the single
  // progress request is counted.
  screen->setValueForKey(plat::Value(12), "targetId");
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo(kProgressPath).size(), 1u);
  EXPECT_DOUBLE_EQ(screen->userTotalHour(), 3.75);
  EXPECT_EQ(screen->totalhour(), 12);
  // The list carries its own copy of the total, so both have to be checked.
  EXPECT_EQ(screen->tableViewMyCourse()->totalhour, 12);
  EXPECT_EQ(header->labCurrentCycle()->text(), "3.75");
  EXPECT_EQ(header->labRequireCycle()->text(), "12.0");
  // Each number says what it counts.
  EXPECT_EQ(header->labCurrentCycleText()->text(), "已获学时");
  EXPECT_EQ(header->labRequireCycleText()->text(), "要求学时");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "Fire safety");

  // A failed answer changes nothing.
  answer("POST", kProgressPath, R"({"message": "down"})", 500);
  // Asks again by hand, now against a 500. The earlier hours must stay, and neither a tip nor the
  // empty view may appear over them.
  screen->loadData_TargetProcess_FromUrl();
  ASSERT_TRUE(idle());
  EXPECT_DOUBLE_EQ(screen->userTotalHour(), 3.75);
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip()) << tipText();
  EXPECT_TRUE(screen->emptyView()->isHidden());

  // The header's chevron keeps its promise: a tap opens the train's progress.
  ASSERT_TRUE(ui.tap(header)) << ui.lastFailure();
  ui.runAnimations();
  const auto progress = std::dynamic_pointer_cast<TrainingProgressViewController>(nav->topViewController());
  ASSERT_TRUE(progress);
  // The opened screen must be handed the same target, as its own figures are loaded for that id.
  EXPECT_EQ(progress->targetId(), 12);
}

TEST_F(MyCourseViewControllerTest, TheNoTrainTipLeavesOnceATrainIsHandedOver) {
  const auto screen = open();
  // The key's sense is inverted: false shows the tip. The assertion on the next line makes sure it
  // really was visible before the target is set.
  screen->setValueForKey(plat::Value(false), "notTrainUIHidden");
  ASSERT_FALSE(screen->notApplyTrainTipView()->isHidden());
  screen->setValueForKey(plat::Value(12), "targetId");
  ASSERT_TRUE(idle());
  EXPECT_TRUE(screen->notApplyTrainTipView()->isHidden());
}

// Told the learner's trains could not be had, the page says so over its list in the words the app
// ships; a tap offline asks nothing, one online asks the drawer for the trains again, and the
// words leave once the trains have come.
TEST_F(MyCourseViewControllerTest, TrainsThatCouldNotBeHadAreSaidOverTheListAndATapOnlineAsksAgain) {
  // The shipped texts go in before open(), so that the screen takes its words from them.
  writeTexts(campus::test::shippedElearningTexts());
  auto commands = std::make_shared<std::vector<std::string>>();
  // This observer is registered directly, not through count(), because the test needs the
  // command's text as well as the number of posts. It uses the fixture's token, so the destructor
  // removes it too.
  plat::NotificationCenter::defaultCenter()->addObserver(
      observerToken, MyCourseViewController::kDrawerCommandNotification,
      [commands](const plat::Notification& n) {
        commands->push_back(n.userInfo["MsgCenter_Key"].stringValue());
      });
  const auto screen = open();
  screen->setValueForKey(plat::Value(true), "trainListFailed");
  const auto failed = screen->trainListFailedView();
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->isHidden());
  EXPECT_EQ(failed->textLab()->text(), "培训列表未能加载，轻触重试");

  setOnline(false);
  // The tap itself succeeds offline, which shows that the view takes touches; only the command is
  // held back.
  EXPECT_TRUE(ui.tap(failed));
  EXPECT_TRUE(commands->empty());
  setOnline(true);
  EXPECT_TRUE(ui.tap(failed));
  // Comparing the whole vector proves that the two taps together led to exactly one command, the
  // online one.
  EXPECT_EQ(*commands, std::vector<std::string>{MyCourseViewController::kReloadTrainListCommand});

  screen->setValueForKey(plat::Value(false), "trainListFailed");
  EXPECT_TRUE(failed->isHidden());
}

// Three stages share one screen: only an ended train, then an ended one beside a running one, then
// a switch to the running one. The text depends on whether another train is left to switch to, and
// the list is locked for as long as the panel shows.
TEST_F(MyCourseViewControllerTest, AnEndedTrainingShowsThePanelByWhatIsLeftAndDropsAPendingLinkIn) {
  answer("POST", kProgressPath, R"({"target_id": 12})");
  const auto timeOuts = count(MyCourseTableView::kTrainTimeOutNotification);
  cacheTrains({{12, true}});
  auto screen = open();
  screen->setTargetId(12);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(screen->trainEndTipView()->isHidden());
  EXPECT_EQ(screen->trainEndTipLabel()->text(), "本培训已结束，如需继续学习请重新报名");
  EXPECT_FALSE(screen->tableViewMyCourse()->isScrollEnabled());
  // With no link-in pending and no other train, the panel appears without the time-out being
  // posted.
  EXPECT_EQ(*timeOuts, 0);

  // Train 13 is still running, so the panel's text now offers switching as well. The new cache and
  // the needNav flag have to be in place before checkIsTrainEndUI(), which judges again without
  // the target being set anew.
  cacheTrains({{12, true}, {13, false}});
  ZUQLinkinInfo::shareInstance()->needNav = true;
  screen->checkIsTrainEndUI();
  EXPECT_EQ(screen->trainEndTipLabel()->text(), "本培训已结束，请重新报名或切换到其他培训");
  EXPECT_EQ(*timeOuts, 1);
  EXPECT_TRUE(screen->tableViewMyCourse()->isTrainTimeOut());

  // Moving to the running train has to undo both effects, the panel and the scroll lock.
  screen->setTargetId(13);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(screen->trainEndTipView()->isHidden());
  EXPECT_TRUE(screen->tableViewMyCourse()->isScrollEnabled());
}

// A course bar opens its study record for the signed-in learner: the account client's user, or,
// signed in through the user centre only, the user centre's (not user 0). Each case signs in
// on a fresh fixture, as the account client keeps its user in the sandbox.
struct StudyRecordCase {
  // Becomes the suffix of the generated test's name, so it has to be unique among the cases and
  // made of letters, digits or underscores.
  const char* name;
  bool accountClient;  // signed in through the account client, not the user centre alone
  // The id expected on the study record, as text: user 4242 of the account client is read back as
  // "4242".
  const char* uid;
};

class MyCourseStudyRecordTest : public MyCourseViewControllerTest,
                                public testing::WithParamInterface<StudyRecordCase> {
 protected:
  // The current user is static and would stay signed in for the tests that follow. Resetting it
  // here also covers a test that stopped early on a failed assertion.
  ~MyCourseStudyRecordTest() override { UCManager::setCurrentUser(nullptr); }
};

TEST_P(MyCourseStudyRecordTest, ACourseBarOpensItsStudyRecordForTheSignedInLearner) {
  if (GetParam().accountClient) {
    OZBUserObject user;
    user.userID = 4242;
    ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  } else {
    auto current = std::make_shared<UCCurrentUser>();
    auto user = std::make_shared<UCUser>();
    user->setUid(1001);
    current->setUser(user);
    UCManager::setCurrentUser(current);
    // Proves that the account client holds no user in this case, so that the id found later can
    // only come from the user centre.
    ASSERT_FALSE(OZBSDK::userInfo());
  }
  answer("POST", examsPath(12), "[]");
  const auto screen = open();
  // The section has to be opened by its header first, as the course rows are reached only after
  // that tap.
  ASSERT_TRUE(tapHeader(*screen->tableViewMyCourse(), 0));
  // The cast calls through the base table class, so that the lookup finds its one-argument
  // cellForRow. Row 1 of section 0 is the first course, since row r stands for course r - 1.
  const auto row = std::dynamic_pointer_cast<MyCourseTableViewCell>(
      static_cast<plat::TableView&>(*screen->tableViewMyCourse()).cellForRow(plat::IndexPath::forRow(1, 0)));
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui.tap(row->viewStudyProgressBack())) << ui.lastFailure();
  ui.runAnimations();
  const auto record = std::dynamic_pointer_cast<StudyRecordViewController>(nav->topViewController());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->uid(), GetParam().uid);
  EXPECT_EQ(record->courseId(), "77");
  EXPECT_EQ(record->courseName(), "Extinguishers");
  EXPECT_FALSE(record->isFromThird());
}

INSTANTIATE_TEST_SUITE_P(Learners, MyCourseStudyRecordTest,
                         testing::Values(StudyRecordCase{"AccountClient", true, "4242"},
                                         StudyRecordCase{"UserCentreOnly", false, "1001"}),
                         [](const testing::TestParamInfo<StudyRecordCase>& info) { return info.param.name; });

// Walks the pager through its guards in order: no courses loaded, an index past the end, a good
// index, and a list with a single course. The index passed in counts from one, so 2 opens the
// course at index 1 and 4 lies beyond the three courses.
TEST_F(MyCourseViewControllerTest, ThePagerOpensOnlyOnALoadedCourseAndASingleCourseSwitchesPagingOff) {
  const auto reminders = count(MyCourseViewController::kShowTaskRemind);
  auto screen = open();
  screen->setValueForKey(plat::Value(12), "targetId");
  ASSERT_TRUE(idle());
  // The depth of the stack is kept to show later that the refused calls pushed nothing.
  const auto depth = nav->viewControllers().size();
  screen->startStudyTap(1);
  EXPECT_EQ(tipText(), "加载中...");
  EXPECT_EQ(nav->viewControllers().size(), depth);

  const auto& list = screen->tableViewMyCourse();
  const auto courses = list->themeListModle()->getTheme(12)->Courses();
  // The courses are put into arrData by hand, which is the list the pager opens from. Until then
  // startStudyTap() only shows the loading tip.
  list->arrData = courses;
  screen->pushToCourseScrollViewController(4);  // past the end: nothing opens
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), depth);

  // A pending link-in is set to show that opening the pager uses it up; the flag is read back as
  // false below.
  ZUQLinkinInfo::shareInstance()->needNav = true;
  screen->pushToCourseScrollViewController(2);
  ui.runAnimations();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->got["targetId"].integerValue(), 12);
  ASSERT_EQ(top()->calls.size(), 1u);
  EXPECT_EQ(top()->calls[0].first, "showCourseArr:atIndex:");
  EXPECT_EQ(top()->calls[0].second["index"].integerValue(), 1);
  EXPECT_EQ(top()->calls[0].second["courseArr"].arrayItems().size(), 3u);
  EXPECT_EQ(screen->indexCourseMainCell(), 1);
  EXPECT_FALSE(ZUQLinkinInfo::shareInstance()->needNav);
  EXPECT_EQ(*reminders, 0);

  // The pager is popped without animation, so that the next push starts from the my-courses screen
  // again.
  nav->popViewController(false);
  ui.settle();
  // With one course left the open posts the reminder once, whereas the open with three courses
  // posted none.
  list->arrData = {courses[0]};
  screen->pushToCourseScrollViewController(1);
  ui.runAnimations();
  EXPECT_EQ(*reminders, 1);
}

TEST_F(MyCourseViewControllerTest, ACoursePictureOpensThePagerOverItsTargetsCoursesAtThatCourse) {
  answer("POST", examsPath(12), "[]");
  const auto screen = open();
  // The current train is 99, while the tapped section belongs to target 12. The pager must get 12,
  // the target of the tapped course, or it would open over the wrong list.
  screen->setValueForKey(plat::Value(99), "targetId");  // the current train is another one
  ASSERT_TRUE(idle());
  ASSERT_TRUE(tapHeader(*screen->tableViewMyCourse(), 0));
  const auto row = std::dynamic_pointer_cast<MyCourseTableViewCell>(
      static_cast<plat::TableView&>(*screen->tableViewMyCourse()).cellForRow(plat::IndexPath::forRow(2, 0)));
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui.tap(row->imageViewCourse())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->got["targetId"].integerValue(), 12);
  ASSERT_EQ(top()->calls.size(), 1u);
  // The tapped row is 2 and the course index 1, the same shift by one as for the course bars.
  EXPECT_EQ(top()->calls[0].second["index"].integerValue(), 1);
  EXPECT_EQ(top()->calls[0].second["courseArr"].arrayItems().size(), 3u);
  EXPECT_EQ(screen->tableViewMyCourse()->targetIdSelect(), 12);
}

// Whether a reminder was shown is kept in the user defaults under a key made of the account and
// the task id. The same pair shows nothing new, and changing either part gives another key. The
// steps build on one another: no task, the first showing for ann, the repeat, then bob.
TEST_F(MyCourseViewControllerTest, TheTaskReminderShowsOncePerAccountAndTask) {
  const auto screen = open();
  const auto link = ZUQLinkinInfo::shareInstance();
  screen->showTaskRemindView();
  EXPECT_FALSE(screen->taskRemindView()) << "no task, no reminder";

  // The task is read from the shared link-in object, so these fields have to be filled before the
  // call.
  link->taskId = "501";
  link->taskName = "Extinguishers";
  link->endtime = "2016-03-01";
  screen->showTaskRemindView();
  const auto first = std::dynamic_pointer_cast<RecordingScreen>(screen->taskRemindView());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->got["taskName"].stringValue(), "Extinguishers");
  EXPECT_EQ(first->got["taskEndTime"].stringValue(), "2016-03-01");
  EXPECT_EQ(first->view()->superview().get(), screen->view().get());
  // The mark is the string "1", so it is compared as text.
  EXPECT_EQ(
      plat::UserDefaults::standard()->objectForKey("TaskRemind_Key:userName=ann,taskId=501").stringValue(),
      "1");

  screen->showTaskRemindView();
  EXPECT_EQ(screen->taskRemindView(), first) << "the same task again shows nothing new";

  setAccount("bob");
  screen->showTaskRemindView();
  EXPECT_NE(screen->taskRemindView(), first);
}

// Creating by class name returns a general object, so the casts prove both that the name is
// registered and that it leads to the right type.
TEST_F(MyCourseViewControllerTest, TheStartUpRegistersTheScreensTheShellOpensByName) {
  myCourseStartup();
  EXPECT_TRUE(std::dynamic_pointer_cast<MyCourseViewController>(
      plat::ClassFactory::shared().create(MyCourseViewController::kClassName)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TrainingProgressViewController>(
      plat::ClassFactory::shared().create(TrainingProgressViewController::kClassName)));
}

// Only popDrawerCtrl sets the flag; changeStudyTrain leaves it alone. The next appearance uses the
// flag up: it posts the login change, loads the targets once and clears the flag, so that a
// further appearance does not load for the same command.
TEST_F(MyCourseViewControllerTest, TheDrawerCommandRefreshesOnTheNextAppearance) {
  const auto logins = count(MyCourseViewController::kChangeUserLogin);
  auto screen = open();
  plat::NotificationCenter::defaultCenter()->post(
      MyCourseViewController::kDrawerCommandNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value("changeStudyTrain")}}));
  EXPECT_FALSE(screen->isFreshTableData());
  plat::NotificationCenter::defaultCenter()->post(
      MyCourseViewController::kDrawerCommandNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value("popDrawerCtrl")}}));
  EXPECT_TRUE(screen->isFreshTableData());
  server.clearRequests();
  screen->viewWillAppear(false);
  ASSERT_TRUE(idle());
  // The counter has been running since before open(), so a total of one also shows that opening
  // the screen posts none by itself.
  EXPECT_EQ(*logins, 1);
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 1u);
  EXPECT_FALSE(screen->isFreshTableData());
}

}  // namespace
}  // namespace mycourse_test

namespace mycourse_test {
namespace {

TEST_F(MyCourseViewControllerTest, AnExamChangeReloadsTheTargetsOnlyWhenOnline) {
  const auto screen = open();
  // Drops the requests made by open(), so that the counts belong to the posted changes alone.
  server.clearRequests();
  setOnline(false);
  plat::NotificationCenter::defaultCenter()->post(MyCourseViewController::kExamChangedNotification);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());
  setOnline(true);
  plat::NotificationCenter::defaultCenter()->post(MyCourseViewController::kExamChangedNotification);
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 1u);
}

// Back from the course pager the list and the training's hours show what was studied there.
TEST_F(MyCourseViewControllerTest, LeavingTheCoursePagerReloadsTheTargetsAndTheHours) {
  answer("POST", kProgressPath,
         R"({"target_id": 12, "name": "Fire safety", "user_required_hour": 1, "user_optional_hour": 0,
             "user_exam_hour": 0, "train_hour": 12})");
  const auto screen = open();
  screen->setValueForKey(plat::Value(12), "targetId");
  ASSERT_TRUE(idle());
  EXPECT_DOUBLE_EQ(screen->userTotalHour(), 1);
  // From here the log holds only what the closing pager causes, and the second answer replaces the
  // first for the same path. The hours therefore move from 1 to 2.5 only if the progress is really
  // asked for again.
  server.clearRequests();
  answer("POST", kProgressPath,
         R"({"target_id": 12, "name": "Fire safety", "user_required_hour": 2.5, "user_optional_hour": 0,
             "user_exam_hour": 0, "train_hour": 12})");
  plat::NotificationCenter::defaultCenter()->post(MyCourseViewController::kPagerClosedNotification);
  ASSERT_TRUE(idle());
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 1u);
  EXPECT_EQ(requestsTo(kProgressPath).size(), 1u);
  EXPECT_DOUBLE_EQ(screen->userTotalHour(), 2.5);
  // Hours with a fraction are shown with two decimals, hence "2.50".
  EXPECT_EQ(screen->headerView()->labCurrentCycle()->text(), "2.50");
}

}  // namespace
}  // namespace mycourse_test
