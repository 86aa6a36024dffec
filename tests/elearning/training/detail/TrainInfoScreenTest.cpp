/*
 * Drives the whole train screen: opening from a kept or served train, its pages and segments,
 * reloads, the menu, sharing and the way to an exam. Loads finish when the screens are settled and
 * scrolling finishes when animations are run, so a test does one or the other before it reads the
 * result. Recorded events, tips, the network status and the share manager outlive a single step,
 * so several tests clear or restore them between cases. A page is known by a tag, 100 for the
 * first and 101 for the second, and its segment by that tag plus 200.
 */
#include <gtest/gtest.h>

#include "TrainDetailFixture.h"
#include "elearning/shell/share/ZUQShareManager.h"
#include "elearning/training/detail/ExamListTableViewCell.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"

namespace {

// The width of one page; offsets and content widths below are multiples of it.
double width() {
  return plat::Screen::main().bounds().size.width;
}

class TrainInfoTest : public TrainDetailTest {};

TEST_F(TrainInfoTest, ExamPageOnlyWithExamsAndASignedInLearner) {
  signIn();
  // The count is repeated after the default "2" so that this train has no exams. It leaves two
  // segments and a content two screens wide.
  serveTrain(trainJson("2", R"("exam_count": "0")"));
  open();
  ASSERT_TRUE(screen->train());
  EXPECT_EQ(screen->title(), "Safety");
  ASSERT_TRUE(screen->segmentView());
  EXPECT_EQ(screen->segmentView()->btnMsgArray()->size(), 2u);
  EXPECT_DOUBLE_EQ(screen->contentScrollView()->contentSize().width, 2 * width());
  EXPECT_FALSE(screen->examView());
  EXPECT_EQ(requestsTo(kExamPath).size(), 1u) << "the exams are asked for all the same";

  serveTrain(trainJson("2"));
  server.respond("POST", kExamPath, 200, R"([{"exam_id": 1, "title": "A", "exam_type": 0}])");
  ASSERT_TRUE(screen->myTableView());
  // Reloads the same screen instead of opening it again, so the third page has to be added to
  // pages that are already there.
  screen->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  EXPECT_EQ(screen->segmentView()->btnMsgArray()->size(), 3u);
  EXPECT_DOUBLE_EQ(screen->contentScrollView()->contentSize().width, 3 * width());
  ASSERT_TRUE(screen->examView());
  EXPECT_EQ(requestsTo(kExamPath).size(), 2u);
  ASSERT_EQ(screen->examView()->examArr().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ExamListTableViewCell>(
      screen->examView()->cellForRow(*screen->examView()->myTableView(), {0, 0})));

  // Opened again, the exam page starts from the kept exams before the server answers.
  server.respond("POST", kExamPath, 500, "{}");
  // The server now fails for the exams, so the one exam shown can only have come from the kept
  // list.
  open();
  ASSERT_TRUE(screen->examView());
  EXPECT_EQ(screen->examView()->examArr().size(), 1u);
}

// A train's exams that could not load offline say so on the exam page, never that there is no
// exam, and load by themselves once the network returns.
TEST_F(TrainInfoTest, ExamsThatCouldNotLoadOfflineSaySoAndLoadWhenTheNetworkReturns) {
  signIn();
  serveTrain(trainJson("2"));
  server.respond("POST", kExamPath, 500, "{}");
  // Both tests that wait for the network's return start monitoring before they change the status,
  // as they rely on the change being noticed.
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open();
  // The page exists because the train says it has exams and the learner is signed in; that its
  // list could not load does not remove it.
  ASSERT_TRUE(screen->examView());
  EXPECT_TRUE(screen->examView()->examArr().empty());
  EXPECT_FALSE(screen->examView()->emptyView()->isHidden());
  EXPECT_EQ(screen->examView()->emptyView()->textLab()->text(), "考试列表未能加载");
  EXPECT_EQ(screen->examView()->emptyView()->subTextLab()->text(), "");

  server.respond("POST", kExamPath, 200, R"([{"exam_id": 1, "title": "A", "exam_type": 0}])");
  // The test asks for no reload itself: the change of status must bring the exams in.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settleScreens();
  EXPECT_EQ(screen->examView()->examArr().size(), 1u);
  EXPECT_TRUE(screen->examView()->emptyView()->isHidden());
  // The ordinary words are put back although the view is hidden, so a list that is later really
  // empty does not claim a failed load.
  EXPECT_EQ(screen->examView()->emptyView()->textLab()->text(), "暂无考试");
}

// A train never opened, opened offline: its pages are not drawn from nothing (no zeros, no "未设置"
// as facts) but the page says it could not load; the network's return loads and draws it.
TEST_F(TrainInfoTest, ATrainNeverHadSaysItCouldNotLoadAndLoadsWhenTheNetworkReturns) {
  signIn();
  // With no kept train and a failing server there is nothing to draw from, which is what separates
  // this from a failed reload.
  server.respond("GET", kTrainPath, 500, "{}");
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open();
  EXPECT_FALSE(screen->train());
  ASSERT_TRUE(screen->failureLine());
  // The line counts as shown while it has a superview. After a good load it is taken out of the
  // view, though the screen may still hold the object.
  EXPECT_TRUE(screen->failureLine()->superview());
  EXPECT_EQ(screen->failureLine()->text(), "培训详情未能加载");
  // The section has no row until there is a train, and exactly one afterwards.
  EXPECT_EQ(screen->numberOfRows(*screen->myTableView(), 1), 0);

  serveTrain(trainJson("2"));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settleScreens();
  ASSERT_TRUE(screen->train());
  EXPECT_EQ(screen->train()->title(), "Safety");
  EXPECT_FALSE(screen->failureLine()->superview());
  EXPECT_EQ(screen->numberOfRows(*screen->myTableView(), 1), 1);
  EXPECT_TRUE(screen->infoView());
}

TEST_F(TrainInfoTest, SignedOutThereIsNoExamPage) {
  // The served train does have exams, so it is the missing sign-in that takes the third segment
  // away.
  serveTrain(trainJson("-1"));
  open();
  ASSERT_TRUE(screen->segmentView());
  EXPECT_EQ(screen->segmentView()->btnMsgArray()->size(), 2u);
  EXPECT_FALSE(screen->examView());
}

// The page's list ends where the enrolment bar begins, so the bar's button and texts lie over
// nothing of it; with no enrolment state there is no bar and the list reaches the bottom.
TEST_F(TrainInfoTest, TheListEndsAboveTheEnrolmentBar) {
  const double bottom = plat::Screen::main().bounds().size.height;
  signIn();
  // The empty status leaves out the enrolment state. On a screen 568 high the list ends at 528
  // with a bar and at 568 without one.
  for (const auto& [status, barTop] :
       {std::pair<std::string, double>{"-1", bottom - 40}, {"3", bottom - 40}, {"", bottom}}) {
    SCOPED_TRACE(status);
    serveTrain(trainJson(status));
    open();
    ASSERT_TRUE(screen->myTableView());
    EXPECT_EQ(screen->bottomView() != nullptr, !status.empty());
    if (screen->bottomView()) {
      EXPECT_DOUBLE_EQ(screen->bottomView()->frame().minY(), barTop);
    }
    EXPECT_DOUBLE_EQ(screen->myTableView()->frame().maxY(), barTop);
  }
}

TEST_F(TrainInfoTest, FirstPageByCachedEnrolment) {
  struct Case {
    std::string cached, served;
    long long page;
  };
  int round = 0;
  // The kept train alone decides. With 2 or 3 kept the second page opens, even when the server
  // then says -1. With 4 or nothing kept the screen stays on the first page, even when the server
  // then says 2 or 3, so a late answer does not move the learner.
  for (const Case& c : {Case{"2", "-1", 101}, Case{"3", "3", 101}, Case{"4", "2", 0}, Case{"", "3", 0}}) {
    SCOPED_TRACE(c.cached);
    setAccount("ann" + std::to_string(++round));  // a cache of its own
    if (!c.cached.empty()) cacheTrain(trainJson(c.cached));
    serveTrain(trainJson(c.served));
    open();
    EXPECT_EQ(screen->curListTag(), c.page);
    // Page 101 belongs to segment 301, to which the segment view adds its own offset. When no page
    // was picked, both tags are still 0.
    EXPECT_EQ(screen->segmentView()->selectBtnTag(),
              c.page == 0 ? 0 : c.page + 200 + JWSegmentView::kTagOffset);
    EXPECT_DOUBLE_EQ(screen->contentScrollView()->contentOffset().x, c.page == 101 ? width() : 0);
  }
}

TEST_F(TrainInfoTest, PagesBySegmentAndSwipeWithTheirEvents) {
  serveTrain(trainJson("-1"));
  open();
  // Opening records events of its own, which must not count as page changes.
  listener->events.clear();
  // Segment 301 less 200 is page 101, the course list.
  screen->jwSegmentSelectBtn(301);
  EXPECT_EQ(screen->curListTag(), 101);
  screen->jwSegmentSelectBtn(301);  // the selected one again
  // The offset moves in an animation, so it has to be run before the position is read. The second
  // press added no event.
  ui.runAnimations();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_train_view_list 课程列表"}));
  EXPECT_DOUBLE_EQ(screen->contentScrollView()->contentOffset().x, width());

  // A swipe back to the first page selects its segment.
  screen->contentScrollView()->setContentOffset({0, 0});
  // Setting the offset does not report the end of a swipe, so the delegate is called by hand; the
  // page is worked out from where the scroll view came to rest.
  screen->scrollViewDidEndDecelerating(*screen->contentScrollView());
  EXPECT_EQ(screen->curListTag(), 100);
  EXPECT_EQ(listener->events.back(), "EL_train_view_brief 简介");
  // The outer table's own scrolling changes no page.
  screen->scrollViewDidEndDecelerating(*screen->myTableView());
  EXPECT_EQ(screen->curListTag(), 100);

  screen->JobCourse_up();
  ui.runAnimations();
  // The table moves up by the picture's height, 9/16 of the width, and 5 points more: 185 on a
  // screen 320 wide.
  EXPECT_DOUBLE_EQ(screen->myTableView()->contentOffset().y, width() * 9 / 16 + 5);
  screen->examListDown();
  ui.runAnimations();
  EXPECT_DOUBLE_EQ(screen->myTableView()->contentOffset().y, 0);
}

TEST_F(TrainInfoTest, MoreMenuOrShareButtonAndTheMenuItems) {
  signIn();
  struct Case {
    std::string status, choice;
    bool more;
  };
  for (const Case& c :
       {Case{"2", "1", true}, Case{"3", "1", true}, Case{"3", "0", false}, Case{"4", "1", false}}) {
    SCOPED_TRACE(c.status + "/" + c.choice);
    serveTrain(trainJson(c.status, R"("allow_choice": ")" + c.choice + "\""));
    open();
    const auto item = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(item);
    const auto button = std::dynamic_pointer_cast<plat::Button>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->backgroundImageForState(plat::kStateNormal).name(),
              c.more ? "general_top_icon_more_normal" : "elearning_top_icon_share_normal");
  }

  listener->events.clear();
  serveTrain(trainJson("2"));
  // The last case left a share button on this screen; the reload with status 2 has to replace it
  // with the menu button.
  screen->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  // Fetched after the reload, because a button taken earlier might no longer be the one in the
  // bar.
  const auto again =
      std::dynamic_pointer_cast<plat::Button>(screen->navigationItem().rightBarButtonItem()->customView());
  ASSERT_TRUE(ui.tap(again)) << ui.lastFailure();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_train_more 培训更多"}));
  const auto menu = plat::PopupMenu::shownMenu();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->menuItems().size(), 2u);
  EXPECT_EQ(menu->menuItems()[0].title, "课程管理");
  EXPECT_EQ(menu->menuItems()[1].title, "分享");
  for (const auto& entry : menu->menuItems()) {
    EXPECT_EQ(entry.foreColor, plat::Color::blackColor());
    EXPECT_EQ(entry.alignment, plat::TextAlignment::Center);
  }
  EXPECT_EQ(menu->tintColor(), plat::Color::whiteColor());
  // It hangs below the bar that holds its button, whole, not from the button's place in the bar.
  const auto bar = screen->navigationController()->navigationBar();
  // Panel and bar are converted to the same outer coordinates, as their own frames are measured in
  // different parents.
  const plat::Rect panel = menu->contentView()->convertRectTo(menu->contentView()->bounds(), nullptr);
  EXPECT_GE(panel.minY(), bar->convertRectTo(bar->bounds(), nullptr).maxY());
  // A tap beside the menu closes it; the items act only while it shows.
  ASSERT_TRUE(ui.tap(menu->subviews().front())) << ui.lastFailure();
  EXPECT_FALSE(plat::PopupMenu::shownMenu());
  ASSERT_TRUE(ui.tap(again)) << ui.lastFailure();
  ASSERT_TRUE(plat::PopupMenu::shownMenu());
  ASSERT_TRUE(ui.tap(plat::PopupMenu::shownMenu()->itemButtons()[0])) << ui.lastFailure();
  EXPECT_FALSE(plat::PopupMenu::shownMenu());
  settleScreens();
  const auto choice = top();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->className(), "CourseSectionViewController");
  // The flag tells the course choice screen that this is a second choice and not part of
  // enrolling.
  EXPECT_TRUE(choice->given["isReSelectCourse"].boolValue());
  EXPECT_EQ(listener->events.back(), "ele_train_morefunc 选课管理");
}

TEST_F(TrainInfoTest, SharingNeedsASignInAndATrain) {
  serveTrain(trainJson("-1"));
  open();
  // Signed out, the share request ends at the login page, and the train screen is passed along as
  // the screen it came from.
  screen->showShare();
  ASSERT_EQ(userCentre->pages, (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/login?show_type=1"}));
  EXPECT_EQ(userCentre->params[0]["KEY_CMP_SRC_CONTROLLER"].as<TrainInfoViewController>(), screen);

  signIn();
  open("42", 0);
  screen->showShare();
  // The manager is shared, so this has to come before the successful share below, which fills the
  // same field.
  EXPECT_TRUE(ZUQShareManager::getInstance()->shareCmp_b().empty()) << "a banner's train is not shared";

  open();
  // A title with spaces and an ampersand shows that it is escaped: left as it is, the ampersand
  // would end the targetName parameter early.
  screen->setTitle("Fire & Safety");
  screen->showShare();
  const auto manager = ZUQShareManager::getInstance();
  EXPECT_EQ(manager->sourceName_b(), "Elearning");
  EXPECT_EQ(manager->titles_b(), (std::vector<std::string>{"分享给好友", "分享到朋友圈"}));
  EXPECT_EQ(manager->titleImages_b(), (std::vector<std::string>{"chat_weibo_button_tofriends_normal",
                                                                "chat_weibo_button_tocircle_normal"}));
  // The logo is empty because the served train has an empty "logo_url"; the parameter is still
  // written.
  EXPECT_EQ(manager->shareCmp_b(),
            "cmp://com.jw.zuq.elearning/"
            "trainInfo?targetId=42&targetType=2&targetName=Fire%20%26%20Safety&targetLogo=");
  EXPECT_EQ(manager->shareIMUrl_b(), "id=42&shareType=4");
  EXPECT_EQ(manager->parentType(), 2);
  // The microblog composer makes a card only for an item with a web address.
  EXPECT_EQ(manager->webShareUrl_b().rfind("http://", 0), 0u) << manager->webShareUrl_b();
}

TEST_F(TrainInfoTest, ExamTapsByEnrolment) {
  signIn();
  struct Case {
    std::string status;
    bool offlineNow;
    std::string tip;
  };
  // Only status 2 leads into the exam here. Status 0 is tried twice, since being offline replaces
  // the waiting message with the network one.
  for (const Case& c : {Case{"-1", false, "请先报名培训再学习"}, Case{"0", false, "提交成功，等待审核"},
                        Case{"0", true, "网络连接失败，请稍后重试"}, Case{"1", false, "报名未通过审核"},
                        Case{"2", false, ""}}) {
    SCOPED_TRACE(c.status);
    serveTrain(trainJson(c.status));
    open();
    listener->events.clear();
    // A tip left by the case before would otherwise be read as this one's, most of all in the last
    // case, which expects none.
    appfw::TipCenter::shared().dismissTips();
    if (c.offlineNow) offline();
    auto exam = std::make_shared<plat::ViewController>();
    screen->goToExam(exam);
    settleScreens();
    // Restored before the checks, since the tip has already been chosen and the next case must
    // open online.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    EXPECT_EQ(tip(), c.tip);
    if (c.tip.empty()) {
      EXPECT_EQ(nav->topViewController(), exam);
      EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_train_exam_detail 考试详情"}));
    } else {
      EXPECT_EQ(nav->topViewController(), screen);
    }
  }
}

TEST_F(TrainInfoTest, ReloadsFailuresAndUncheckedIds) {
  serveTrain(trainJson("-1"));
  open();
  // Later counts are compared with this one, as opening has already asked for the train.
  const auto trainCalls = requestsTo(kTrainPath).size();
  offline();
  plat::NotificationCenter::defaultCenter()->post("REFLASHTRAININFO", plat::Value(), plat::Value());
  plat::NotificationCenter::defaultCenter()->post("REFLASHEXAMINFO", plat::Value(), plat::Value());
  settleScreens();
  EXPECT_EQ(requestsTo(kTrainPath).size(), trainCalls) << "offline, the reloads are ignored";
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // Back online, a change in course progress loads the train again, exactly once.
  plat::NotificationCenter::defaultCenter()->post("CourseCenter_courseProcessChange", plat::Value(),
                                                  plat::Value());
  settleScreens();
  EXPECT_EQ(requestsTo(kTrainPath).size(), trainCalls + 1);

  server.respond("GET", kTrainPath, 500, "{}");
  // A pull on the table whose load fails: the learner gets a tip, and the train already shown is
  // not thrown away.
  screen->myTableView()->beginReloadingDataHeader();
  settleScreens();
  EXPECT_EQ(tip(), "加载数据失败");
  EXPECT_EQ(screen->train()->title(), "Safety") << "the shown train stays";

  // An id that is not a plain number reaches no path.
  server.clearRequests();
  // Put into a path unchanged, the slashes and dots of this id would lead to another address, so
  // it has to be turned down before a request is made.
  open("1/../../jobs/7/mine");
  EXPECT_EQ(requestsTo(kTrainPath).size(), 0u);
  // Goes through the whole log, because the id could also slip into a request other than the
  // train's own.
  for (const auto& request : server.requests())
    EXPECT_EQ(request.path.find("jobs"), std::string::npos) << request.path;
  EXPECT_EQ(tip(), "加载数据失败");
}

}  // namespace
