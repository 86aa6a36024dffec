// Bob, who has no learning and no train of his own, opens his study overview and his trains on
// the development backend: each list says in words that there is nothing yet instead of standing
// blank.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/screens/MyStudyViewController.h"
#include "elearning/catalogue/screens/TrainTableviewCtrl.h"
#include "elearning/shell/ui/ElearningResources.h"

namespace {

using DevElearningMyStudyWalk = DevElearningScreenTest;

TEST_F(DevElearningMyStudyWalk, ALearnerWithNoLearningIsToldSo) {
  signInAs(kBob, "bob");
  const auto mine = std::make_shared<MyStudyViewController>();
  showPushed(mine);
  // The overview and the first list come back empty; the list's place then holds the words.
  EXPECT_TRUE(settleScreens([&] { return mine->emptyView() && !mine->emptyView()->isHidden(); }))
      << ui.describe();
  ASSERT_TRUE(mine->emptyView());
  EXPECT_EQ(mine->emptyView()->subTextLab()->text(), localStringByKey("ls_no_current_sign_course_yet"));
  EXPECT_FALSE(mine->emptyView()->subTextLab()->text().empty());
}

// Opened as having no train (the study home's way) or plainly (the drawer's "我的培训"), the
// empty list of trains shows the not-enrolled text with the enrolment site.
TEST_F(DevElearningMyStudyWalk, ALearnerWithNoTrainIsToldSoHoweverTheListOpens) {
  signInAs(kBob, "bob");
  for (const int state : {TrainTableviewCtrl::kStateNoTrain, TrainTableviewCtrl::kStateNormal}) {
    SCOPED_TRACE(state);
    const auto trains = std::make_shared<TrainTableviewCtrl>();
    trains->setTrainState(state);
    showPushed(trains);
    EXPECT_TRUE(settleScreens([&] { return !trains->topBgView()->isHidden(); })) << ui.describe();
    EXPECT_TRUE(trains->myContentArray().empty());
    EXPECT_EQ(trains->myState(), TrainTableviewCtrl::kStateNoTrain);
    EXPECT_NE(trains->contentString().find(localStringByKey("ls_no_train_enrolled")), std::string::npos)
        << trains->contentString();
    EXPECT_GT(trains->topBgView()->frame().size.height, 0);
    EXPECT_GE(trains->tableView()->frame().origin.y, trains->topBgView()->frame().maxY());
  }
}

// Bob enrols in an open course and, later, finishes it, while his overview stays open: each
// list, the one shown and the one he goes back to, holds the course as it stands by then.
TEST_F(DevElearningMyStudyWalk, EveryListFollowsWhatTheLearnerEnrolledInAndFinished) {
  signInAs(kBob, "bob");
  const auto mine = std::make_shared<MyStudyViewController>();
  showPushed(mine);
  mine->setCurrentStatus(MyStudyViewController::kFinished);
  ASSERT_TRUE(settleScreens([&] { return !mine->emptyView()->isHidden(); })) << ui.describe();
  mine->setCurrentStatus(MyStudyViewController::kStudying);
  ASSERT_TRUE(settleScreens([&] { return !mine->emptyView()->isHidden(); })) << ui.describe();
  const auto holds = [&](unsigned long status, long long id) {
    for (const auto& entry : *mine->listOf(status))
      if (entry->id().longLongValue() == id) return true;
    return false;
  };
  auto& store = backend->elearningStore();
  {
    const std::lock_guard lock(store.mutex());
    store.state()["course_enrolments"]["1002"] = nlohmann::json::array({604});
  }
  // Enrolled, not begun: studying, once the page comes back into view.
  mine->handleBoardSignal(appfw::BoardSignal::WILL_APPEAR);
  EXPECT_TRUE(settleScreens([&] { return holds(MyStudyViewController::kStudying, 604); })) << ui.describe();
  {
    const std::lock_guard lock(store.mutex());
    store.markFinished(kBob, 8202, 1);
  }
  // Finished: a pull on the shown list drops it, and the finished list, loaded before, holds it.
  mine->JWTableViewDelegate_beginLoadData_Header();
  EXPECT_TRUE(settleScreens([&] { return !holds(MyStudyViewController::kStudying, 604); })) << ui.describe();
  mine->setCurrentStatus(MyStudyViewController::kFinished);
  EXPECT_TRUE(settleScreens([&] { return holds(MyStudyViewController::kFinished, 604); })) << ui.describe();
  EXPECT_TRUE(mine->emptyView()->isHidden());
}

}  // namespace
