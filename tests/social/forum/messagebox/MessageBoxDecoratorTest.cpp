// The list decorators as the list page uses them: opening the page loads the first page, pulling
// up loads the next one, pulling down replaces the list; failures show over the page.

#include <gtest/gtest.h>

#include "MessageBoxFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/messagebox/MessageBoxListDecorator.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using mbjson::array;
using mbjson::comment;
using mbjson::interaction;
using mbjson::page;
using mbjson::post;
using mbjson::thread;

// The 5 at the end is the fixture's signed-in user (kUid). requestsTo compares the path whole and
// without the query, so this must match what the service asks for to the letter.
constexpr const char* kPraises = "/v0.1/interactions/user_irt_list/tome/PRAISE/FORUM/5";

// Ids count up from firstId, so praises(10, 1) ends with id 10, the value the next load has to
// send as max_irt_id. With n = 0 it gives an empty page and firstId does not matter.
std::string praises(std::size_t n, std::uint64_t firstId) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < n; ++i)
    items.push_back(interaction(firstId + i, "OBJECT", "p1"));
  return page(items);
}

class MessageBoxDecoratorTest : public MessageBoxTest {
 protected:
  // The base SetUp goes first because it answers GET and POST on any path with "{}"; the batch
  // answers set after it take over for their two paths. Without them the praises of p1 would find
  // no post to join.
  void SetUp() override {
    MessageBoxTest::SetUp();
    server.respond("POST", "/v0.2/posts/list", 200, array({post("p1")}));
    server.respond("POST", "/v0.2/threads/list", 200, array({thread("t1", 1, "p1")}));
  }
  // The page is made before its decorator because the decorator takes it as a constructor
  // argument. The two must not own each other: AnAnswerForAPageThatIsGoneChangesNothing expects
  // the page to die with its last outside reference.
  template <class Decorator>
  std::shared_ptr<MyMessageBoxChildViewController> makePage() {
    auto made = std::make_shared<MyMessageBoxChildViewController>();
    made->setDecoratorController(std::make_shared<Decorator>(made, nullptr));
    return made;
  }
  // Opens the page (its first load starts with its view) and waits for the answer.
  void open(const std::shared_ptr<MyMessageBoxChildViewController>& page) {
    page->view()->setFrame({0, 0, 320, 568});
    waitIdle(*page);
  }
  // Both controls count, so one wait serves pulls, first loads and load-more alike. A page without
  // a table or without controls counts as idle, which would end the wait at once.
  static bool refreshing(MyMessageBoxChildViewController& page) {
    const auto& table = page.contentTableView();
    const auto top = table ? PullToRefresh::refreshControl(*table) : nullptr;
    const auto bottom = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
    return (top && top->isRefreshing()) || (bottom && bottom->isRefreshing());
  }
  // The controls open (on the clock) before their action runs; then the answer ends them.
  void waitIdle(MyMessageBoxChildViewController& page) {
    time.advance(std::chrono::seconds(1));
    // An ASSERT inside a helper leaves only the helper. If the wait times out, the failure is
    // recorded and the test still goes on to its own checks.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !refreshing(page); }));
  }
  // Reads the footer's state: 0 while more can be loaded, 1 once a short page has come. The table,
  // its footer control and the footer's type are taken for granted, so call it only after open().
  static long long loadMoreFlag(const MyMessageBoxChildViewController& page) {
    const auto control = PullToRefresh::loadMoreControl(*page.contentTableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  // A page whose array is not there yet counts as zero rows, the same as an empty list.
  static std::size_t rows(const MyMessageBoxChildViewController& page) {
    return page.contentArray() ? page.contentArray()->size() : 0;
  }
  // Gives one text per HUD over the page, so comparing the result with a one-element vector also
  // checks that no second HUD is left showing.
  static std::vector<std::string> hudTexts(const MyMessageBoxChildViewController& page) {
    std::vector<std::string> texts;
    for (const auto& hud :
         plat::ProgressHUD::allHUDsForView(const_cast<MyMessageBoxChildViewController&>(page).view()))
      texts.push_back(hud->detailsLabelText());
    return texts;
  }
};

// The row count tells the steps apart: 10 from the first page, 10 + 9 = 19 after the next, still
// 19 after an empty one, and 3 after the refresh. Had the refresh appended, it would be 22.
TEST_F(MessageBoxDecoratorTest, FirstPagesReplaceNextPagesAppendAndHasMoreSetsTheFooter) {
  server.respond("POST", kPraises, 200, praises(10, 1));
  const auto list = makePage<PraiseMessageBoxDecorator>();
  open(list);
  EXPECT_EQ(rows(*list), 10u);
  EXPECT_EQ(loadMoreFlag(*list), 0) << "a full page: more can be loaded";

  server.respond("POST", kPraises, 200, praises(9, 11));
  QYV_beginLoadMore(*list->contentTableView());
  waitIdle(*list);
  // The cursor is the id of the last row listed, here 10 from ids 1 to 10.
  EXPECT_EQ(requestsTo(kPraises).back().param("max_irt_id"), "10");
  EXPECT_EQ(rows(*list), 19u);
  EXPECT_EQ(loadMoreFlag(*list), 1) << "no more";

  server.respond("POST", kPraises, 200, praises(0, 0));
  QYV_beginLoadMore(*list->contentTableView());
  waitIdle(*list);
  EXPECT_EQ(rows(*list), 19u) << "an empty next page appends nothing";

  server.respond("POST", kPraises, 200, praises(3, 30));
  list->refreshTableView();
  waitIdle(*list);
  EXPECT_EQ(rows(*list), 3u) << "a refresh replaces everything load-more appended";
  // A parameter that was not sent reads as "", so this says that the refresh started from no
  // cursor although nineteen rows were listed.
  EXPECT_EQ(requestsTo(kPraises).back().param("max_irt_id"), "");
  EXPECT_TRUE(hudTexts(*list).empty());
}

TEST_F(MessageBoxDecoratorTest, TheRowsThatCameInUnreadCarryTheNewDot) {
  server.respond("GET", "/v0.1/counters/unread/FORUM/5", 200,
                 R"({"at_object": 0, "at_comment": 0, "at_thread": 0, "comment": 0, "praise": 3})");
  server.respond("GET", "/v0.2/counters/unread", 200, R"({"thread_num": 0})");
  const auto box = MyMessageBoxService::instance();
  box->getUnreadCountFromNet();
  // The poll has to land before the page opens: the dots depend on how many praises are unread
  // when the list is read, and with a count of 0 no row would have one.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return box->getUnreadPraiseNum() == 3; }));
  server.respond("POST", kPraises, 200, praises(5, 1));
  const auto list = makePage<PraiseMessageBoxDecorator>();
  open(list);
  ASSERT_EQ(rows(*list), 5u);
  // Reading the list has already set the counter to 0, so the three dots below cannot come from
  // its present value; the count must have been taken before the read cleared it.
  EXPECT_EQ(box->getUnreadPraiseNum(), 0u) << "read now";
  // Asks the page for the cell directly, so rows need not be scrolled into view. A missing cell or
  // a missing dot counts as no dot, the same as a hidden one.
  const auto dotted = [&](long row) {
    const auto cell = list->cellForRow(*list->contentTableView(), {0, row});
    const auto dot = cell ? cell->viewWithTag(MyMessageBoxChildViewController::kNewMarkTag) : nullptr;
    return dot && !dot->isHidden();
  };
  for (long row = 0; row < 5; ++row)
    EXPECT_EQ(dotted(row), row < 3) << row;

  // Read once, a refresh shows them all as read.
  list->refreshTableView();
  waitIdle(*list);
  for (long row = 0; row < 5; ++row)
    EXPECT_FALSE(dotted(row)) << row;
}

TEST_F(MessageBoxDecoratorTest, AFailureShowsTheMessageOverThePageAndKeepsTheList) {
  server.respond("POST", kPraises, 200, praises(10, 1));
  const auto list = makePage<PraiseMessageBoxDecorator>();
  open(list);
  ASSERT_EQ(rows(*list), 10u);

  server.respond("POST", kPraises, 500, R"({"code": "INTERACTION/OUT_OF_SERVICE", "message": "resting"})");
  QYV_beginLoadMore(*list->contentTableView());
  waitIdle(*list);
  EXPECT_EQ(hudTexts(*list), std::vector<std::string>{"resting"});
  EXPECT_EQ(rows(*list), 10u);
  // The failed load leaves the footer at 0, so pulling up can ask for the same page again.
  EXPECT_EQ(loadMoreFlag(*list), 0);

  list->refreshTableView();
  waitIdle(*list);
  EXPECT_EQ(hudTexts(*list), std::vector<std::string>{"resting"}) << "the new HUD replaces the old";
  EXPECT_EQ(rows(*list), 10u);
}

// A first page that fails with nothing listed says so under the list, with a button that loads it
// again; the page that comes takes it away.
TEST_F(MessageBoxDecoratorTest, AFirstPageThatFailsWithNothingListedSaysSoAndLoadsAgain) {
  server.respond("POST", kPraises, 500, R"({"code": "INTERACTION/OUT_OF_SERVICE", "message": "resting"})");
  const auto list = makePage<PraiseMessageBoxDecorator>();
  open(list);
  const auto failure = QYVLoadFailureView::shownIn(*list->contentTableView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "resting");
  EXPECT_EQ(rows(*list), 0u);

  server.respond("POST", kPraises, 200, praises(3, 1));
  // This page stands in no window: its button is pressed as a tap would.
  failure->retryButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  waitIdle(*list);
  EXPECT_EQ(rows(*list), 3u);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*list->contentTableView()));
}

TEST_F(MessageBoxDecoratorTest, AnAnswerForAPageThatIsGoneChangesNothing) {
  server.respond("POST", kPraises, 200, praises(10, 1));
  std::weak_ptr<MyMessageBoxChildViewController> gone;
  {
    // This is the only strong reference to the page. The clock is moved on inside the block so
    // that the load starts while the page lives; its answer is then handled after the page has
    // gone.
    const auto list = makePage<PraiseMessageBoxDecorator>();
    list->view();
    gone = list;
    time.advance(std::chrono::seconds(1));
  }
  EXPECT_TRUE(gone.expired());
  ASSERT_TRUE(settled(1));
  // Two requests mean the praise list and then the post batch for p1. The service carries on with
  // the join although nobody is left to show the result.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.requestCount() >= 2; }))
      << "the answer arrived and its batch ran";
}

TEST_F(MessageBoxDecoratorTest, EachDecoratorLoadsItsOwnList) {
  // The two mentions are of different kinds, so this list needs both batch answers from SetUp, one
  // for p1 and one for t1.
  server.respond("POST", "/v0.1/interactions/user_irt_list/tome/AT/FORUM/5", 200,
                 page({interaction(1, "OBJECT", "p1"), interaction(2, "THREAD", "t1")}));
  server.respond("GET", "/v0.2/threads/user/5", 200, page({thread("t1", 1, "p1")}));
  server.respond("GET", "/v0.1/comments/list/tome/FORUM/5", 200, page({comment("c1", 1, "t1")}));
  server.respond("POST", kPraises, 200, praises(1, 1));

  const auto praise = makePage<PraiseMessageBoxDecorator>();
  const auto mention = makePage<AtMessageBoxDecorator>();
  const auto reply = makePage<ReplyPostMessageBoxDecorator>();
  const auto replyThread = makePage<ReplyThreadMessageBoxDecorator>();
  for (const auto& list : {praise, mention, reply, replyThread})
    open(list);

  ASSERT_EQ(rows(*praise), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<UIMessageBoxInterAction>(praise->contentArray()->at(0)));
  ASSERT_EQ(rows(*mention), 2u);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<UIMessageBoxInterAction>(mention->contentArray()->at(1))->uiForumThreadInfo);
  ASSERT_EQ(rows(*reply), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<UIMessageBoxThread>(reply->contentArray()->at(0)));
  ASSERT_EQ(rows(*replyThread), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<UIMessageBoxComment>(replyThread->contentArray()->at(0)));
  // Each of these pages holds one or two messages, fewer than the ten of a full page, so the
  // footers report that nothing more can be loaded.
  for (const auto& list : {praise, mention, reply, replyThread})
    EXPECT_EQ(loadMoreFlag(*list), 1);
}

}  // namespace
