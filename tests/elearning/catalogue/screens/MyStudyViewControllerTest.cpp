/*
 * Runs the study overview against canned answers for its counts and its lists, and checks the
 * status bar, paging, offline texts, ranking, withdrawal and the screens it opens. The fixture
 * registers one recording screen under several class names, so a push can be read back as a name
 * and a map of properties. List answers sit in a map that tests fill through page() and the
 * server's handler reads under a lock; the counts come from a separate route. Most tests set their
 * answers, call open(), act on the page, wait with settle() and then compare. The last one checks
 * a single table cell without any page.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/LearningTableViewCell.h"
#include "elearning/catalogue/screens/MyStudyViewController.h"
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"
#include "elearning/catalogue/screens/StudyPayingTableViewCell.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/core/CommonData.h"
#include "platform/base/ClassFactory.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"

namespace {

// Stands in for the screens the overview opens by class name: records every property it is given
// and the number of course-progress notices posted before it was pushed.
class OpenedScreen : public plat::ViewController {
 public:
  // Static because the observer that raises it belongs to the fixture and exists before any screen
  // does. The fixture's destructor sets it back to 0.
  static inline int progressNotices = 0;
  // Builds on the base class's keys and sends each listed key into one map, so a single class can
  // take the properties of every screen. A key that was never set reads as a default Value.
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      // Only keys in this list reach the map, so a new property handed to an opened screen needs
      // its name here. The lambdas keep the bare pointer, which stays valid because it points to a
      // string literal.
      for (const char* key : {"entity", "lastResource", "isContinuePlay", "parentType", "courseId",
                              "targetId", "jobResponse", "jobTitle", "trainId", "jobId"})
        keys.add<OpenedScreen>(
            key,
            [key](const OpenedScreen& s) {
              return s.properties.contains(key) ? s.properties.at(key) : plat::Value();
            },
            [key](OpenedScreen& s, const plat::Value& v) { s.properties[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Returns the name given by the factory's lambda, so one class answers for every entry of
  // kOpened.
  std::string className() const override { return name; }

  void viewWillAppear(bool animated) override {
    plat::ViewController::viewWillAppear(animated);
    // Negative means not shown yet. Only the first appearance is recorded, so coming back into
    // view after a pop does not overwrite the number.
    if (noticesBefore < 0) noticesBefore = progressNotices;
  }

  std::string name;
  // The notices posted before the screen was first shown.
  int noticesBefore = -1;
  std::map<std::string, plat::Value> properties;
};

// The study home that holds the overview inside its own view.
class StudyHomeDouble : public plat::ViewController {
 public:
  std::string className() const override { return "ZUQStudyVC"; }
};

// The constructor and the destructor of the fixture both walk this list, so a name added here is
// registered and unregistered alike.
constexpr const char* kOpened[] = {"CourseMainViewController",
                                   "TrainInfoViewController",
                                   "JobInfoViewController",
                                   "ZUQRankCenterViewController",
                                   "QACtrl",
                                   "DownloadViewController",
                                   "TrainRemindViewController"};

constexpr const char* kMain = "/job/v1/P1/learning";
constexpr const char* kSearch = "/job/v1/P1/learning/search";

// The two arguments decide which extra segments the status bar gets, for review and for payment.
// Every number is sent as a string, and the "mine" block is fixed, so tests without a ranking of
// their own see rank 7 and 3 days.
std::string counts(int checking, int paying) {
  return R"({"learnings": [], "checking_count": ")" + std::to_string(checking) + R"(", "to_pay_count": ")" +
         std::to_string(paying) +
         R"(", "mine": {"value_type": "minute", "value": "10000", "days": "3", "course_count_finished": "4",
                        "rank_position": "7"}})";
}

class MyStudyPage : public CatalogueScreenTest {
 protected:
  MyStudyPage() {
    // Each creation returns a fresh screen, so properties from an earlier push cannot show up in a
    // later one.
    for (const char* name : kOpened)
      plat::ClassFactory::shared().registerClass(name, [name] {
        auto screen = std::make_shared<OpenedScreen>();
        screen->name = name;
        return std::static_pointer_cast<plat::Object>(screen);
      });
    // Added before any page exists, so it counts the notices the page posts as well as those a
    // test posts.
    progressToken = plat::NotificationCenter::defaultCenter()->addObserver(
        MyStudyViewController::kCourseProcessChange,
        [](const plat::Notification&) { ++OpenedScreen::progressNotices; });
    // The default for every test; a test that needs other counts answers the same route again.
    server.respond("GET", kMain, 200, counts(0, 0));
    server.get(kSearch, [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      std::lock_guard lock(pagesMutex);
      // The key is the one character after "group=" (6 characters long), plus "+" when the query
      // holds a "last_" cursor. A target with group=1 and last_train_id=7 therefore gives "1+",
      // and without the cursor "1".
      const auto group = request.target.find("group=");
      const std::string key = request.target.substr(group + 6, 1) +
                              (request.target.find("last_") != std::string::npos ? "+" : "");
      response.status = 200;
      response.contentType = "application/json";
      const auto found = pages.find(key);
      // A list no test has filled answers 200 with no entries, not an error, so an unset group
      // looks empty to the page.
      response.body = found != pages.end() ? found->second : R"({"items": []})";
    });
  }
  ~MyStudyPage() override {
    // Comes first because the handler captures this and uses the map and its mutex, which are
    // destroyed right after this body.
    server.stop();
    // The observer would otherwise go on counting notices into the next test.
    plat::NotificationCenter::defaultCenter()->removeObserver(progressToken);
    for (const char* name : kOpened)
      plat::ClassFactory::shared().unregisterClass(name);
    OpenedScreen::progressNotices = 0;
  }

  // Group "1".."4" for a first page, "1+".. for a later one.
  void page(const std::string& key, const std::string& body) {
    std::lock_guard lock(pagesMutex);
    pages[key] = body;
  }

  // The overview inside a study home in a navigation controller, or alone in one.
  void open(bool inStudyHome = true) {
    // May be called again within a test: a new page then replaces the old one, which shows what
    // outlives a page.
    screen = std::make_shared<MyStudyViewController>();
    if (inStudyHome) {
      home = std::make_shared<StudyHomeDouble>();
      nav = ui.showInNavigation(home);
      // The child is added first, then its view, and the move is reported last, the usual order
      // for placing one controller inside another.
      home->addChildViewController(screen);
      home->view()->addSubview(screen->view());
      screen->didMoveToParentViewController(home.get());
    } else {
      nav = ui.showInNavigation(screen);
    }
    ui.settle();
    // A failure here leaves only open(); the calling test is marked as failed but runs on.
    ASSERT_TRUE(settle());
    ui.settle();
  }
  JWTableView& table() { return *screen->myStudyTableView(); }
  std::vector<std::string> segmentTitles() {
    // Asks for the header above the list first, so the segments are read after the page has
    // prepared them for its current counts.
    screen->viewForHeader(table(), 2);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < screen->seg()->numberOfSegments(); ++i)
      titles.push_back(screen->seg()->titleForSegment(i));
    return titles;
  }
  std::vector<std::string> shownTitles() {
    // Reads the page's entries, not its cells, so rows outside the visible area are included.
    std::vector<std::string> titles;
    for (const auto& entry : screen->shownArray())
      titles.push_back(entry->title());
    return titles;
  }
  std::shared_ptr<OpenedScreen> top() {
    // Null when the top of the stack is not one of the recording screens, for example when nothing
    // was pushed.
    return std::dynamic_pointer_cast<OpenedScreen>(nav->topViewController());
  }
  // Matches on the path without its query but returns the full target, so the caller can look for
  // the group and the cursor. It covers all requests since the last clearRequests().
  std::vector<std::string> targetsTo(const std::string& path) const {
    std::vector<std::string> targets;
    for (const auto& request : server.requests())
      if (request.path == path) targets.push_back(request.target);
    return targets;
  }

  std::mutex pagesMutex;
  std::map<std::string, std::string> pages;
  plat::NotificationCenter::Token progressToken;
  std::shared_ptr<MyStudyViewController> screen;
  std::shared_ptr<StudyHomeDouble> home;
  std::shared_ptr<plat::NavigationController> nav;
};

// One entry for each way to continue: an open course never started, a train and a job with a last
// course, an open course with a last resource, and an unknown channel. Entry 4 names itself as its
// last course.
const char* const kStudying = R"({"items": [
  {"id": 1, "channel": "other", "title": "Open one", "logo_url": "u1", "pass_hour": "4", "user_hour": "1"},
  {"id": 2, "channel": "train", "title": "Safety", "pass_hour": "10", "user_hour": "2.5",
   "last_learn_course": {"id": 21, "title": "Gas", "last_learn_resource": {"id": 211, "title": "Video A"}}},
  {"id": 3, "channel": "job", "title": "Welder", "pass_hour": "8", "user_hour": "8",
   "last_learn_course": {"id": 31, "title": "Fire", "last_learn_resource": {"id": 311, "title": "Doc B"}}},
  {"id": 4, "channel": "other", "title": "Resumed", "pass_hour": "3", "user_hour": "1",
   "last_learn_course": {"id": 4, "title": "Resumed", "last_learn_resource": {"id": 41, "title": "Part 2"}}},
  {"id": 5, "channel": "weird", "title": "Odd"}]})";

TEST_F(MyStudyPage, StatusBarFollowsTheCountsAndKeepsTheShownListSelected) {
  page("4", R"({"items": [{"id": 9, "channel": "other", "title": "Done"}]})");
  open();
  EXPECT_EQ(segmentTitles(), (std::vector<std::string>{"<ls_learning>", "<ls_single_wait_finished>"}));
  EXPECT_EQ(screen->rankLabel()->text(), "<ls_rank_my_rank_in_total_a>");

  // The learner picks the finished list; then a reload brings two entries waiting for review.
  screen->seg()->setSelectedSegmentIndex(1);
  // The change event is sent by hand; the page switches lists on the event, as it would after a
  // tap.
  screen->seg()->sendActionsForControlEvents(plat::kValueChanged);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->currentStatus(), MyStudyViewController::kFinished);
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Done"}));

  // The overview comes into view again and asks for its counts.
  server.respond("GET", kMain, 200, counts(2, 0));
  screen->handleBoardSignal(appfw::BoardSignal::WILL_APPEAR);
  ASSERT_TRUE(settle());
  EXPECT_EQ(segmentTitles(), (std::vector<std::string>{"<ls_learning>", "<ls_single_wait_provide>",
                                                       "<ls_single_wait_finished>"}));
  // The review segment slides in at index 1 and pushes the finished list from 1 to 2. The
  // selection has to follow the status, because keeping index 1 would mark the review list while
  // the finished one is shown.
  EXPECT_EQ(screen->seg()->selectedSegmentIndex(), 2);
  EXPECT_EQ(screen->currentStatus(), MyStudyViewController::kFinished);
}

TEST_F(MyStudyPage, FirstPagesReplaceNextPagesAppendAndAnEmptyListReloads) {
  open();
  EXPECT_TRUE(screen->shownArray().empty());
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_EQ(screen->emptyView()->subTextLab()->text(), "<ls_no_current_sign_course_yet>");

  // A pull-up on the empty list asks for the first page again.
  page(
      "1",
      R"({"items": [{"id": 1, "channel": "other", "title": "A"}, {"id": 7, "channel": "train", "title": "B"}]})");
  // Cleared before each step, so the counts below cover that step alone.
  server.clearRequests();
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settle());
  ASSERT_EQ(targetsTo(kSearch).size(), 1u);
  // No cursor in the query means the first page was asked for.
  EXPECT_EQ(targetsTo(kSearch)[0].find("last_"), std::string::npos);
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(screen->emptyView()->isHidden());

  // The next page is asked after the last row's train, and appended, repeats included.
  page(
      "1+",
      R"({"items": [{"id": 7, "channel": "train", "title": "B"}, {"id": 8, "channel": "job", "title": "C"}]})");
  server.clearRequests();
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settle());
  ASSERT_EQ(targetsTo(kSearch).size(), 1u);
  // The last row is B, a train with id 7, and the cursor carries both its kind and its id.
  EXPECT_NE(targetsTo(kSearch)[0].find("last_train_id=7"), std::string::npos);
  EXPECT_NE(targetsTo(kSearch)[0].find("group=1"), std::string::npos);
  // Entries are appended as they come, without comparing ids, so B stands twice.
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A", "B", "B", "C"}));

  // A pull-down replaces the list with the first page.
  screen->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settle());
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A", "B"}));

  // Only the last row hides its separator.
  const auto first = std::dynamic_pointer_cast<LearningTableViewCell>(screen->cellForRow(table(), {2, 0}));
  const auto last = std::dynamic_pointer_cast<LearningTableViewCell>(screen->cellForRow(table(), {2, 1}));
  ASSERT_TRUE(first && last);
  EXPECT_FALSE(first->seperationView()->isHidden());
  EXPECT_TRUE(last->seperationView()->isHidden());
  EXPECT_EQ(screen->heightForRow(table(), {2, 0}), 163);
  // The list lives in section 2; sections 0 and 1 have no rows of their own.
  EXPECT_EQ(screen->numberOfRows(table(), 0) + screen->numberOfRows(table(), 1), 0);
}

// My learning without a network: a list seen online shows what was kept of it, one never had says
// it could not load, in the words the app ships, rather than that there is nothing; back online,
// a pull lists it.
TEST_F(MyStudyPage, OfflineAKeptListShowsAndOneNeverHadSaysItCouldNotLoad) {
  // Switches from bracketed keys to the shipped strings, which is why the texts expected below are
  // the real wording.
  readShippedTexts();
  page("1", R"({"items": [{"id": 7, "channel": "train", "title": "B"}]})");
  open();
  ASSERT_EQ(shownTitles(), std::vector<std::string>{"B"});

  plat::NetworkPolicy::setNetworkOff(true);
  // The server would now answer with an empty list, so a B still shown cannot have come from it.
  page("1", R"({"items": []})");
  // Builds a new page, so B cannot come from the first page's memory either.
  open();
  EXPECT_EQ(shownTitles(), std::vector<std::string>{"B"});
  EXPECT_TRUE(screen->emptyView()->isHidden());
  // The finished list was never asked for while online, so nothing of it was kept.
  screen->setCurrentStatus(MyStudyViewController::kFinished);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_EQ(screen->emptyView()->textLab()->text(), "学习列表未能加载");
  EXPECT_EQ(screen->emptyView()->subTextLab()->text(), "");

  plat::NetworkPolicy::setNetworkOff(false);
  // The finished list is still the chosen one, so the pull asks for group 4 and not for group 1.
  page("4", R"({"items": [{"id": 9, "channel": "other", "title": "C"}]})");
  screen->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settle());
  EXPECT_EQ(shownTitles(), std::vector<std::string>{"C"});
  EXPECT_TRUE(screen->emptyView()->isHidden());
}

// My learning opened offline for the first time: the ranking, like the list under it, says it
// could not load; once the network returns both are asked again by themselves and show.
TEST_F(MyStudyPage, OfflineTheRankingSaysItCouldNotLoadAndThePageLoadsWhenTheNetworkReturns) {
  readShippedTexts();
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  plat::NetworkPolicy::setNetworkOff(true);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  open();
  // The dash takes the place of the rank while there are no figures to show.
  EXPECT_EQ(screen->rankLabel()->text(), "我的排名：-");
  EXPECT_EQ(screen->detailRankLabel()->text(), "排名未能加载");
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_EQ(screen->emptyView()->textLab()->text(), "学习列表未能加载");

  page("1", R"({"items": [{"id": 7, "channel": "train", "title": "B"}]})");
  // The network is switched on before the new status is announced, because the page asks again on
  // that announcement and its requests would otherwise still be blocked.
  plat::NetworkPolicy::setNetworkOff(false);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // The log has not been cleared since the start of the test, so exactly one request per path also
  // proves that the offline opening reached the server with none. The condition includes an empty
  // message queue, so the answers have been worked through too.
  ASSERT_TRUE(settle([&] {
    return targetsTo(kMain).size() == 1 && targetsTo(kSearch).size() == 1 &&
           appfw::Message::queuedMessages().empty();
  }));
  ui.settle();
  EXPECT_EQ(shownTitles(), std::vector<std::string>{"B"});
  EXPECT_TRUE(screen->emptyView()->isHidden());
  EXPECT_EQ(screen->rankLabel()->text(), "我的排名：7");
  // rfind from position 0 compared with 0 is a test for the prefix: the 3 days come from counts(),
  // and the rest of the text is left open.
  EXPECT_EQ(screen->detailRankLabel()->text().rfind("累计学习3天，", 0), 0u);
}

// A study report answered after the page asked (the player's span as it closes) is told to every
// page; this one asks for its figures and its shown list again. Its own notice, posted for the
// course screen it opens, asks nothing.
TEST_F(MyStudyPage, ASettledStudyReportAsksTheFiguresAndTheShownListAgain) {
  open();
  EXPECT_TRUE(screen->shownArray().empty());
  // Set only after open(), so A can appear only if the notice makes the page ask again.
  page("1", R"({"items": [{"id": 1, "channel": "other", "title": "A"}]})");
  server.clearRequests();
  plat::NotificationCenter::defaultCenter()->post(MyStudyViewController::kCourseProcessChange);
  ASSERT_TRUE(settle());
  EXPECT_EQ(targetsTo(kMain).size(), 1u);
  EXPECT_EQ(targetsTo(kSearch).size(), 1u);
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(screen->emptyView()->isHidden());

  server.clearRequests();
  screen->didSelectRow(table(), {2, 0});
  ASSERT_TRUE(settle());
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->name, "CourseMainViewController");
  // One notice was posted by this test and the second by the page itself, before the course screen
  // appeared.
  EXPECT_EQ(top()->noticesBefore, 2);
  // The page's own notice must lead to no request, or each opened course would reload the list
  // behind it.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MyStudyPage, OpensAndContinuesEntriesByChannel) {
  page("1", kStudying);
  open();
  ASSERT_EQ(screen->shownArray().size(), 5u);
  // Looks the entry up anew at each call, so it follows the list the page holds at that moment.
  const auto entry = [&](std::size_t i) { return screen->shownArray()[i]; };

  // An open course without a last resource continues as a tapped row opens it.
  screen->continueButtonClick(entry(0));
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->name, "CourseMainViewController");
  EXPECT_EQ(top()->noticesBefore, 1);
  EXPECT_EQ(top()->properties["entity"].as<CourseEntity>()->Name(), "Open one");
  EXPECT_EQ(top()->properties["courseId"].longLongValue(), 1);
  // This 2 is not taken from the entry, whose id is 1; the open course with id 4 below gets the
  // same 2. For the train the target is also 2, but there it is the train's own id.
  EXPECT_EQ(top()->properties["targetId"].longLongValue(), 2);
  // The parent type follows the channel: 1 for an open course, 2 for a train and 3 for a job.
  EXPECT_EQ(top()->properties["parentType"].longLongValue(), 1);
  EXPECT_FALSE(top()->properties.contains("isContinuePlay"));
  // Popped after each case, so that top() can only be the screen of the next push.
  nav->popViewController(false);

  // A train entry continues with its last course and the train as target.
  screen->continueButtonClick(entry(1));
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->properties["courseId"].longLongValue(), 21);
  EXPECT_EQ(top()->properties["targetId"].longLongValue(), 2);
  EXPECT_EQ(top()->properties["parentType"].longLongValue(), 2);
  EXPECT_EQ(top()->properties["entity"].as<CourseEntity>()->Name(), "Gas");
  EXPECT_EQ(top()->properties["jobResponse"].as<JobResponse>()->title(), "Safety");
  EXPECT_EQ(top()->properties["lastResource"].as<LastResourceEntity>()->id().longLongValue(), 211);
  EXPECT_TRUE(top()->properties["isContinuePlay"].boolValue());
  nav->popViewController(false);

  screen->continueButtonClick(entry(2));
  // As with the train, the course is the last one studied (31) and the target is the entry itself
  // (3).
  EXPECT_EQ(top()->properties["courseId"].longLongValue(), 31);
  EXPECT_EQ(top()->properties["targetId"].longLongValue(), 3);
  EXPECT_EQ(top()->properties["parentType"].longLongValue(), 3);
  EXPECT_EQ(top()->properties["jobTitle"].stringValue(), "Welder");
  nav->popViewController(false);

  // An open course with a last resource resumes it.
  screen->continueButtonClick(entry(3));
  EXPECT_EQ(top()->properties["lastResource"].as<LastResourceEntity>()->title(), "Part 2");
  EXPECT_TRUE(top()->properties["isContinuePlay"].boolValue());
  EXPECT_EQ(top()->properties["targetId"].longLongValue(), 2);
  nav->popViewController(false);

  // Tapped rows: a train opens its detail, a job its job screen, anything else nothing.
  screen->didSelectRow(table(), {2, 1});
  EXPECT_EQ(top()->name, "TrainInfoViewController");
  // A tapped row passes the entry's own id as text, where continuing passed the last course and
  // its resource.
  EXPECT_EQ(top()->properties["trainId"].stringValue(), "2");
  EXPECT_EQ(top()->properties["parentType"].longLongValue(), 2);
  nav->popViewController(false);
  screen->didSelectRow(table(), {2, 2});
  EXPECT_EQ(top()->name, "JobInfoViewController");
  EXPECT_EQ(top()->properties["jobId"].stringValue(), "3");
  nav->popViewController(false);
  // The depth is compared because the entry with the unknown channel must push nothing.
  const auto depth = nav->viewControllers().size();
  screen->didSelectRow(table(), {2, 4});
  EXPECT_EQ(nav->viewControllers().size(), depth);
}

TEST_F(MyStudyPage, WithdrawsExactlyTheTrainEntryOfThePaymentList) {
  // A payment count of 1 adds the payment segment; the list itself comes from group 3.
  server.respond("GET", kMain, 200, counts(0, 1));
  page(
      "3",
      R"({"items": [{"id": 5, "channel": "train", "title": "T5"}, {"id": 6, "channel": "train", "title": "T6"},
                          {"id": 7, "channel": "job", "title": "J7"}]})");
  server.respond("DELETE", "/job/v1/P1/trains/6/enroll", 200, "{}");
  open();
  screen->setCurrentStatus(MyStudyViewController::kWaitingPayment);
  ASSERT_TRUE(settle());
  ASSERT_EQ(shownTitles(), (std::vector<std::string>{"T5", "T6", "J7"}));
  EXPECT_TRUE(screen->canEditRow(table(), {2, 1}));
  EXPECT_FALSE(screen->canEditRow(table(), {2, 2}));  // only trains can be withdrawn

  // Cancelling the alert changes nothing and sends nothing.
  server.clearRequests();
  // Committing the deletion only raises the alert; the request waits for the learner's
  // confirmation.
  screen->commitEditingStyle(table(), plat::TableViewCell::EditingStyle::Delete, {2, 1});
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->message, "<ls_mylearning_cancel_enroll>");
  ASSERT_TRUE(ui.pressAlertButton("<lk_cancel>"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(shownTitles().size(), 3u);

  // Confirming withdraws T6 only, and the list asks its first page again.
  page("3", R"({"items": [{"id": 5, "channel": "train", "title": "T5"}]})");
  screen->commitEditingStyle(table(), plat::TableViewCell::EditingStyle::Delete, {2, 1});
  ASSERT_TRUE(ui.pressAlertButton("<lk_confirm>"));
  // Two requests follow one another, so the wait is for the shortened list and the second settle
  // takes in whatever is left.
  ASSERT_TRUE(settle([&] { return shownTitles().size() == 1; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"T5"}));
  std::vector<std::string> asked;
  for (const auto& request : server.requests())
    asked.push_back(request.method + " " + request.path);
  // At least two, as later requests are allowed; only the order of the first two is fixed, the
  // withdrawal and then the list.
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], "DELETE /job/v1/P1/trains/6/enroll");
  EXPECT_EQ(asked[1], std::string("GET ") + kSearch);
  EXPECT_NE(targetsTo(kSearch).back().find("group=3"), std::string::npos);

  // Studying entries offer no withdrawal at all.
  screen->setCurrentStatus(MyStudyViewController::kStudying);
  EXPECT_FALSE(screen->canEditRow(table(), {2, 0}));
}

TEST_F(MyStudyPage, RankingTextsCountMinutesAsHoursFrom10000) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // Every other key gives an empty text, so the detail label holds just the piece under test. The
  // page puts its value where "%@" stands.
  CatalogueServices::setLocalStringSource([](const std::string& key) {
    if (key == "ls_rank_total_hours") return std::string("[%@ h]");
    if (key == "ls_rank_total_minutes") return std::string("[%@ min]");
    if (key == "ls_rank_my_rank_in_total_a") return std::string("rank %@");
    return std::string();
  });
  // 10000 minutes are 166.67 hours and show as 166, cut off and not rounded. 9999 stays below the
  // limit and is shown in minutes.
  for (const auto& c : {Case{"10000", "[166 h]"}, Case{"9999", "[9999 min]"}}) {
    server.respond("GET", kMain, 200,
                   std::string(R"({"mine": {"value_type": "minute", "value": ")") + c.value +
                       R"(", "days": "3", "course_count_finished": "4", "rank_position": "7"}})");
    open();
    // Section 0's header is asked for before the ranking labels are read, and the pull-down then
    // fills them from this case's answer.
    screen->viewForHeader(table(), 0);
    screen->JWTableViewDelegate_beginLoadData_Header();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->rankLabel()->text(), "rank 7");
    EXPECT_EQ(screen->detailRankLabel()->text(), c.shown);
  }
}

TEST_F(MyStudyPage, ShortcutsPushOnTheStudyHomeOnly) {
  // The train comes second, so finding 502 means the open course with id 7 was passed over.
  page("1", R"({"items": [{"id": 7, "channel": "other", "title": "A"}, {"id": 502, "channel": "train",
      "title": "T"}]})");
  open();
  // 答疑 with no train chosen: the questions are those of the train studied here, while they
  // are open; the learner's choice stays as it was.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value());
  screen->myQAClick();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->name, "QACtrl");
  // The last study target falls back to the train from the list, while the chosen target stays
  // null, so the fallback is never saved as the learner's choice.
  EXPECT_EQ(CommonData::sharedInstance()->getLastStudyTargetId().integerValue(), 502);
  EXPECT_TRUE(CommonData::sharedInstance()->getChosenTargetId().isNull());
  nav->popViewController(false);
  ui.settle();
  screen->showRankButtonClick();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->name, "ZUQRankCenterViewController");
  nav->popViewController(false);
  screen->myDownloadClick();
  EXPECT_EQ(top()->name, "DownloadViewController");
  nav->popViewController(false);
  // 消息 are the chosen train's reminders.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(501));
  screen->myNoteClick();
  ASSERT_EQ(top()->name, "TrainRemindViewController");
  EXPECT_EQ(top()->properties["targetId"].integerValue(), 501);
  nav->popViewController(false);

  // Outside a study home the shortcuts open nothing.
  open(false);
  const auto depth = nav->viewControllers().size();
  screen->showRankButtonClick();
  screen->myQAClick();
  screen->myDownloadClick();
  screen->myNoteClick();
  EXPECT_EQ(nav->viewControllers().size(), depth);
}

}  // namespace

namespace {

TEST_F(MyStudyPage, ThePayingRowShowsTheKindThePlaceholderAndNoProgress) {
  struct Case {
    const char* channel;
    const char* kind;
    const char* placeholder;
  };
  for (const auto& c : {Case{"train", "<lk_train>", "train_default"},
                        Case{"job", "<lk_career_planning>", "Elearning_default_course"},
                        Case{"other", "<lk_open_course>", "Elearning_default_course"}}) {
    // A fresh cell for each case, so no text or picture of the previous one can make a check pass.
    const auto cell = StudyPayingTableViewCell::cellFromNib();
    ASSERT_TRUE(cell);
    // 12 of 12.5 hours would fill the bar to 0.96, so the 0 expected below shows that the paying
    // row ignores the hours studied. The channel is spliced in last, and the closing quote and
    // brace after it complete the JSON.
    cell->setInfo(entity<MyStudyMainInfoZem>(std::string(R"({"id": 1, "title": "T", "pass_hour": "12.5",
        "user_hour": "12", "status": "1", "channel": ")") +
                                             c.channel + "\"}"));
    EXPECT_EQ(cell->typeLB()->text(), c.kind);
    EXPECT_EQ(cell->iconImageView()->image().name(), c.placeholder);
    EXPECT_EQ(cell->progressView()->progress(), 0);
    // Shows the required 12.5 hours with two decimals, not the 12 already studied.
    EXPECT_EQ(cell->progressDescLB()->text(), "12.50 h in all");
    EXPECT_EQ(cell->titleLB()->text(), "T");
  }
}

}  // namespace
