// The study-record synchronisation screen over the real offline queue and a loopback server: the
// total and the days of the reminder, the empty state, a run followed record by record to the
// finished state, and leaving by the back button or the swipe.

#include "elearning/account/More/SynchroRecordCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <functional>

#include "appframework/TipCenter.h"
#include "elearning/account/More/ElearningMoreStartup.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/app/Application.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace {

using namespace std::chrono_literals;

// Signs a learner in, answers each posted record with 200 from the loopback server, and gathers in
// `posted` the names of the observed notifications in their order of arrival. A test queues its
// records first, moves the manual clock if their age matters, and only then opens the screen,
// since the counts and days are checked as they stand right after opening.
class SynchroRecordCtrlTest : public ElearningScreenTest {
 protected:
  SynchroRecordCtrlTest() {
    elearningMoreStartup();
    // The queue is shared by the whole process, so records or a status left by an earlier test
    // would show up in this one. The destructor resets it again for the test that follows.
    OfflineDataManage::resetSharedInstance();
    // The records are the learner's, sent under their session.
    signIn();
    server.respond("POST", "/main/ok/.*", 200, "{}");
    // The three observers append to one list, so a test can check the order between different
    // names as well as how often each came.
    for (const char* name :
         {SynchroRecordCtrl::kListNeedsUpdateNotification,
          SynchroRecordCtrl::kCourseProcessChangeNotification, SynchroRecordCtrl::kBackToMoreNotification})
      plat::NotificationCenter::defaultCenter()->addObserver(
          name, [this](const plat::Notification& n) { posted.push_back(n.name); });
  }
  ~SynchroRecordCtrlTest() override { OfflineDataManage::resetSharedInstance(); }

  // Each record gets its own path, ok/0, ok/1 and so on, which the server's pattern for /main/ok/
  // answers. Nothing is sent here: the queue stays idle until the screen's button starts a run.
  void queueRecords(int count) {
    for (int i = 0; i < count; ++i) {
      auto routine = ::ApiRoutine::create(responder);
      routine->setRequestUrl("ok/" + std::to_string(i));
      routine->setResClassName(std::string("ResponeActiveObject"));
      routine->request()->addParam("x", "what");
      OfflineDataManage::sharedInstance()->addApiRoutine(*routine);
    }
  }
  // Makes a new screen on each call, so `sync` names the latest one and a loop can open the screen
  // again under other conditions.
  void open() {
    sync = std::make_shared<SynchroRecordCtrl>();
    showPushed(sync);
  }

  std::shared_ptr<RecordingResponder> responder = std::make_shared<RecordingResponder>();
  std::shared_ptr<SynchroRecordCtrl> sync;
  std::vector<std::string> posted;
};

// 100 is the last total written out in full and 101 the first that is shortened, so the two checks
// sit on either side of the limit.
TEST_F(SynchroRecordCtrlTest, TotalsAboveAHundredReadAsAHundredPlusAndDaysCountWhole) {
  EXPECT_EQ(SynchroRecordCtrl::totalText(100), "100");
  EXPECT_EQ(SynchroRecordCtrl::totalText(101), "100+");
  const double now = plat::Date::now().secondsSince1970;
  struct Case {
    std::optional<double> hoursAgo;
    std::int32_t days;
  };
  // Days are rounded down: 23.9 hours give 0, exactly 24 give 1, and 60 hours, which are 2.5 days,
  // give 2. An absent time counts as 0, and the 400 days show that long waits are not capped as
  // the total is.
  for (const Case& c : std::vector<Case>{{std::nullopt, 0}, {23.9, 0}, {24, 1}, {60, 2}, {24 * 400, 400}}) {
    std::optional<plat::Date> since;
    if (c.hoursAgo) since = plat::Date{now - *c.hoursAgo * 3600};
    EXPECT_EQ(SynchroRecordCtrl::daysSince(since), c.days) << c.hoursAgo.value_or(-1);
  }
}

TEST_F(SynchroRecordCtrlTest, RecordsWaitingTwoAndAHalfDaysShowTheReminderWithTwoDays) {
  queueRecords(2);
  // The clock moves after the records are queued, because the wait is measured from the time
  // stored with them. Moved before, the records would be new and the reminder hidden.
  time.advance(60h);
  open();
  EXPECT_EQ(sync->title(), "同步学时记录");
  EXPECT_TRUE(sync->navigationView()->isHidden());
  EXPECT_EQ(sync->notSynchroNums(), 2);
  EXPECT_FALSE(sync->remindView()->isHidden());
  EXPECT_EQ(sync->labelRemind()->text(), "你已经2天没有同步学时记录了，立刻同步以保证您能够及时获得学时");
  EXPECT_EQ(sync->BgView()->frame().origin.y, 64);
  EXPECT_FALSE(sync->lbView1()->isHidden());
  EXPECT_EQ(sync->numLabel()->text(), "2");
  EXPECT_EQ(sync->btnSynchro()->currentTitle(), "立即同步");
  EXPECT_TRUE(sync->btnSynchro()->isEnabled());
}

TEST_F(SynchroRecordCtrlTest, RecordsOfLessThanADayHideTheReminderAndOfflineTheButtonSaysSo) {
  queueRecords(1);
  time.advance(23h);
  // The network goes before the screen opens, so the button is already drawn with its offline
  // title. Losing it after opening is a different case, tested further down.
  setOnline(false);
  open();
  EXPECT_TRUE(sync->remindView()->isHidden());
  // Without the reminder the panel moves up by 65 points, from the 64 of the test above to -1.
  EXPECT_EQ(sync->BgView()->frame().origin.y, 64 - 65);
  EXPECT_EQ(sync->btnSynchro()->currentTitle(), "未联网");
  EXPECT_FALSE(sync->btnSynchro()->isEnabled());
  // The grey is its disabled look, drawn as it is: faded again, the white title fell under 3:1.
  EXPECT_TRUE(sync->btnSynchro()->hasLookForState(plat::kStateDisabled));
  // A disabled button takes no tap, hence the false result, and the idle status confirms that no
  // run began behind it.
  EXPECT_FALSE(ui.tap(sync->btnSynchro()));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->status(), OfflineDataManage::kIdle);
}

TEST_F(SynchroRecordCtrlTest, RecordsWhoseWaitingTimeIsLostCountZeroDays) {
  queueRecords(2);
  time.advance(72h);
  // Only the stored time of this account is removed; the records stay in storage.
  EXPECT_TRUE(plat::UserDefaults::standard()->removeObject(
      OfflineDataManage::lastSynchronousTimeCacheKeyFor("alice")));
  // The next queue instance has to start from storage, where it finds two records but no time.
  // With the time still there, 72 hours would read as 3 days and bring up the reminder.
  OfflineDataManage::resetSharedInstance();
  open();
  EXPECT_EQ(sync->notSynchroNums(), 2);
  EXPECT_EQ(sync->lastSyTime(), 0);
  EXPECT_EQ(sync->notSynchrodays(), 0);
  EXPECT_TRUE(sync->remindView()->isHidden());
}

TEST_F(SynchroRecordCtrlTest, NoRecordsShowTheEmptyRowWithADisabledButton) {
  // The title follows the network, but the button is disabled in both passes, because an empty
  // queue leaves nothing to send.
  for (const bool online : {true, false}) {
    setOnline(online);
    open();
    EXPECT_TRUE(sync->lbView1()->isHidden());
    EXPECT_FALSE(sync->lbView2()->isHidden());
    EXPECT_TRUE(sync->remindView()->isHidden());
    EXPECT_EQ(sync->btnSynchro()->currentTitle(),
              localStringByKey(online ? "ls_sync_now" : "ls_sync_offline"));
    EXPECT_FALSE(sync->btnSynchro()->isEnabled());
    // The explanation spans the screen, 15 points in from each side.
    std::shared_ptr<plat::Label> explanation;
    // Walks the whole view tree depth first, as the label may sit at any level. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(const plat::ViewPtr&)> look = [&](const plat::ViewPtr& view) {
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
          label && label->text() == localStringByKey("ls_sync_explain"))
        explanation = label;
      for (const auto& child : view->subviews())
        look(child);
    };
    look(sync->view());
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->frame().size.width, sync->view()->frame().size.width - 30);
    // Takes the screen off again before the next pass opens another one under the other network
    // state.
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(SynchroRecordCtrlTest, ARunOfThreeRecordsCountsEachAndFinishesOnce) {
  queueRecords(3);
  open();
  // What the screen showed when one record was done. The values are copied at each notification,
  // since the next record overwrites them and only the last would be left after the run.
  struct Step {
    std::string count;
    double barWidth;
  };
  std::vector<Step> steps;
  // Heard after the screen, which observed first.
  plat::NotificationCenter::defaultCenter()->addObserver(
      OfflineDataManage::kArrayChangeNotification, [&](const plat::Notification&) {
        steps.push_back({sync->areadySynchroLabel()->text(), sync->rateView()->frame().size.width});
      });
  // The full length of the bar, read before the run starts. With three records each one adds a
  // third of it.
  const double width = sync->pointOutView()->frame().size.width;
  EXPECT_EQ(sync->allNumLabel()->text(), "/3条");

  ASSERT_TRUE(ui.tap(sync->btnSynchro()));
  // The run starts only when the 0.3 s animation is over.
  time.advance(200ms);
  // At 200 of the 300 ms the queue must still be idle, although the view's alpha already holds its
  // final value. The next 100 ms complete the animation, and only then do the rows change over and
  // the run begin.
  ui.settle();
  EXPECT_EQ(OfflineDataManage::sharedInstance()->status(), OfflineDataManage::kIdle);
  EXPECT_EQ(sync->phoneImageView()->alpha(), 0);  // the animation's target
  time.advance(100ms);
  ui.runAnimations();
  EXPECT_TRUE(sync->phoneImageView()->isHidden());
  EXPECT_FALSE(sync->xuanZImageView()->isHidden());
  EXPECT_FALSE(sync->lbView3()->isHidden());
  const auto& row = sync->lbView3()->subviews();
  EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](const plat::ViewPtr& view) {
    const auto label = std::dynamic_pointer_cast<plat::Label>(view);
    return label && label->text() == "正在同步";
  }));
  EXPECT_TRUE(sync->lbView1()->isHidden());
  EXPECT_EQ(sync->cloundImage()->center().x, width / 2);

  // The answers come over a real connection, so the test waits for the third notification instead
  // of moving the clock. The size is then asserted before the steps are indexed.
  ASSERT_TRUE(waitFor([&] { return steps.size() == 3; }));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].count, "1");
  EXPECT_EQ(steps[1].count, "2");
  EXPECT_EQ(steps[2].count, "3");
  EXPECT_DOUBLE_EQ(steps[0].barWidth, width / 3);
  EXPECT_DOUBLE_EQ(steps[1].barWidth, width * 2 / 3);
  EXPECT_DOUBLE_EQ(steps[2].barWidth, width);
  EXPECT_FALSE(sync->lbView4()->isHidden());
  EXPECT_TRUE(sync->lbView3()->isHidden());
  EXPECT_TRUE(sync->btnSynchro()->isHidden());
  // The queue tells each record the server took; the screen, hearing the last one gone first, tells
  // the finished run before the queue tells that record.
  const std::string progress = "CourseCenter_courseProcessChange";
  // Four progress entries for three records: the first two come from the queue for records one and
  // two, the third and "backToMoreCtrl" from the screen as it finishes, and the last from the
  // queue for record three.
  EXPECT_EQ(posted, (std::vector<std::string>{progress, progress, progress, "backToMoreCtrl", progress}));
  ui.runAnimations();
  EXPECT_EQ(sync->cloundImage()->alpha(), 1);
  EXPECT_EQ(sync->xuanZImageView()->image().name(), "my-tuBuXueShi-finished");
}

TEST_F(SynchroRecordCtrlTest, WithoutANetworkTheButtonTipsAndStartsNothing) {
  queueRecords(1);
  open();
  // The network is lost after opening, so the button is still enabled and the tap gets through.
  // The check has to happen at the tap itself and not only when the screen is drawn.
  setOnline(false);
  ASSERT_TRUE(ui.tap(sync->btnSynchro()));
  const auto& tip = appfw::TipCenter::shared().currentTip();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->kind, appfw::TipKind::Failure);
  EXPECT_EQ(tip->text, "网络连接失败，请稍后重试");
  ui.runAnimations();
  // Even with the animations run to their end, the waiting row is still there and the queue idle,
  // so the start animation never led to a run.
  EXPECT_FALSE(sync->lbView1()->isHidden());
  EXPECT_EQ(OfflineDataManage::sharedInstance()->status(), OfflineDataManage::kIdle);
}

TEST_F(SynchroRecordCtrlTest, TheBackButtonTellsTheMineScreenBeforeThePopAndTheSwipeDoesNot) {
  open();
  bool stillShownWhenPosted = false;
  // Looks at the navigation stack in the moment of the posting. If the screen posted after the
  // pop, it would no longer be on top and the flag would stay false.
  plat::NotificationCenter::defaultCenter()->addObserver(
      SynchroRecordCtrl::kListNeedsUpdateNotification,
      [&](const plat::Notification&) { stillShownWhenPosted = navigation->topViewController() == sync; });
  ASSERT_TRUE(ui.tap(sync->backButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(posted, (std::vector<std::string>{"setlistNeedToUpdate"}));
  EXPECT_TRUE(stillShownWhenPosted);
  EXPECT_NE(navigation->topViewController(), sync);

  // Drops the back button's entry, so that the empty list at the end speaks for the swipe alone.
  posted.clear();
  navigation->pushViewController(sync = std::make_shared<SynchroRecordCtrl>(), false);
  ui.settle();
  ASSERT_TRUE(ui.edgePan({300, 0})) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_NE(navigation->topViewController(), sync);
  EXPECT_TRUE(posted.empty());
}

TEST_F(SynchroRecordCtrlTest, LeavingDuringARunLetsTheQueueFinish) {
  queueRecords(2);
  open();
  ASSERT_TRUE(ui.tap(sync->btnSynchro()));
  // The whole 300 ms must pass before leaving, or the queue would still be idle and the test would
  // not cover a run under way.
  time.advance(300ms);
  ui.runAnimations();
  ASSERT_EQ(OfflineDataManage::sharedInstance()->status(), OfflineDataManage::kRunning);
  ASSERT_TRUE(ui.tap(sync->backButton()));
  ui.runAnimations();
  // Gives up the test's own reference, so the test no longer keeps the screen alive while the
  // queue sends the rest of its records.
  sync.reset();
  ASSERT_TRUE(waitFor([] { return OfflineDataManage::sharedInstance()->getOfflineDataCount() == 0; }));
}

// Every way in leaves the screen's bar just under the status bar and its panel under the bar: a
// plain push, a push while a full-screen page before it still hid the status bar (which comes
// back once the screen is on top), and the status bar hidden and shown while it is on top.
TEST_F(SynchroRecordCtrlTest, OnEveryWayInTheScreenLiesBelowTheStatusBar) {
  auto& app = plat::Application::shared();
  // Bar and panel have different parents, so their frames can be compared only after both are
  // converted to the same coordinates, those of the window.
  const auto inWindow = [](const plat::ViewPtr& v) { return v->convertRectTo(v->bounds(), nullptr); };
  const std::vector<std::pair<const char*, std::function<void()>>> ways{
      {"pushed", [&] { open(); }},
      {"pushed while the status bar was hidden",
       [&] {
         // The screen is first laid out with no status bar above it, and has to move down when the
         // bar returns.
         app.setStatusBarHidden(true);
         open();
         app.setStatusBarHidden(false);
       }},
      {"the status bar hidden and shown over it",
       [&] {
         open();
         app.setStatusBarHidden(true);
         app.setStatusBarHidden(false);
       }},
  };
  // Each way opens its own screen, and the checks then read the newest one through `sync`.
  for (const auto& [way, in] : ways) {
    SCOPED_TRACE(way);
    in();
    const auto bar = inWindow(sync->navigationController()->navigationBar());
    EXPECT_EQ(bar.minY(), plat::Application::kStatusBarHeight);
    EXPECT_GE(inWindow(sync->pointOutView()).minY(), bar.maxY());
  }
}

}  // namespace
