/*
 * Checks the reminder list: relative times, the empty view, row layout, and marking a reminder as
 * read. The list and the marking are two POST paths on the loopback server, and the tests tell
 * from the requests counted on each what a tap set off. Creation times are written relative to the
 * test clock, which some tests move to a chosen hour. Unlike a plain load, the loading state is
 * held still with a gate so that it can be observed.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "TrainScreenFixture.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/screens/TrainRemindCell.h"
#include "elearning/training/screens/TrainRemindViewController.h"
#include "support/Gate.h"

namespace {

using namespace std::chrono_literals;

class TrainRemindScreenTest : public TrainScreenTest {
 protected:
  static constexpr const char* kListPath = "/main/v3/P1/message/list";
  static constexpr const char* kReadPath = "/main/v3/P1/message/setread";

  // A creation time `seconds` before now, as the server writes it.
  static std::string ago(double seconds) {
    return RZPubFunction::DateGetstrFromNSDate(plat::Date{plat::Date::now().secondsSince1970 - seconds},
                                               "yyyy-MM-dd HH:mm:ss");
  }
  // Moves the clock on to the next `hour`:00 local time (nothing may be in flight).
  void advanceToHour(int hour) {
    const std::string now = RZPubFunction::DateGetstrFromNSDate(plat::Date::now(), "HH:mm:ss");
    const int secondsOfDay =
        std::stoi(now.substr(0, 2)) * 3600 + std::stoi(now.substr(3, 2)) * 60 + std::stoi(now.substr(6, 2));
    // At 09:30 with hour 22 the step is 79200 - 34200 = 45000 seconds. At 22:10 it would be -600,
    // so a day is added and the clock moves 85800 seconds to 22:00 tomorrow. Being exactly on the
    // hour also moves a full day.
    int step = hour * 3600 - secondsOfDay;
    if (step <= 0) step += 86400;
    time.advance(std::chrono::seconds(step));
  }
  void serveList(const std::string& items) {
    // The total is fixed at 2, so the items passed in should be two JSON objects separated by a
    // comma.
    server.respond("POST", kListPath, 200, R"({"items": [)" + items + R"(], "total_count": 2})");
  }
  std::shared_ptr<TrainRemindViewController> open() {
    auto screen = std::make_shared<TrainRemindViewController>();
    // Unlike a settled open, this returns with the first load still pending, so a test can look at
    // the loading state. The navigation controller is kept for checking the pop later.
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->pushViewController(screen, false);
    ui.runAnimations();
    return screen;
  }

  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(TrainRemindScreenTest, RelativeTimesByAge) {
  // Under a minute (or ahead of the clock) counts as one minute; whole minutes, then whole hours.
  const std::pair<double, std::string> cases[] = {
      {30, "1分钟前"}, {-30, "1分钟前"}, {3599, "59分钟前"}, {3600, "1小时前"}, {11.5 * 3600, "11小时前"}};
  // Parts are cut, not rounded: 3599 seconds are 59 minutes and 11.5 hours are 11 hours.
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(TrainRemindViewController::intervalSinceNow(ago(seconds)), text) << seconds;
  EXPECT_EQ(TrainRemindViewController::intervalSinceNow("yesterday"), "");

  // At 22:00, 20 hours ago is 02:00 on the same day, hence the word for today. At 09:00 the same
  // age falls at 13:00 the day before, and the text is the date, the first 10 characters of the
  // creation time.
  advanceToHour(22);
  EXPECT_EQ(TrainRemindViewController::intervalSinceNow(ago(20 * 3600)), "今天");
  advanceToHour(9);
  const std::string lastEvening = ago(20 * 3600);
  EXPECT_EQ(TrainRemindViewController::intervalSinceNow(lastEvening), lastEvening.substr(0, 10));
  const std::string old = ago(3 * 86400);
  EXPECT_EQ(TrainRemindViewController::intervalSinceNow(old), old.substr(0, 10));
}

TEST_F(TrainRemindScreenTest, TheEmptyViewShowsWhileTheFirstPageLoadsAndStaysForAnEmptyAnswer) {
  // The answer waits until the test has seen the screen while loading.
  const support::Gate gate;
  // The handler blocks on the gate, so the request is received but stays unanswered until
  // gate.open().
  server.post(kListPath, [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    gate.wait();
    res.contentType = "application/json";
    res.body = R"({"items": [], "total_count": 0})";
  });
  const auto screen = open();
  EXPECT_EQ(screen->title(), "培训提醒");
  tick();
  // Waits until the request has really arrived, so the view is examined during the load and not
  // before it. Only the window is settled next; settleScreens comes after the gate opens.
  ASSERT_TRUE(server.waitForRequests(1));
  ui.settle();
  EXPECT_FALSE(screen->remindEmptyView()->isHidden()) << "shown while the first page loads";
  gate.open();
  ASSERT_TRUE(settleScreens());
  EXPECT_FALSE(screen->remindEmptyView()->isHidden());
  EXPECT_EQ(screen->remindEmptyView()->textLab()->text(), "暂无消息提醒");
  const auto sent = requestsTo(kListPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(screen->examTableView()->footer() == nullptr || screen->examTableView()->footer()->isHidden());
}

TEST_F(TrainRemindScreenTest, RowsShowTheUnreadDotAndATapMarksReadThenReloads) {
  const std::string longTitle(400, 'x');
  // The first row is unread (status 0) and 30 seconds old, the second read (status 1) and two
  // hours old with a title far too long for its row.
  serveList(R"({"id": 5, "create_time": ")" + ago(30) + R"(", "title": "Read me", "status": 0},
               {"id": 6, "create_time": ")" +
            ago(7200) + R"(", "title": ")" + longTitle + R"(", "status": 1})");
  server.respond("POST", kReadPath, 200, R"({"result": 1})");
  const auto screen = open();
  ASSERT_TRUE(settleScreens());
  EXPECT_TRUE(screen->remindEmptyView()->isHidden());
  const auto table = screen->examTableView();
  ASSERT_EQ(table->numberOfRows(0), 2);
  auto unread = std::dynamic_pointer_cast<TrainRemindCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(unread);
  EXPECT_FALSE(unread->tishiImage()->isHidden());
  EXPECT_EQ(unread->labContent()->text(), "Read me");
  EXPECT_EQ(unread->labTime()->text(), "1分钟前");
  EXPECT_EQ(screen->heightForRow(*table, {0, 1}), 199) << "a long title is cut at 150 points";
  auto read = std::dynamic_pointer_cast<TrainRemindCell>(table->cellForRow({0, 1}));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->tishiImage()->isHidden());
  EXPECT_EQ(read->labTime()->text(), "2小时前");
  // The texts keep a margin from the right edge; the separator runs to it, not past it.
  for (const auto& row : {unread, read}) {
    const double width = row->frame().size.width;
    EXPECT_EQ(row->labContent()->frame().maxX(), width - 15);
    EXPECT_EQ(row->labTime()->frame().maxX(), width - 15);
    EXPECT_EQ(row->mySeparatorView()->frame().maxX(), width);
  }

  // Recording starts before the tap, since postings made earlier would not be seen.
  const auto changed = record(TrainRemindViewController::kStateChangeNotification);
  ASSERT_TRUE(ui.selectRow(table, 0, 1)) << ui.lastFailure();  // already read: still marked
  ASSERT_TRUE(settleScreens());
  const auto marked = requestsTo(kReadPath);
  ASSERT_EQ(marked.size(), 1u);
  bool sentId = false;
  // The flag accumulates over the parts of the form, so the order of the fields does not matter.
  for (const auto& part : marked[0].parts)
    sentId = sentId || (part.name == "id" && part.content == "6");
  EXPECT_TRUE(sentId);
  EXPECT_EQ(changed->size(), 1u);
  // One request came from opening the screen and one from the reload.
  EXPECT_EQ(requestsTo(kListPath).size(), 2u) << "the list is reloaded after the marking";

  // A failed marking changes nothing.
  server.respond("POST", kReadPath, 500, "{}");
  // With the marking answered by 500 there is neither a notification nor a reload, so the counts
  // stay at 1 and 2.
  ASSERT_TRUE(ui.selectRow(table, 0, 0)) << ui.lastFailure();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(changed->size(), 1u);
  EXPECT_EQ(requestsTo(kListPath).size(), 2u);

  // The back button pops the screen.
  ASSERT_TRUE(ui.tap(screen->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_NE(nav->topViewController(), screen);
}

}  // namespace
