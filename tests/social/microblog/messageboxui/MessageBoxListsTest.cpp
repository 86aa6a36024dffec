// The interaction lists: what each asks, how its pages become rows over one post batch, when
// load-more stays open, and that a refresh never loses what is shown.
#include <gtest/gtest.h>

#include "MessageBoxFixture.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedStrings.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/messageboxui/MicroblogAtMyReplyViewController.h"
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"
#include "social/microblog/messageboxui/MicroblogReplyMyViewController.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

// The largest signed 64-bit value. As the `maxID` of a first page it lies above the ids the tests
// use, so the page starts at the newest record.
constexpr std::uint64_t kFirst = 9223372036854775807ull;

using Row = MicroblogMessageBoxBaseViewController::Row;

// A row is either a comment or an interaction, and each keeps its post model in a different place.
// "?" stands for a row without a post model or of neither type, so a comparison of ids fails
// visibly instead of crashing.
std::string postIdOf(const Row& row) {
  if (const auto c = std::dynamic_pointer_cast<MicroblogMsgBoxCommentInfo>(row))
    return c->uiMicroblog() ? c->uiMicroblog()->microblog.microBlogID : "?";
  if (const auto i = std::dynamic_pointer_cast<MicroblogMsgBoxInteractionInfo>(row))
    return i->uiMicroblog ? i->uiMicroblog->microblog.microBlogID : "?";
  return "?";
}

// A list that has no data array yet gives an empty result, the same as one with no rows.
std::vector<std::string> postIds(const MicroblogMessageBoxBaseViewController& list) {
  std::vector<std::string> out;
  if (list.dataArray())
    for (const auto& row : *list.dataArray())
      out.push_back(postIdOf(row));
  return out;
}

class MessageBoxListsTest : public MessageBoxTest {};

TEST_F(MessageBoxListsTest, EachListAsksItsFirstPageOfTenInThePagesScope) {
  open<MicroblogPraiseMyViewController>();
  open<MicroblogAtMyReplyViewController>();
  open<MicroblogReplyMyViewController>();
  ASSERT_EQ(interactions->calls.size(), 2u);
  ASSERT_EQ(comments->calls.size(), 1u);
  // The pointers lead into the fakes' vectors, so no further request may be recorded while they
  // are in use. The order follows the opens above: praises are interaction call 0, mentions are
  // call 1, and replies go to the comment service.
  const std::vector<std::pair<ListCall*, std::vector<std::string>>> expected = {
      {&interactions->calls[0], {"OBJECT"}},
      {&interactions->calls[1], {"COMMENT"}},
      {&comments->calls[0], {}}};
  for (const auto& [call, types] : expected) {
    SCOPED_TRACE(call->what);
    EXPECT_EQ(call->biz, "MICROBLOG");
    EXPECT_EQ(call->types, types);
    EXPECT_EQ(call->maxID, kFirst);
    EXPECT_EQ(call->size, 10u);
    EXPECT_EQ(call->orgId, 3u);
    EXPECT_EQ(call->vOrgId, 4u);
  }
}

TEST_F(MessageBoxListsTest, PraisesComeInOneBatchAndAFullPageKeepsLoadMoreUntilAShortOne) {
  const auto list = open<MicroblogPraiseMyViewController>();
  auto page = praises(10);
  // The fourth record would have been on "p4". The batch below is expected to repeat "p1" in its
  // place, so ids are sent as they come, one per record.
  page[3].objectID = "p1";  // two praises of one post
  interactions->calls[0].interactions(interactionPage(page));
  ASSERT_EQ(posts->calls.size(), 1u);
  EXPECT_EQ(posts->calls[0].ids,
            (std::vector<std::string>{"p1", "p2", "p3", "p1", "p5", "p6", "p7", "p8", "p9", "p10"}));
  EXPECT_EQ(posts->calls[0].orgId, 3u);
  ASSERT_TRUE(answerPosts(*list, 10));
  // Ten records fill the page size of ten, so another page may exist and load-more stays open.
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 0);
  const auto first = std::dynamic_pointer_cast<MicroblogMsgBoxInteractionInfo>((*list->dataArray())[0]);
  const auto fourth = std::dynamic_pointer_cast<MicroblogMsgBoxInteractionInfo>((*list->dataArray())[3]);
  // The answer holds the post "p1" twice, once for each id asked, yet both rows must point to the
  // same model object, so a change to the post shows in both.
  EXPECT_EQ(first->uiMicroblog, fourth->uiMicroblog);  // one model per post
  EXPECT_EQ(first->interactionInfo->interactionID, 100u);

  list->loadMoreData();
  ASSERT_EQ(interactions->calls.size(), 2u);
  // `praises(10)` runs from 100 down to 91, and the next page continues from the last of them.
  EXPECT_EQ(interactions->calls[1].maxID, 91u);  // the last record's irt id
  interactions->calls[1].interactions(interactionPage(praises(3, 90)));
  // Three more records make 13 rows in all. They reuse "p1" to "p3", which shows that rows are
  // counted per record and not per post.
  ASSERT_TRUE(answerPosts(*list, 13));
  // Three records are fewer than the ten asked for, which closes paging.
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 1);
}

// Twelve full pages one after the other: a page lays out its own rows alone for their heights and
// asks no cell of a row already on show, however many pages came before.
TEST_F(MessageBoxListsTest, APageLaysOutItsOwnRowsAlone) {
  const auto list = open<MicroblogPraiseMyViewController>();
  // Page ids join without gaps: this one covers 1000 to 991, and page `page` below starts at 1000
  // - 10 * `page`, so page 2 starts at 980.
  interactions->calls[0].interactions(interactionPage(praises(10, 1000)));
  ASSERT_TRUE(answerPosts(*list, 10));
  list->tableView()->layoutIfNeeded();
  EXPECT_EQ(list->rowsMeasured(), 10u);
  for (std::size_t page = 1; page < 12; ++page) {
    SCOPED_TRACE(page);
    // Both counters keep growing over the list's life, so they are read before the page is loaded
    // and the difference is checked afterwards.
    const auto measured = list->rowsMeasured();
    const auto cells = list->tableView()->cellRequests();
    list->loadMoreData();
    ASSERT_EQ(interactions->calls.size(), page + 1);
    interactions->calls[page].interactions(interactionPage(praises(10, 1000 - 10 * page)));
    ASSERT_TRUE(answerPosts(*list, 10 * (page + 1)));
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(list->rowsMeasured() - measured, 10u) << "the page's own rows alone";
    // The rows on screen may be asked for again after the table changes, so the bound is the
    // number of visible rows. Cell requests that grew with the rows already loaded would break it
    // on later pages.
    EXPECT_LE(list->tableView()->cellRequests() - cells,
              list->tableView()->indexPathsForVisibleRows().size());
  }
  // The rows on show are the list's, at the heights they were measured at.
  const auto visible = list->tableView()->indexPathsForVisibleRows();
  // Without this the loop below could pass by checking no row at all.
  ASSERT_FALSE(visible.empty());
  for (const auto& path : visible)
    EXPECT_EQ(list->tableView()->rectForRow(path).size.height, *list->heightForRow(*list->tableView(), path));
}

// The filter shortens the rows but must not shorten the page for paging: the decision on load-more
// and the next cursor both come from the unfiltered ten records.
TEST_F(MessageBoxListsTest, MentionsInCommentsKeepOnlyCommentRecordsButCountTheWholePage) {
  const auto list = open<MicroblogAtMyReplyViewController>();
  std::vector<CmtIrtInterAction> page;
  // `i % 5 < 2` makes records 0, 1, 5 and 6 plain objects and leaves 2, 3, 4, 7, 8 and 9 as
  // comments, so the two kinds are mixed and six of ten remain.
  for (std::uint64_t i = 0; i < 10; ++i)
    page.push_back(i % 5 < 2 ? interaction(50 - i, "x" + std::to_string(i), "OBJECT")
                             : interaction(50 - i, "p" + std::to_string(i), "COMMENT"));
  interactions->calls[0].interactions(interactionPage(page));
  ASSERT_EQ(posts->calls.size(), 1u);
  // These ids come from the comments inside the records. The records' own `objectID` holds a
  // comment id such as "948", which would be the wrong thing to ask posts for.
  EXPECT_EQ(posts->calls[0].ids, (std::vector<std::string>{"p2", "p3", "p4", "p7", "p8", "p9"}));
  ASSERT_TRUE(answerPosts(*list, 6));
  // Six rows are shown, but ten records arrived, so paging stays open.
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 0);
  EXPECT_EQ(list->atMyList().size(), 10u);
  list->loadMoreData();
  // The last record has i = 9 and so irt id 50 - 9 = 41.
  EXPECT_EQ(interactions->calls.back().maxID, 41u);
}

TEST_F(MessageBoxListsTest, AZeroCountFetchesNoPostsAndShowsTheEmptyRow) {
  const auto list = open<MicroblogAtMyReplyViewController>();
  auto page = interactionPage({interaction(5, "p1", "COMMENT")});
  // The page still carries a record, so this shows that a zero `count` decides on its own and the
  // record is ignored.
  page.count = 0;
  interactions->calls[0].interactions(page);
  EXPECT_TRUE(posts->calls.empty());
  ASSERT_TRUE(list->dataArray());
  // The single row is the empty notice, not the record that came with the answer.
  EXPECT_EQ(list->tableView()->numberOfRows(0), 1);
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 1);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*list->tableView())) << "nothing is no failure";
}

TEST_F(MessageBoxListsTest, RepliesPageAfterTheLastRowsCommentAndAGonePostGivesThePlaceholder) {
  const auto list = open<MicroblogReplyMyViewController>();
  CmtIrtCommentList page;
  page.count = 2;
  page.commentList = {comment(31, "p1"), comment(30, "gone")};
  comments->calls[0].comments(page);
  ASSERT_EQ(posts->calls.size(), 1u);
  // Two posts were asked for and "p1" alone is given back, yet both comments must become rows.
  ASSERT_TRUE(answerPosts(*list, 2, std::vector<std::string>{"p1"}));
  const auto gone = std::dynamic_pointer_cast<MicroblogMsgBoxCommentInfo>((*list->dataArray())[1]);
  ASSERT_TRUE(gone->uiMicroblog());
  // The placeholder has an empty post id, which tells it apart from a real post.
  EXPECT_TRUE(gone->uiMicroblog()->microblog.microBlogID.empty());
  EXPECT_EQ(gone->uiMicroblog()->microblog.content, "root loading");
  EXPECT_EQ(list->msgUIMicroblogArray().size(), 1u);  // placeholders are not cached
  list->loadMoreData();
  ASSERT_EQ(comments->calls.size(), 2u);
  // The cursor is the last comment's id, 30, although that comment's post was not found. A missing
  // post must not hold paging back.
  EXPECT_EQ(comments->calls[1].maxID, 30u);
}

// With the shipped words: a comment on a post that is gone, and one on a forward whose original
// is gone, say the original was deleted; neither says it is still loading.
TEST_F(MessageBoxListsTest, AGonePostAndAForwardOfAGonePostSayTheOriginalIsDeleted) {
  // The texts are put in place and the cache is cleared before the page opens, so that lookups
  // made earlier do not hide the shipped words.
  campus::test::copyShippedTexts(f.resources());
  plat::LocalizedStrings::clearCache();
  const auto list = open<MicroblogReplyMyViewController>();
  CmtIrtCommentList page;
  page.count = 2;
  page.commentList = {comment(31, "fw"), comment(30, "gone")};
  comments->calls[0].comments(page);
  ASSERT_EQ(posts->calls.size(), 1u);
  // The batch is answered by hand here because `answerPosts` builds plain records, and this case
  // needs a forward with its root status set. "gone" is left out of the answer altogether.
  MicroblogInfo forward = record("fw", 1);
  forward.rootMicroBlogStatus = 2;
  posts->calls.back().success({forward});
  ASSERT_TRUE(support::runMainUntil([&] { return list->dataArray() && list->dataArray()->size() == 2; }));
  // The cast is used unchecked, so this works for the comment rows of the reply list once the wait
  // above has seen both rows.
  const auto row = [&](std::size_t i) {
    return std::dynamic_pointer_cast<MicroblogMsgBoxCommentInfo>((*list->dataArray())[i])->uiMicroblog();
  };
  ASSERT_TRUE(row(0)->uiRootMicroblog);
  EXPECT_EQ(row(0)->uiRootMicroblog->microblog.content, "原微博已被删除");
  EXPECT_EQ(row(1)->microblog.content, "原微博已被删除");
}

TEST_F(MessageBoxListsTest, TheBadgeClearsBeforeTheAnswerAlsoWhenTheRequestFails) {
  std::vector<std::size_t> asked;
  // The observer notes how many list requests had been recorded when the notice came, which turns
  // the order of notice and request into a number. It is added before the page opens so that the
  // first notice is not missed.
  plat::NotificationCenter::defaultCenter()->addObserver(
      interactions, MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated,
      [&](const plat::Notification&) { asked.push_back(interactions->calls.size()); });
  const auto list = open<MicroblogPraiseMyViewController>();
  ASSERT_EQ(asked, std::vector<std::size_t>{0});  // told before the request went
  interactions->calls[0].failure(plat::Error("NSURLErrorDomain", -1005));
  list->loadData();
  // The second load gives notice again and sends its own request, so the failed first one leaves
  // nothing blocked.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(interactions->calls.size(), 2u);
}

// Being offline adds a hint but does not stop the list from asking, so the request must still be
// recorded.
TEST_F(MessageBoxListsTest, OfflineTheHintShowsAndTheRequestStillGoes) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open<MicroblogPraiseMyViewController>();
  EXPECT_NE(ui.describe().find("network error"), std::string::npos) << ui.describe();
  EXPECT_EQ(interactions->calls.size(), 1u);
}

// A first page that failed (the server, no network, or its post batch) says so under the list in
// place of a blank page; the button pulls it again and the rows take it away. An empty answer
// keeps its empty row.
TEST_F(MessageBoxListsTest, AFailedFirstPageSaysSoUnderTheListAndItsButtonPullsAgain) {
  // `inPosts` picks the step that fails: false fails the list request itself, true lets it succeed
  // and fails the post batch that follows. `offline` also sets the reachability and the error
  // code.
  struct Case {
    const char* name;
    bool offline;
    bool inPosts;
  };
  for (const auto& c :
       {Case{"server", false, false}, Case{"offline", true, false}, Case{"post batch", false, true}}) {
    SCOPED_TRACE(c.name);
    // The fakes live through all three cases, so their records are emptied to let the indexes
    // start again at 0.
    interactions->calls.clear();
    posts->calls.clear();
    if (c.offline) plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
    const auto list = open<MicroblogPraiseMyViewController>();
    ASSERT_EQ(interactions->calls.size(), 1u);
    const plat::Error error = c.offline ? plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "")
                                        : plat::Error("NSURLErrorDomain", -1011);
    if (c.inPosts) {
      interactions->calls[0].interactions(interactionPage(praises(2)));
      ASSERT_EQ(posts->calls.size(), 1u);
      posts->calls[0].failure(error);
    } else {
      interactions->calls[0].failure(error);
    }
    ui.settle();
    const auto failure = QYVLoadFailureView::shownIn(*list->tableView());
    ASSERT_TRUE(failure) << ui.describe();
    // With no section there is no empty row either, so the failure view does not stand next to a
    // notice that claims there is nothing.
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);

    // The network comes back before the retry, so the second request runs under the same
    // conditions in all three cases.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
    // The button starts a pull-down, and its animation has to run before the new request is
    // recorded.
    ui.runAnimations();
    ASSERT_EQ(interactions->calls.size(), 2u);
    interactions->calls[1].interactions(interactionPage(praises(2)));
    ASSERT_TRUE(answerPosts(*list, 2));
    ui.settle();
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    EXPECT_FALSE(QYVLoadFailureView::shownIn(*list->tableView()));
  }
}

TEST_F(MessageBoxListsTest, ARefreshKeepsTheRowsUntilItsOwnAreReadyAndDropsAStaleLoadMore) {
  const auto list = open<MicroblogPraiseMyViewController>();
  interactions->calls[0].interactions(interactionPage(praises(10)));
  ASSERT_TRUE(answerPosts(*list, 10));

  // The calls are numbered by order of sending: 0 is the first page, 1 this load-more, 2 the
  // refresh and 3 the later refresh. They are answered in the order 0, 2, 1, 3.
  list->loadMoreData();  // its answer lands after the refresh below
  list->loadData();
  ASSERT_EQ(interactions->calls.size(), 3u);
  interactions->calls[2].interactions(interactionPage(praises(2, 80)));
  EXPECT_EQ(list->dataArray()->size(), 10u);  // not emptied while the posts are asked
  posts->calls.back().failure(plat::Error("NSURLErrorDomain", -1005));
  EXPECT_EQ(list->dataArray()->size(), 10u);  // the fetch failed: the old rows stay

  interactions->calls[1].interactions(interactionPage(praises(10, 90)));  // the stale load-more
  // The two batches are the first page's and the refresh's. The late load-more must be dropped
  // before it asks for posts, or a third would appear here.
  EXPECT_EQ(posts->calls.size(), 2u);
  list->loadData();
  interactions->calls[3].interactions(interactionPage(praises(2, 80)));
  // Ten rows shrink to two, so the refresh replaces the rows and does not append to them.
  ASSERT_TRUE(answerPosts(*list, 2));
  EXPECT_EQ(postIds(*list), (std::vector<std::string>{"p1", "p2"}));
}

}  // namespace
