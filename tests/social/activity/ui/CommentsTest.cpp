/*
 * Exercises the comment page, its cell and the comment block against a service that the tests
 * control. SetUp installs the service in the shared manager; list requests are stored with their
 * callbacks and stay open until a test completes them, while creations, deletions and reports are
 * answered inside the call. A test therefore waits for listCount to rise, answers, and then checks
 * dataArray, the described screen or the recorded arguments. Nicknames take another route and come
 * from the loopback server.
 */
#include <mutex>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "social/activity/ui/ACCommentCell.h"
#include "social/activity/ui/ACCommentList.h"
#include "social/activity/ui/ACCommentView.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/CommentViewController.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using plat::Value;

// The comment service: every call waits for the test to answer it (on the main queue).
class FakeCommentService : public CmtIrtCommentProtocol {
 public:
  // Keeps the arguments together with both callbacks, so a test can check the request first and
  // then choose its outcome and moment.
  struct ListCall {
    std::string bizType, objectID;
    std::uint64_t maxid = 0;
    std::size_t size = 0;
    cmtirt::Success<CmtIrtCommentList> success;
    cmtirt::Failure failure;
  };
  // Guards lists, which tests poll through listCount while requests are being added. The other
  // records are used without it.
  std::mutex mutex;
  std::vector<ListCall> lists;
  std::vector<CmtIrtPostComment> created;
  std::vector<std::string> deleted;
  // Each entry holds business type, object id, report type and description, in that order.
  std::vector<std::tuple<std::string, std::string, std::uint32_t, std::string>> reports;
  bool failDeletes = false;

  void createComment(CmtIrtPostComment& comment, std::uint64_t, std::uint64_t,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure) override {
    // Answers before returning, with the fixed uuid "new" and the author and text of the request,
    // so the caller has a complete row to insert. The failure callback is ignored: a creation
    // cannot fail here.
    created.push_back(comment);
    CmtIrtComment made;
    made.uuid = "new";
    made.commentID = 99;
    made.userID = comment.objectUID;
    made.commentContent = comment.commentContent;
    success(made);
  }
  void deleteComment(const std::string& id, std::uint64_t, std::uint64_t,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) override {
    // The id is recorded before the outcome is chosen, so refused deletions count too. Success
    // hands back an empty comment, which means the caller has to remember for itself which comment
    // it deleted.
    deleted.push_back(id);
    if (failDeletes)
      failure(plat::Error("NSURLErrorDomain", -1009));
    else
      success({});
  }
  void getCommentList(const std::string& bizType, const std::string& objectID, std::uint64_t maxid,
                      std::size_t size, std::uint64_t, std::uint64_t,
                      cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) override {
    std::lock_guard lock(mutex);
    // Neither callback runs here; the request stays pending until a test calls one of them.
    lists.push_back({bizType, objectID, maxid, size, std::move(success), std::move(failure)});
  }
  void getReplyMeCommentList(const std::string&, std::uint64_t, std::size_t, std::uint64_t, std::uint64_t,
                             cmtirt::Success<CmtIrtCommentList>, cmtirt::Failure) override {}
  void reportsObject(const std::string& bizType, const std::string& objectID, std::uint32_t type,
                     const std::string& desc, std::uint64_t, std::uint64_t,
                     cmtirt::Success<CmtIrtCommentReportInfo> success, cmtirt::Failure) override {
    reports.emplace_back(bizType, objectID, type, desc);
    success({});
  }
  void getObjectCommentList(const std::string&, const std::vector<std::string>&, std::size_t, std::uint64_t,
                            std::uint64_t, cmtirt::Success<CommentListDictionary>, cmtirt::Failure) override {
  }
  void getQuickCommentList(const std::string&, std::size_t, std::size_t, std::uint64_t, std::uint64_t,
                           cmtirt::Success<CmtIrtQuickCommentList>, cmtirt::Failure) override {}

  std::size_t listCount() {
    std::lock_guard lock(mutex);
    return lists.size();
  }
  // Returns a copy, so the lock is released before the test runs a callback. A callback that asked
  // for another page under the lock would block on this mutex, and a reference could dangle once
  // lists grows. At least one call must have been recorded.
  ListCall lastList() {
    std::lock_guard lock(mutex);
    return lists.back();
  }
};

// The id doubles as the paging cursor and the uid decides who may delete or report, so tests
// choose both on purpose. The default time is one that the cell can parse.
CmtIrtComment comment(const std::string& uuid, std::uint64_t id, std::uint64_t uid,
                      const std::string& content = "hi",
                      const std::string& time = "2016-03-01T08:30:15.250+0800") {
  CmtIrtComment c;
  c.uuid = uuid;
  c.commentID = id;
  c.userID = uid;
  c.commentContent = content;
  c.operationTime = time;
  return c;
}

class CommentsTest : public ActivityScreenTest {
 protected:
  void SetUp() override {
    ActivityScreenTest::SetUp();
    CmtIrtServiceManager::currentManager()->setCommentService(service);
  }
  // Opens the page of activity 12 and answers its first page.
  void open(std::vector<CmtIrtComment> comments, std::uint64_t count) {
    page = std::make_shared<CommentViewController>();
    page->setActivityId(12);
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    // Waits for the first list call of the whole test, so open works only once and before any
    // other list request. A failed assertion leaves this helper, not the test that called it.
    ASSERT_TRUE(until([&] { return service->listCount() == 1; }));
    answer(std::move(comments), count);
  }
  // Completes the newest list request. The count is the total the service claims to hold, not the
  // size of this page; paging ends when the loaded rows reach it. Settling and running the
  // animations finishes the table's updates before anything is asserted.
  void answer(std::vector<CmtIrtComment> comments, std::uint64_t count) {
    CmtIrtCommentList list;
    list.count = count;
    list.commentList = std::move(comments);
    service->lastList().success(list);
    ui.settle();
    ui.runAnimations();
  }
  // The uuid is optional, so a comment without one shows up as an empty string instead of being
  // skipped.
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& c : page->dataArray)
      out.push_back(c.uuid.value_or(""));
    return out;
  }

  std::shared_ptr<FakeCommentService> service = std::make_shared<FakeCommentService>();
  std::shared_ptr<CommentViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(CommentsTest, RowHeightsFollowTheMeasuredText) {
  ACCommentCell cell;
  EXPECT_DOUBLE_EQ(cell.getCellHeightWithString(""), 61);
  // Long enough to wrap, so the height depends on the label's width. The expectation measures at
  // that same width and in the 12-point system font; a change of either in the cell has to be
  // matched here.
  const std::string text = std::string(300, 'x');
  const double h =
      plat::TextMetrics::boundingSize(text, plat::Font::systemFont(12), cell.contentLabel()->frame().width())
          .height;
  EXPECT_DOUBLE_EQ(cell.getCellHeightWithString(text), h + 47);

  // The block starts with no height and no comments, and must show its empty label in place of the
  // table.
  auto block = ACCommentView::initWithFrame({{5, 0}, {365, 0}});
  block->isHideMoreIconView(true);
  EXPECT_FALSE(block->noResultLabel()->isHidden());
  EXPECT_TRUE(block->tableView()->isHidden());
  EXPECT_DOUBLE_EQ(ac_comments::kTableViewHeadHeight + ac_comments::kTableViewCellHeight, 104);
}

TEST_F(CommentsTest, ATimeThatDoesNotParseShowsAsItCame) {
  auto cell = std::make_shared<ACCommentCell>();
  cell->setupValue(comment("a", 1, 5, "x", "yesterday-ish"));
  EXPECT_EQ(cell->timeLabel()->text(), "yesterday-ish");
  cell->setupValue(comment("a", 1, 5, "x", "2016-03-01T08:30:15.250+0800"));
  // Inequality is enough to show that the timestamp was parsed and rewritten; the display format
  // itself is not fixed here.
  EXPECT_NE(cell->timeLabel()->text(), "2016-03-01T08:30:15.250+0800");
}

TEST_F(CommentsTest, SignedOutReadersGetNicknamesAndTheUidForAnEmptyOne) {
  UCManager::setCurrentUser(nullptr);
  // The lookup succeeds but the name is empty, so the cell falls back to the author's uid, 5, as
  // text.
  server.respond("POST", "/v0.1/pages/users/actions/query", 200, R"({"items": [{"name": ""}]})");
  auto cell = std::make_shared<ACCommentCell>();
  cell->setupValue(comment("a", 1, 5));
  ASSERT_TRUE(until([&] { return cell->nameLabel()->text() == "5"; }));

  // A name that arrives after the row moved on to another author is dropped, whichever answer
  // comes first.
  server.post("/v0.1/pages/users/actions/query", [](const LoopbackHttpRequest& request,
                                                    LoopbackHttpResponse& response) {
    // Builds the name from the uid in the request, so each answer reveals its author: uid 6 gets
    // "name-6".
    const std::string uid = Value::fromJSON(request.body).arrayItems().at(0)["user_id"].stringValue();
    response.body = R"({"items": [{"name": "name-)" + uid + R"("}]})";
    response.contentType = "application/json";
  });
  // Clearing the log makes the count of 2 below cover just the two lookups that follow.
  server.clearRequests();
  // Two values in a row on one cell imitate reuse: the lookup for author 5 is still open when
  // author 6 takes the row.
  cell->setupValue(comment("a", 1, 5));
  cell->setupValue(comment("b", 2, 6));
  ASSERT_TRUE(until([&] { return server.requestCount() == 2 && cell->nameLabel()->text() == "name-6"; }));
  // Both answers have been handed on: the late one for author 5 must not have replaced the name.
  ASSERT_TRUE(support::runMainUntil(support::nothingLeftToRun));
  ui.settle();
  EXPECT_EQ(cell->nameLabel()->text(), "name-6");
  EXPECT_EQ(cell->uid(), 6);
}

TEST_F(CommentsTest, PagesGoByTheLastCursorAndTheCountEndsThem) {
  // Two rows arrive out of a claimed total of 3, so the list must still offer more.
  open({comment("a", 30, 5), comment("b", 20, 6)}, 3);
  EXPECT_EQ(service->lastList().bizType, "ACTIVITY");
  EXPECT_EQ(service->lastList().objectID, "12");
  // The first page has no cursor yet and asks with 0, for 20 comments at a time.
  EXPECT_EQ(service->lastList().maxid, 0u);
  EXPECT_EQ(service->lastList().size, 20u);
  EXPECT_FALSE(activity_list_pages::noMoreData(*page->tableView()));

  QYV_beginLoadMore(*page->tableView());
  ASSERT_TRUE(until([&] { return service->listCount() == 2; }));
  // The cursor is the comment id of the last row, b's 20, not a page number or a row count.
  EXPECT_EQ(service->lastList().maxid, 20u);
  answer({comment("c", 10, 7)}, 3);
  EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
  // The third row brings the list up to the claimed total of 3, which ends the paging even though
  // the page was far from full.
  EXPECT_TRUE(activity_list_pages::noMoreData(*page->tableView()));
}

// An empty list says so and loads no more; a list with comments says nothing of the kind.
TEST_F(CommentsTest, AnEmptyListSaysSoAndLoadsNoMore) {
  open({}, 0);
  EXPECT_NE(ui.describe().find("\"暂无评论\""), std::string::npos) << ui.describe();
  // Pulling for more on an empty list must not reach the service. The animations and the queue are
  // run first, so that a request started by mistake would show up in the count.
  QYV_beginLoadMore(*page->tableView());
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(service->listCount(), 1u);
  // Only loading more is blocked; a fresh load still asks the service, and its comments replace
  // the empty text.
  page->loadData();
  ASSERT_TRUE(until([&] { return service->listCount() == 2; }));
  answer({comment("a", 30, 5)}, 1);
  EXPECT_EQ(ui.describe().find("\"暂无评论\""), std::string::npos) << ui.describe();
}

// A first page that failed, or was not asked for without a network, says so in place of the
// empty text; its button loads again and the comments take it away.
TEST_F(CommentsTest, AFailedOrOfflineFirstPageSaysSoAndItsButtonLoadsAgain) {
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "server error");
    // Both passes share one service, so the counts are relative. The first pass makes two list
    // calls, the failed one and the retry, so the offline pass starts from 2 and must still read 2
    // before its button is tapped.
    const std::size_t before = service->listCount();
    if (offline) setReachable(false);
    page = std::make_shared<CommentViewController>();
    page->setActivityId(12);
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    if (!offline) {
      ASSERT_TRUE(until([&] { return service->listCount() == before + 1; }));
      // In NSURLErrorDomain, -1011 is a bad server response, so this pass fails although the
      // network is reachable.
      service->lastList().failure(plat::Error("NSURLErrorDomain", -1011));
    }
    ui.settle();
    ui.runAnimations();
    const auto failure = QYVLoadFailureView::shownIn(*page->tableView());
    ASSERT_TRUE(failure) << ui.describe();
    EXPECT_EQ(ui.describe().find("\"暂无评论\""), std::string::npos) << ui.describe();
    EXPECT_EQ(service->listCount(), offline ? before : before + 1);

    // Must come before the tap, or the retry of the offline pass would again send nothing.
    setReachable(true);
    const std::size_t asked = service->listCount();
    ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
    ASSERT_TRUE(ui.settleAnimated());
    ASSERT_TRUE(until([&] { return service->listCount() == asked + 1; }));
    answer({comment("a", 30, 5)}, 1);
    EXPECT_EQ(ids(), std::vector<std::string>{"a"});
    EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->tableView()));
  }
}

TEST_F(CommentsTest, TheFirstCommentWrittenTakesThePlaceOfTheEmptyText) {
  open({}, 0);
  EXPECT_NE(ui.describe().find("\"暂无评论\""), std::string::npos);
  page->onCommentAction();
  page->doCommentView()->textView()->setText("first!");
  page->doCommentView()->onSubmitAction();
  ui.settle();
  ASSERT_EQ(service->created.size(), 1u);
  // "new" is the uuid the fake service gives to a created comment, so the row was built from the
  // answer.
  EXPECT_EQ(ids(), std::vector<std::string>{"new"});
  EXPECT_EQ(ui.describe().find("\"暂无评论\""), std::string::npos) << ui.describe();
}

TEST_F(CommentsTest, AWriteGoesOnTopAndIsAnnounced) {
  open({comment("a", 30, 5)}, 1);
  std::vector<Value> heard;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ac_comments::kAddOneCommentNotification,
      [&](const plat::Notification& n) { heard.push_back(n.object); });
  ASSERT_TRUE(ui.tap(page->commentButton())) << ui.lastFailure();
  ASSERT_NE(page->doCommentView(), nullptr);
  // The input view hangs in the key window, not in the page's own view.
  EXPECT_EQ(page->doCommentView()->superview().get(), plat::Window::keyWindow().get());

  // Text made only of spaces counts as empty: submitting it creates nothing.
  ASSERT_TRUE(ui.type(page->doCommentView()->textView(), "   "));
  page->doCommentView()->onSubmitAction();
  EXPECT_TRUE(service->created.empty());

  page->onCommentAction();
  page->doCommentView()->textView()->setText("well done");
  page->doCommentView()->onSubmitAction();
  ui.settle();
  ASSERT_EQ(service->created.size(), 1u);
  // A reference into the vector, valid only while no further comment is created.
  const auto& sent = service->created[0];
  EXPECT_EQ(sent.bizType, "ACTIVITY");
  EXPECT_EQ(sent.clientType, "IOS");
  EXPECT_EQ(sent.objectType, "COMMENT");
  // The activity's number travels as text, and the uid below is that of the signed-in writer, 77.
  EXPECT_EQ(sent.objectId, "12");
  EXPECT_EQ(sent.objectUID, 77u);
  EXPECT_EQ(sent.commentContent, "well done");
  // The new comment goes in front of the loaded ones, without another list request.
  EXPECT_EQ(ids(), (std::vector<std::string>{"new", "a"}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]["id"], Value("new"));
  EXPECT_EQ(page->doCommentView()->textView()->text(), "");
  // The observer refers to a local variable, so it has to go before the test returns.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(CommentsTest, OnlyTheAuthorDeletesAndTheDeletionFindsItsCommentById) {
  open({comment("mine", 30, 77), comment("theirs", 20, 6)}, 2);
  auto& table = *page->tableView();
  // Row 0 was written by the signed-in user 77 and row 1 by user 6, so only the first can be
  // edited.
  EXPECT_TRUE(page->canEditRow(table, plat::IndexPath::forRow(0, 0)));
  EXPECT_FALSE(page->canEditRow(table, plat::IndexPath::forRow(1, 0)));

  std::size_t heard = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ac_comments::kAddOneCommentNotification, [&](const plat::Notification&) { ++heard; });
  // The list was refreshed to other rows before the deletion answered: nothing is removed.
  page->dataArray = {comment("theirs", 20, 6)};
  // Both deletions on the page pass 0 as the second argument while "theirs" sits at position 0.
  // Removing by position would take the wrong comment; the first call must remove nothing and the
  // second must take out the row at position 1.
  page->deleteCommentWithCommentId("mine", 0);
  EXPECT_EQ(ids(), std::vector<std::string>{"theirs"});
  page->dataArray = {comment("theirs", 20, 6), comment("mine", 30, 77)};
  // The rows were replaced by hand, so the table has to catch up with dataArray before the
  // deletion takes one out.
  table.reloadData();
  page->deleteCommentWithCommentId("mine", 0);
  EXPECT_EQ(ids(), std::vector<std::string>{"theirs"});
  EXPECT_EQ(heard, 0u);  // the page announces no deletion

  // The block announces its deletions, without an object.
  auto block = ACCommentView::initWithFrame({{5, 0}, {365, 200}});
  block->dataArray = {comment("mine", 30, 77)};
  block->updateViewFrame();
  block->deleteCommentWithCommentId("mine", 0);
  EXPECT_TRUE(block->dataArray.empty());
  EXPECT_EQ(heard, 1u);
  block->deleteCommentWithCommentId("", 0);
  // Three ids for four calls: the two on the page and one on the block went out, while the empty
  // id was never sent.
  EXPECT_EQ(service->deleted, (std::vector<std::string>{"mine", "mine", "mine"}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(CommentsTest, AnotherUsersCommentOffersTheReportSheet) {
  // The first two rows lie under the navigation bar of the headless window.
  open({comment("f1", 50, 77), comment("f2", 40, 77), comment("mine", 30, 77), comment("theirs", 20, 6)}, 4);
  // Row 2 belongs to the signed-in user, so selecting it must not offer a report.
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 2)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_FALSE(ui.currentAlert());
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 3)) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(ui.currentAlert());
  ASSERT_TRUE(ui.pressAlertButton(text("actComment_report")));
  ui.settle();
  ASSERT_EQ(service->reports.size(), 1u);
  // The report names the comment by its uuid, "theirs", and not by its numeric id 20.
  EXPECT_EQ(service->reports[0],
            std::make_tuple(std::string("ACTIVITY"), std::string("theirs"), 0u, std::string("Activity")));
}

}  // namespace
