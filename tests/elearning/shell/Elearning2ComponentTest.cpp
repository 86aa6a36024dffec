// The e-learning component as the container holds it: its page addresses, which of them it
// pushes, the host exercise event and the sign-in notice.

#include <gtest/gtest.h>

#include <string>

#include "appframework/DrawerContainer.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "elearning/account/Login/LoginController.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/downloads/Download/DownloadViewController.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/CustomTabBarItem.h"
#include "elearning/shell/Elearning2Component.h"
#include "elearning/shell/ElearningShellFixture.h"
#include "elearning/shell/LeftSideDrawerCell.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/StudyTabsHost.h"
#include "elearning/shell/ZUQPendingScreen.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/fromOvrinInfo.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/EmptyView.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TabBar.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

class Elearning2ComponentTest : public ElearningShellTest {
 protected:
  Elearning2ComponentTest() {
    for (const char* name : {"CourseMainViewController", "TrainInfoViewController", "JobInfoViewController"})
      plat::ClassFactory::shared().registerClass<RecordingScreen>(name);
    startContainer();
  }
  ~Elearning2ComponentTest() override {
    for (const char* name : {"CourseMainViewController", "TrainInfoViewController", "JobInfoViewController"})
      plat::ClassFactory::shared().unregisterClass(name);
  }
  std::shared_ptr<Elearning2Component> component() const {
    return std::dynamic_pointer_cast<Elearning2Component>(
        KQPWendel::instance()->getComponent(AppConfig::kComponentId));
  }
  // The study service's sign-in of a person, as its client stores it.
  static void storeStudyToken(const std::string& access) {
    OZBTokenObject token;
    token.accessToken = access;
    token.refreshToken = access + "-refresh";
    token.expireIn = 7200;
    token.createTimestamp = static_cast<std::int64_t>(plat::Date::now().secondsSince1970);
    plat::Error error;
    const std::string archive = token.archive().toPropertyList(&error);
    ASSERT_TRUE(error.empty());
    const plat::Data data(archive.begin(), archive.end());
    ASSERT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService,
                                              OZBSDK::kTokenItemName, data));
  }
  plat::ViewControllerPtr page(const std::string& address) const {
    const auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? wrapper->getController() : nullptr;
  }
};

TEST_F(Elearning2ComponentTest, PageAddressesOpenTheirScreensAndEverythingElseGoesToTheBase) {
  ASSERT_TRUE(component());
  const std::string base = "cmp://com.jw.zuq.elearning/";
  struct Case {
    std::string address;
    const char* screen;  // nullptr: the base class answers (no page)
    const char* key;
    plat::Value value;
  };
  const Case cases[] = {
      {base + "courseInfo?targetType=1&targetId=12&targetName=Maths", "CourseMainViewController", "courseId",
       plat::Value(12)},
      {base + "courseInfo?targetType=1&targetId=abc", "CourseMainViewController", "courseId", plat::Value(0)},
      {base + "courseInfo?targetType=2&targetId=7", "TrainInfoViewController", "trainId", plat::Value("7")},
      {base + "courseInfo?targetType=3&targetId=9", "JobInfoViewController", "jobId", plat::Value("9")},
      {base + "trainInfo?targetId=7&targetType=2", "TrainInfoViewController", "parentType", plat::Value(2)},
      {base + "courseInfo?targetType=4&targetId=9", nullptr, nullptr, {}},
      {base + "courseInfo?targetId=9", nullptr, nullptr, {}},
      {base + "courseInfo", nullptr, nullptr, {}},
      {base + "trainInfo", nullptr, nullptr, {}},
      {base + "main?from=box", nullptr, nullptr, {}},
      {base + "elearningTest", nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto screen = page(c.address);
    if (!c.screen) {
      EXPECT_FALSE(screen);
      continue;
    }
    const auto recorded = std::dynamic_pointer_cast<RecordingScreen>(screen);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->values[c.key], c.value);
  }

  // The course screen gets its entity from the address and the course centre hears of it.
  int progressNotices = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      Elearning2Component::kCourseProcessChangeNotification,
      [&](const plat::Notification&) { ++progressNotices; });
  const auto course = std::dynamic_pointer_cast<RecordingScreen>(
      page(base + "courseInfo?targetType=1&targetId=12&targetName=Maths&targetLogo=http://x/l.png"));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  ASSERT_TRUE(course);
  const auto entity = course->values["entity"].as<CourseEntity>();
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Name(), "Maths");
  EXPECT_EQ(entity->LogoUrl(), "http://x/l.png");
  EXPECT_EQ(course->values["targetId"], plat::Value(2));
  EXPECT_EQ(progressNotices, 1);

  // The my-study overview and the open courses are their own screens.
  const auto myStudy = page(base + "myStudy");
  ASSERT_TRUE(myStudy);
  EXPECT_EQ(myStudy->className(), "MyStudyViewController");
  const auto openCourses = page(base + "publicCourse");
  ASSERT_TRUE(openCourses);
  EXPECT_FALSE(std::dynamic_pointer_cast<ZUQPendingScreen>(openCourses));
  EXPECT_EQ(openCourses->className(), "SingleCourseViewController");
  // A screen whose class is not there yet stands in with the empty words.
  const auto pending = ZUQPendingScreen::make("Absent");
  pending->view();
  EXPECT_EQ(pending->emptyView()->textLab()->text(), "暂无数据");
  // Both main addresses are the study home, and the learning shell while its class is not there.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZUQStudyVC>(page(Elearning2Component::kMainUrl)));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZUQStudyVC>(
      component()->getPage(KQPPageUri::pageURIWithURL(Elearning2Component::kMainUrl2))->getController()));
  // The learning shell has an address of its own, beside the registered study home.
  const auto shellHost = std::dynamic_pointer_cast<StudyTabsHost>(page(base + "studyTabs"));
  ASSERT_TRUE(shellHost);
  EXPECT_TRUE(std::dynamic_pointer_cast<appfw::DrawerContainer>(shellHost->shell()));
  plat::ClassFactory::shared().unregisterClass(Elearning2Component::kStudyHomeClass);
  EXPECT_TRUE(std::dynamic_pointer_cast<appfw::DrawerContainer>(page(Elearning2Component::kMainUrl)));
}

TEST_F(Elearning2ComponentTest, GoPagePushesOnlyTheDetailPagesAndTheMainPageOnTheSourceNavigation) {
  const auto root = std::make_shared<plat::ViewController>();
  navigation = ui.showInNavigation(root);
  const auto source =
      plat::Value::dictionary({{Elearning2Component::kSourceControllerKey, plat::Value(root)}});
  const std::string base = "cmp://com.jw.zuq.elearning/";
  const std::pair<std::string, bool> cases[] = {
      {base + "courseInfo?targetType=2&targetId=7", true},
      {base + "trainInfo?targetId=7", true},
      {base + "myStudy", true},
      {base + "studyTabs", true},
      {Elearning2Component::kMainUrl, true},
      {base + "publicCourse", false},
      {base + "courseInfo?targetType=4", false},
  };
  for (const auto& [address, pushed] : cases) {
    SCOPED_TRACE(address);
    navigation->popToRootViewController(false);
    ui.settle();
    KQPWendel::instance()->goPage(source, address);
    ui.settle();
    ASSERT_EQ(navigation->viewControllers().size(), pushed ? 2u : 1u);
    if (pushed) {
      EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
    }
  }
  // Without a source screen nothing is shown.
  navigation->popToRootViewController(false);
  KQPWendel::instance()->goPage(plat::Value::dictionary(), base + "myStudy");
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(Elearning2ComponentTest, AnExerciseEventReplacesEveryFieldOfTheLastAndMarksTheHostExam) {
  const auto container = KQPWendel::instance();
  container->triggerEventSync(plat::Value(), Elearning2Component::kExamEvent,
                              plat::Value::dictionary({{"resourceId", plat::Value("r1")},
                                                       {"courseId", plat::Value("c1")},
                                                       {"targetId", plat::Value("t1")},
                                                       {"catalogId", plat::Value("k1")},
                                                       {"exerciseType", plat::Value("2")}}));
  const auto& first = AppConfig::shareInstance()->infoFromOvrin;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->resourceId(), "r1");
  EXPECT_EQ(first->exerciseType(), "2");
  EXPECT_TRUE(plat::UserDefaults::standard()->boolForKey(Elearning2Component::kOvrinExamEventKey));

  container->triggerEventSync(plat::Value(), Elearning2Component::kExamEvent,
                              plat::Value::dictionary({{"resourceId", plat::Value("r2")}}));
  const auto& second = AppConfig::shareInstance()->infoFromOvrin;
  EXPECT_EQ(second->resourceId(), "r2");
  for (const auto& cleared :
       {second->courseId(), second->targetId(), second->catalogId(), second->exerciseType()})
    EXPECT_EQ(cleared, "");
}

TEST_F(Elearning2ComponentTest,
       WithoutTheStudyHomeTheMainPageShowsTheTabShellBesideTheDrawerFollowingTheTrains) {
  plat::ClassFactory::shared().unregisterClass(Elearning2Component::kStudyHomeClass);
  serveTrains({trainOf(41, false, "Fire safety")});
  const auto root = std::make_shared<plat::ViewController>();
  navigation = ui.showInNavigation(root);
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{Elearning2Component::kSourceControllerKey, plat::Value(root)}}),
      Elearning2Component::kMainUrl);
  ui.settle();
  const auto shell = std::dynamic_pointer_cast<appfw::DrawerContainer>(navigation->topViewController());
  ASSERT_TRUE(shell);
  const auto tabs = std::dynamic_pointer_cast<RZMainTabViewController>(shell->centerViewController());
  const auto drawer =
      std::dynamic_pointer_cast<LeftSideDrawerViewController>(shell->leftDrawerViewController());
  ASSERT_TRUE(tabs);
  ASSERT_TRUE(drawer);

  // The tab shell: four tabs in order, the course tab selected, the mine tab the real screen.
  std::vector<std::string> titles;
  for (const auto* item : tabs->tabBar()->items())
    titles.push_back(item->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"课程", "问答", "笔记", localStringByKey("ls_mine")}));
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_TRUE(std::dynamic_pointer_cast<MoreSetCtrl>(tabs->moreSetCtrl()));
  EXPECT_EQ(tabs->tabBar()->items()[0]->selectedTitleColor(), CustomTabBarItem::selectedTitleColor());
  tabs->userSelect(1);
  ui.settle();
  EXPECT_EQ(tabs->selectedViewController(), tabs->QACtrl());
  // The courses tab tapped again, while it shows, takes my courses back to the top.
  auto toTop = std::make_shared<int>(0);
  const auto listener = std::make_shared<plat::Object>();
  plat::NotificationCenter::defaultCenter()->addObserver(listener, RZMainTabViewController::kCourseToTop,
                                                         [toTop](const plat::Notification&) { ++*toTop; });
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(0))) << ui.lastFailure();
  EXPECT_EQ(*toTop, 0);
  ASSERT_TRUE(ui.tap(tabs->tabBar()->buttonAt(0))) << ui.lastFailure();
  EXPECT_EQ(*toTop, 1);
  plat::NotificationCenter::defaultCenter()->removeObserver(listener.get());
  tabs->userSelect(1);
  ui.settle();

  // The drawer: the header row and five menu rows under "no training yet".
  shell->openDrawerSide(appfw::DrawerSide::Left, false);
  ui.settle();
  const auto table = drawer->tableView();
  ASSERT_EQ(table->numberOfRows(1), 5);
  const auto rowTitle = [&](long row) {
    const auto cell = std::dynamic_pointer_cast<LeftSideDrawerCell>(table->cellForRow({1, row}));
    return cell ? cell->titleLab()->text() : std::string();
  };
  EXPECT_EQ(rowTitle(0), "我的课程");
  EXPECT_EQ(rowTitle(3), "下载管理");
  EXPECT_EQ(rowTitle(4), "培训提醒");

  // The server's only open train is chosen: my courses opens for it and the header names it.
  ASSERT_TRUE(waitFor([&] { return drawer->train() != nullptr; }));
  ASSERT_TRUE(waitFor([&] { return appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(drawer->train()->Name(), "Fire safety");
  const auto course = std::dynamic_pointer_cast<RecordingScreen>(shell->centerViewController());
  ASSERT_TRUE(course);
  EXPECT_EQ(course->values["targetId"], plat::Value(41));
  const auto header = std::dynamic_pointer_cast<plat::Label>(table->headerView(1));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->text(), "  Fire safety");

  // A row that needs no train: downloads opens the download screen, empty here, pushed over the
  // shell so that it has its bar and its way back.
  shell->openDrawerSide(appfw::DrawerSide::Left, false);
  ui.settle();
  ASSERT_TRUE(ui.selectRow(table, 1, LeftSideDrawerViewController::kDownloadRow)) << ui.lastFailure();
  ui.settle();
  const auto downloads = std::dynamic_pointer_cast<DownloadViewController>(navigation->topViewController());
  ASSERT_TRUE(downloads);
  EXPECT_FALSE(downloads->downloadingEmptyView()->isHidden());
  EXPECT_FALSE(shell->isOpen());
  EXPECT_EQ(shell->centerViewController(), course);
  navigation->popViewController(false);
  ui.settle();

  // "我的" goes back to the tab shell on its mine tab, the tab bar shown, not to a bare screen.
  shell->openDrawerSide(appfw::DrawerSide::Left, false);
  ui.settle();
  drawer->selectLeftDrawerRow(LeftSideDrawerViewController::kSettingRow);
  ui.settle();
  EXPECT_EQ(shell->centerViewController(), tabs);
  EXPECT_EQ(tabs->selectedViewController(), tabs->moreSetCtrl());
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_TRUE(tabs->tabBar()->superview()) << ui.describe();
}

TEST_F(Elearning2ComponentTest, ASignInTellsTheScreensToReload) {
  int notices = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      Elearning2Component::kLoginChangeNotification, [&](const plat::Notification&) { ++notices; });
  component()->logInEvent(plat::Value());
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(notices, 1);
}

// Alice signs out of the app and Bob signs in on the same phone: the study service's sign-in of
// Alice is gone from the keychain, the user defaults and the process (the service has no call
// that would withdraw it), so none of Bob's study requests carries her token.
TEST_F(Elearning2ComponentTest, TheAppsSignOutForgetsTheStudyServicesSignIn) {
  OZBTokenObject token;
  token.accessToken = "el-alice";
  token.refreshToken = "el-alice-refresh";
  token.expireIn = 7200;
  token.createTimestamp = static_cast<std::int64_t>(plat::Date::now().secondsSince1970);
  plat::Error error;
  const std::string archive = token.archive().toPropertyList(&error);
  ASSERT_TRUE(error.empty());
  const auto data = std::make_optional<plat::Data>(archive.begin(), archive.end());
  const std::string service = OZBSDKSettings::current().keychainService;
  ASSERT_TRUE(plat::Keychain::shared()->set(service, OZBSDK::kTokenItemName, *data));
  // And the copy an earlier installation kept in the user defaults.
  const auto defaults = plat::UserDefaults::standard();
  ASSERT_TRUE(defaults->setObject(Value(*data), OZBSDK::kTokenItemName));
  OZBUserObject user;
  user.userID = 5;
  user.userName = "alice";
  ASSERT_TRUE(OZBSDK::saveUserInfo(user));
  ASSERT_EQ(OZBSDK::accessToken(), "el-alice");
  ASSERT_FALSE(OZBSDK::accessTokenHasExpire());
  ASSERT_TRUE(LoginController::setRememberedPassword("alice-password"));
  ASSERT_TRUE(defaults->setObject(Value(true), CommonData::kUserLoginKey));

  component()->logOutEvent(Value());

  EXPECT_FALSE(OZBSDK::accessToken());
  EXPECT_FALSE(OZBSDK::ozbTokenObj());
  EXPECT_FALSE(OZBSDK::userInfo());
  EXPECT_TRUE(OZBSDK::accessTokenHasExpire());
  EXPECT_FALSE(plat::Keychain::shared()->get(service, OZBSDK::kTokenItemName));
  EXPECT_TRUE(defaults->objectForKey(OZBSDK::kTokenItemName).isNull());
  EXPECT_TRUE(defaults->objectForKey(OZBSDK::kUserObjectKey).isNull());
  // Bob's sign-in screen offers him no password of hers, and e-learning counts nobody signed in.
  EXPECT_FALSE(LoginController::rememberedPassword());
  EXPECT_FALSE(defaults->boolForKey(CommonData::kUserLoginKey));
}

// The drawer is given the study token when it loads and outlives the sign-out: the sign-out takes
// that copy, so the drawer the next person opens holds nothing of the first one's sign-in.
TEST_F(Elearning2ComponentTest, TheSignOutTakesTheStudyTokenTheDrawerWasGiven) {
  storeStudyToken("el-alice");
  ASSERT_EQ(OZBSDK::accessToken(), "el-alice");
  plat::ClassFactory::shared().unregisterClass(Elearning2Component::kStudyHomeClass);
  serveTrains({});
  const auto root = std::make_shared<plat::ViewController>();
  navigation = ui.showInNavigation(root);
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{Elearning2Component::kSourceControllerKey, plat::Value(root)}}),
      Elearning2Component::kMainUrl);
  ui.settle();
  const auto shell = std::dynamic_pointer_cast<appfw::DrawerContainer>(navigation->topViewController());
  ASSERT_TRUE(shell);
  const auto drawer =
      std::dynamic_pointer_cast<LeftSideDrawerViewController>(shell->leftDrawerViewController());
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(drawer->userInfoModel());
  ASSERT_EQ(drawer->userInfoModel()->accessToken(), "el-alice");

  component()->logOutEvent(Value());

  EXPECT_FALSE(drawer->userInfoModel()->accessToken());
  EXPECT_FALSE(OZBSDK::accessToken());
}

// A record kept offline by an earlier run of the app goes when the network returns once the
// person has signed in, though no study screen was opened in this run.
TEST_F(Elearning2ComponentTest, AfterASignInARecordKeptByAnEarlierRunGoesWhenTheNetworkReturns) {
  signIn();
  auto learner = std::make_shared<UCUser>();
  learner->setUid(7);
  UCManager::getCurrentUser()->setUser(learner);
  server.respond("POST", "/main/ok/report", 200, "{}");
  setOnline(false);
  auto routine = ApiRoutine::create(nullptr);
  routine->setRequestUrl("ok/report");
  routine->setResClassName(std::string("SaveDocumentStatRespone"));
  OfflineDataManage::sharedInstance()->addApiRoutine(*routine);
  OfflineDataManage::resetSharedInstance();  // the app ends; the record stays stored

  component()->logInEvent(plat::Value());
  settle();
  setOnline(true);
  ASSERT_TRUE(waitFor([&] { return requestsTo("ok/report") == 1; }));
  ASSERT_TRUE(waitFor([&] { return OfflineDataManage::sharedInstance()->getOfflineDataCount() == 0; }));
}

// One phone, two people. From each sign-in on, every account-keyed store of the module reads
// the person signed in, whether or not the study home was opened in her session: bob never reads
// alice's last train nor her train list, nor writes his over hers, and the study home he opens
// still knows the account changed since the one before.
class Elearning2ComponentOfTwoPeople : public Elearning2ComponentTest,
                                       public ::testing::WithParamInterface<bool> {
 protected:
  void signInAs(const std::string& name, std::uint64_t uid) {
    UCManager::setCurrentUser(nullptr);  // the one before signed out
    signIn();
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setUserName(name);
    UCManager::getCurrentUser()->setUser(user);
    component()->logInEvent(plat::Value());
    if (GetParam()) studyHome = ZUQStudyVC::create();
  }
  static void keepTrains(const std::vector<std::string>& names) {
    auto model = appfw::Model::modelWithObserver<TrainListModel>(nullptr);
    for (const auto& name : names) {
      auto train = std::make_shared<EntityTrainList2>();
      train->setValue("Name", Value(name));
      model->contentArray().push_back(train);
    }
    model->saveCache();
  }
  static std::vector<std::string> keptTrains() {
    auto model = appfw::Model::modelWithObserver<TrainListModel>(nullptr);
    model->loadCache();
    std::vector<std::string> names;
    for (const auto& train : model->contentArray())
      names.push_back(train->Name());
    return names;
  }
  std::shared_ptr<ZUQStudyVC> studyHome;
};

TEST_P(Elearning2ComponentOfTwoPeople, EveryAccountKeyedStoreReadsThePersonSignedIn) {
  ASSERT_TRUE(plat::UserDefaults::standard()->removeObject(BaseModel::kLastLoginAccountKey));
  const auto common = CommonData::sharedInstance();
  signInAs("alice", 1001);
  common->setLastStudyTargetId(Value(7));
  keepTrains({"New teacher induction"});

  signInAs("bob", 1002);
  EXPECT_EQ(BaseModel::lastLoginAccount(), "bob");
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(BaseModel::kLastLoginAccountKey), "bob");
  EXPECT_TRUE(common->getLastStudyTargetId().isNull());
  EXPECT_TRUE(keptTrains().empty());
  EXPECT_TRUE(!studyHome || studyHome->lastLoginAccountHasChanged());
  common->setLastStudyTargetId(Value(9));
  keepTrains({"Bob's train"});

  signInAs("alice", 1001);
  EXPECT_EQ(common->getLastStudyTargetId(), Value(7));
  EXPECT_EQ(keptTrains(), std::vector<std::string>{"New teacher induction"});
  EXPECT_TRUE(!studyHome || studyHome->lastLoginAccountHasChanged());
  signInAs("alice", 1001);
  EXPECT_TRUE(!studyHome || !studyHome->lastLoginAccountHasChanged());
}

INSTANTIATE_TEST_SUITE_P(StudyHome, Elearning2ComponentOfTwoPeople, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opened" : "NeverOpened"; });

}  // namespace
