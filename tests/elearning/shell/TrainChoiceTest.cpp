// Which training the tab shell and the side drawer choose, from the same inputs: the last studied
// target (ended, open with offline data waiting, not among the trains, as an open course's is,
// with or without trains at all), or none stored with exactly one, several or no open trains; and
// the commands other screens send them.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "appframework/DrawerContainer.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/shell/ElearningShellFixture.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"

namespace {

enum class Input {
  StoredEnded,
  StoredOpenWithOfflineData,
  StoredNotFound,
  StoredNotFoundNoTrain,
  OneOpen,
  SeveralOpen,
  NoTrain
};

struct Inputs {
  std::optional<long long> stored;
  EntityList<EntityTrainList2> trains;
  bool offlineData = false;
};

class TrainChoiceTest : public ElearningShellTest {
 protected:
  Inputs inputsFor(Input input) const {
    switch (input) {
      case Input::StoredEnded:
        return {40, {trainOf(40, true)}};
      case Input::StoredOpenWithOfflineData:
        return {40, {trainOf(40, false)}, true};
      case Input::StoredNotFound:
        return {99, {trainOf(40, false)}};
      case Input::StoredNotFoundNoTrain:
        return {99, {}};
      case Input::OneOpen:
        return {std::nullopt, {trainOf(40, true), trainOf(41, false, "Fire"), trainOf(42, true)}};
      case Input::SeveralOpen:
        return {std::nullopt, {trainOf(41, false), trainOf(42, false)}};
      case Input::NoTrain:
        return {std::nullopt, {}};
    }
    return {};
  }
  void arrange(const Inputs& in) {
    if (in.stored) storeLastTarget(*in.stored);
    if (in.offlineData) queueOfflineData();
    serveTrains(in.trains);
  }
  bool answered() {
    return waitFor(
        [&] { return requestsTo("v1/P1/train/list") > 0 && appfw::Message::queuedMessages().empty(); });
  }
  // The learning shell's pair in a drawer container pushed over a root.
  std::shared_ptr<appfw::DrawerContainer> showShell(plat::ViewControllerPtr centre,
                                                    plat::ViewControllerPtr left) {
    auto container = std::make_shared<appfw::DrawerContainer>(std::move(centre), std::move(left));
    showPushed(container);
    return container;
  }
  std::shared_ptr<RecordingScreen> presentedTrainList(const plat::ViewControllerPtr& from) const {
    for (auto vc = from; vc; vc = vc->presentedViewController())
      if (const auto list = std::dynamic_pointer_cast<RecordingScreen>(vc->presentedViewController()))
        return list;
    for (const auto& vc : {plat::ViewControllerPtr(navigation), window->rootViewController()})
      if (vc)
        if (const auto list = std::dynamic_pointer_cast<RecordingScreen>(vc->presentedViewController()))
          return list;
    return nullptr;
  }
  // Each row as another learner: his own stored target, cached trains and offline queue.
  void freshAccount() {
    setAccount("learner" + std::to_string(++accounts_));
    OfflineDataManage::resetSharedInstance();
  }
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip && tip->visible ? tip->text : "";
  }

 private:
  int accounts_ = 0;
};

TEST_F(TrainChoiceTest, TheTabShellChoosesFromTheAnsweredList) {
  struct Expected {
    Input input;
    plat::Value courseState;
    plat::Value courseTarget;
    std::string tip;
  };
  const Expected table[] = {
      {Input::StoredEnded, plat::Value(2), {}, ""},
      // Records waiting to be sent keep the chosen train on the course tab.
      {Input::StoredOpenWithOfflineData, {}, plat::Value(40), ""},
      {Input::StoredNotFound, {}, {}, "未找到任务对应的培训目标"},
      {Input::StoredNotFoundNoTrain, plat::Value(3), {}, "未找到任务对应的培训目标"},
      {Input::OneOpen, plat::Value(1), plat::Value(41), ""},
      {Input::SeveralOpen, plat::Value(4), {}, ""},
      {Input::NoTrain, plat::Value(3), {}, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.input));
    freshAccount();
    const Inputs in = inputsFor(row.input);
    arrange(in);
    auto tabs = std::make_shared<RZMainTabViewController>();
    showShell(tabs, std::make_shared<plat::ViewController>());
    tabs->trainListModel()->getTrainData();
    ASSERT_TRUE(answered());
    const auto course = std::dynamic_pointer_cast<RecordingScreen>(tabs->myCourseViewController());
    ASSERT_TRUE(course);
    EXPECT_EQ(course->values["currentTrainState"], row.courseState);
    EXPECT_EQ(course->values["targetId"], row.courseTarget);
    EXPECT_EQ(tipText(), row.tip);
    if (row.input == Input::OneOpen) {
      EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId(), plat::Value(41));
    }
    if (row.input == Input::NoTrain || row.input == Input::StoredNotFoundNoTrain) {
      EXPECT_EQ(course->values["notTrainUIHidden"], plat::Value(false));
    }
    if (row.input == Input::SeveralOpen) {
      // The course tab opens the list for choosing half a second after the answer (the wait for
      // the answer already moved the clock, so only the outcome is checked here).
      time.advance(std::chrono::milliseconds(500));
      ui.settle();
      EXPECT_EQ(course->opened, std::vector<int>{4});
    }
    appfw::TipCenter::shared().dismissTips();
    server.clearRequests();
  }
}

TEST_F(TrainChoiceTest, TheDrawerChoosesFromTheServersListAndSendsTheLearnerToTheListWhenUnclear) {
  struct Expected {
    Input input;
    int state;
    long row;                   // the centre the drawer opened
    std::optional<int> listed;  // the state the presented train list got
    bool drawerOpen;
  };
  const Expected table[] = {
      {Input::StoredEnded, 2, 0, 2, true},
      {Input::StoredOpenWithOfflineData, 1, LeftSideDrawerViewController::kSettingRow, std::nullopt, false},
      {Input::StoredNotFound, 1, 0, std::nullopt, false},
      {Input::StoredNotFoundNoTrain, 5, 0, 5, false},
      {Input::OneOpen, 1, 0, std::nullopt, false},
      {Input::SeveralOpen, 4, 0, 4, false},
      {Input::NoTrain, 5, 0, 5, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.input));
    freshAccount();
    arrange(inputsFor(row.input));
    auto drawer = std::make_shared<LeftSideDrawerViewController>();
    auto centre = std::make_shared<plat::ViewController>();
    const auto container = showShell(centre, drawer);
    ASSERT_TRUE(answered());
    EXPECT_EQ(drawer->trainState(), row.state);
    EXPECT_EQ(drawer->currentRow(), row.row);
    EXPECT_EQ(container->isOpen(), row.drawerOpen);
    const auto list = presentedTrainList(container);
    ASSERT_EQ(static_cast<bool>(list), row.listed.has_value());
    if (list) {
      EXPECT_EQ(list->values["trainState"], plat::Value(*row.listed));
    }
    if (row.input == Input::OneOpen) {
      const auto course = std::dynamic_pointer_cast<RecordingScreen>(container->centerViewController());
      ASSERT_TRUE(course);
      EXPECT_EQ(course->values["targetId"], plat::Value(41));
      EXPECT_EQ(course->values["courseName"], plat::Value("Fire"));
      EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId(), plat::Value(41));
    }
    if (row.input == Input::StoredOpenWithOfflineData) {
      EXPECT_TRUE(drawer->settingBtn()->isSelected());
      EXPECT_TRUE(std::dynamic_pointer_cast<MoreSetCtrl>(container->centerViewController()));
    }
    if (row.input == Input::StoredNotFound) {
      EXPECT_EQ(container->centerViewController(), centre);
    }
    if (list) list->dismissViewController(false);
    ui.settle();
    server.clearRequests();
  }
}

TEST_F(TrainChoiceTest, WithoutANetworkTheDrawerChoosesFromTheCacheHalfASecondLater) {
  setOnline(false);
  cacheTrains({trainOf(41, false)});
  auto drawer = std::make_shared<LeftSideDrawerViewController>();
  const auto container = showShell(std::make_shared<plat::ViewController>(), drawer);
  ASSERT_TRUE(appfw::Toast::current());
  EXPECT_EQ(appfw::Toast::current()->text(), std::string(LeftSideDrawerViewController::kOfflineToast));
  time.advance(std::chrono::milliseconds(499));
  ui.settle();
  EXPECT_FALSE(drawer->train());
  time.advance(std::chrono::milliseconds(1));
  ui.settle();
  ASSERT_TRUE(drawer->train());
  EXPECT_EQ(drawer->train()->TargetId(), plat::Value(41));
  EXPECT_EQ(requestsTo("v1/P1/train/list"), 0u);
}

TEST_F(TrainChoiceTest, WithoutANetworkAndNothingStoredTheTrainsAreUnknownNotAbsent) {
  struct Row {
    bool storedEmpty;           // an empty list answered on an earlier run
    std::optional<int> listed;  // the state the presented train list got
    std::string tip;
  };
  const Row table[] = {{false, std::nullopt, std::string(LeftSideDrawerViewController::kTrainListFailure)},
                       {true, 5, ""}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.storedEmpty);
    freshAccount();
    setOnline(false);
    if (row.storedEmpty) cacheTrains({});
    auto drawer = std::make_shared<LeftSideDrawerViewController>();
    const auto container = showShell(std::make_shared<plat::ViewController>(), drawer);
    time.advance(std::chrono::milliseconds(500));
    ui.settle();
    const auto list = presentedTrainList(container);
    ASSERT_EQ(static_cast<bool>(list), row.listed.has_value());
    if (list) {
      EXPECT_EQ(list->values["trainState"], plat::Value(*row.listed));
    }
    EXPECT_EQ(tipText(), row.tip);
    EXPECT_EQ(drawer->currentRow(), 0);
    if (list) list->dismissViewController(false);
    appfw::TipCenter::shared().dismissTips();
    ui.settle();
  }
}

// The tab shell's failed train list reads the shipped table, in the device's language.
TEST_F(TrainChoiceTest, TheTabShellsFailedTrainListSaysSoInTheDevicesLanguage) {
  const struct {
    const char* language;
    const char* words;
  } table[] = {{"zh-Hans", "获取最新培训列表失败..."}, {"en", "The latest trainings could not be had..."}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.language);
    freshAccount();
    auto facts = plat::Device::current();
    facts.preferredLanguages = {row.language};
    plat::Device::set(facts);
    answer("v1/P1/train/list", "", 500);
    auto tabs = std::make_shared<RZMainTabViewController>();
    showShell(tabs, std::make_shared<plat::ViewController>());
    tabs->trainListModel()->getTrainData();
    ASSERT_TRUE(answered());
    EXPECT_EQ(tipText(), row.words);
    appfw::TipCenter::shared().dismissTips();
    server.clearRequests();
  }
}

// The trains that could not be had are said over the course page the learner sees, not on the
// drawer's view under it; the course page's request to load again asks for them, and once they
// come it no longer says it failed.
TEST_F(TrainChoiceTest, TrainsThatCouldNotBeHadAreSaidOnTheCoursePageWhichLoadsThemAgain) {
  setOnline(false);
  auto drawer = std::make_shared<LeftSideDrawerViewController>();
  showShell(std::make_shared<plat::ViewController>(), drawer);
  time.advance(std::chrono::milliseconds(500));
  ui.settle();
  const auto courses = std::dynamic_pointer_cast<RecordingScreen>(drawer->courseScreen());
  ASSERT_TRUE(courses);
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(true));
  const auto& tip = appfw::TipCenter::shared().currentTip();
  ASSERT_TRUE(tip && tip->visible);
  EXPECT_EQ(tip->text, std::string(LeftSideDrawerViewController::kTrainListFailure));
  EXPECT_EQ(tip->view.lock(), courses->view());

  setOnline(true);
  serveTrains({trainOf(41, false)});
  plat::NotificationCenter::defaultCenter()->post(
      LeftSideDrawerViewController::kMsgCenterNotification, plat::Value(),
      plat::Value::dictionary({{LeftSideDrawerViewController::kMsgCenterKey,
                                plat::Value(LeftSideDrawerViewController::kReloadTrainListCommand)}}));
  ASSERT_TRUE(answered());
  ui.settle();
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(false));
  ASSERT_TRUE(drawer->train());
  EXPECT_EQ(drawer->train()->TargetId(), plat::Value(41));
}

// Trains that could not be had offline are asked for again when the network returns, and the
// course page no longer says they failed.
TEST_F(TrainChoiceTest, TrainsThatCouldNotBeHadOfflineLoadWhenTheNetworkReturns) {
  setOnline(false);
  auto drawer = std::make_shared<LeftSideDrawerViewController>();
  showShell(std::make_shared<plat::ViewController>(), drawer);
  time.advance(std::chrono::milliseconds(500));
  ui.settle();
  const auto courses = std::dynamic_pointer_cast<RecordingScreen>(drawer->courseScreen());
  ASSERT_TRUE(courses);
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(true));
  EXPECT_EQ(requestsTo("v1/P1/train/list"), 0u);

  serveTrains({trainOf(41, false)});
  setOnline(true);
  ASSERT_TRUE(answered());
  ui.settle();
  EXPECT_EQ(requestsTo("v1/P1/train/list"), 1u);
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(false));
  ASSERT_TRUE(drawer->train());
  EXPECT_EQ(drawer->train()->TargetId(), plat::Value(41));
}

// A learner in no train who went on to another page while offline: the network's return loads
// his trains and his details again quietly, where he stands. No train list is put over the page
// he is on; the course tab learns there is no train, and the drawer asks for his details anew.
TEST_F(TrainChoiceTest, TheNetworksReturnLoadsTheTrainsQuietlyWhereTheLearnerStands) {
  setOnline(false);
  auto drawer = std::make_shared<LeftSideDrawerViewController>();
  auto shell = showShell(std::make_shared<plat::ViewController>(), drawer);
  time.advance(std::chrono::milliseconds(500));
  ui.settle();
  const auto courses = std::dynamic_pointer_cast<RecordingScreen>(drawer->courseScreen());
  ASSERT_TRUE(courses);
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(true));
  const auto detailsAsked = requestsTo("v1/P1/user/getuserinfo");
  auto over = std::make_shared<plat::ViewController>();
  navigation->pushViewController(over, false);
  ui.settle();

  serveTrains({});
  server.respond("POST", "/main/v1/P1/user/getuserinfo", 200, R"({"real_name": "Dave", "user_logo": ""})",
                 "application/json");
  setOnline(true);
  ASSERT_TRUE(answered());
  ASSERT_TRUE(waitFor([&] { return requestsTo("v1/P1/user/getuserinfo") > detailsAsked; }));
  ASSERT_TRUE(waitFor([&] { return drawer->userInfoModel()->userInfo() != nullptr; }));
  EXPECT_EQ(drawer->userInfoModel()->userInfo()->RealName(), "Dave");
  ui.settle();
  EXPECT_EQ(requestsTo("v1/P1/train/list"), 1u);
  EXPECT_FALSE(presentedTrainList(over));
  EXPECT_FALSE(presentedTrainList(shell));
  EXPECT_EQ(navigation->topViewController(), over);
  EXPECT_EQ(courses->values["trainListFailed"], plat::Value(false));
  EXPECT_EQ(courses->values["notTrainUIHidden"], plat::Value(false));
}

TEST_F(TrainChoiceTest, TheShellKeepsTheHostsSwipeBackOffSoTheEdgeSwipeOpensTheDrawer) {
  cacheTrains({trainOf(41, false)});
  storeLastTarget(41);
  auto tabs = std::make_shared<RZMainTabViewController>();
  auto container = showShell(tabs, std::make_shared<plat::ViewController>());
  // A page on the way (an about page, a note) turned the swipe back on and the learner returns.
  auto page = std::make_shared<plat::ViewController>();
  navigation->pushViewController(page, false);
  ui.settle();
  navigation->interactivePopGestureRecognizer()->setEnabled(true);
  navigation->popViewController(false);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), container);
  EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(TrainChoiceTest, ATrainChangeCountsOnlyAfterFreshProgressAndCommandsRunOnceAfterReloads) {
  cacheTrains({trainOf(41, false), trainOf(42, false)});
  storeLastTarget(41);
  auto tabs = std::make_shared<RZMainTabViewController>();
  showShell(tabs, std::make_shared<plat::ViewController>());
  const auto center = plat::NotificationCenter::defaultCenter();
  int toTop = 0;
  int changed = 0;
  const auto t1 =
      center->addObserver(RZMainTabViewController::kCourseToTop, [&](const plat::Notification&) { ++toTop; });
  const auto t2 = center->addObserver(RZMainTabViewController::kTargetChanged,
                                      [&](const plat::Notification&) { ++changed; });
  // Two account changes reload the data; the observers must still be there once.
  center->post(RZMainTabViewController::kChangeUserLogin);
  center->post(RZMainTabViewController::kChangeUserLogin);
  const auto change = [&](long long target) {
    center->post(
        RZMainTabViewController::kMsgCenterNotification, plat::Value(),
        plat::Value::dictionary({{RZMainTabViewController::kMsgCenterKey, plat::Value("changeStudyTrain")},
                                 {"Train", plat::Value(trainOf(target, false))}}));
  };
  change(42);
  EXPECT_EQ(changed, 0);  // no fresh progress yet
  center->post(RZMainTabViewController::kFreshTrainProgress);
  change(42);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(toTop, 1);
  EXPECT_EQ(tabs->trainState(), 1);
  EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId(), plat::Value(42));
  const auto qa = std::dynamic_pointer_cast<RecordingScreen>(tabs->QACtrl());
  const auto note = std::dynamic_pointer_cast<RecordingScreen>(tabs->noteTableViewCtrl());
  EXPECT_EQ(qa->resets, 1);
  EXPECT_EQ(note->resets, 1);
  // The same target again: only "targetChanged".
  center->post(RZMainTabViewController::kFreshTrainProgress);
  change(42);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(toTop, 1);
  center->removeObserver(t1);
  center->removeObserver(t2);

  // "popDrawerCtrl" pops one screen, however often the data was reloaded.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  navigation->popViewController(false);
  ui.settle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  center->post(
      RZMainTabViewController::kMsgCenterNotification, plat::Value(),
      plat::Value::dictionary({{RZMainTabViewController::kMsgCenterKey, plat::Value("popDrawerCtrl")}}));
  ui.settle();
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
