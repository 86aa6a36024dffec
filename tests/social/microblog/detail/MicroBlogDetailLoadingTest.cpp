// The detail page opening, loading its post and extras, its three lists and the notifications
// it follows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DetailPageFixture.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedStrings.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/detail/MicroBlogDetailRows.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVTableRedraw.h"

namespace {

using namespace std::chrono_literals;

// Tests here drive a real page through the fixture's fakes: set what a fake answers, open the
// page, let the main queue settle, then read both what was asked and what is shown. Answers and
// reachability have to be set before the page opens, because opening starts the load. Tests that
// compare Chinese words call useShippedTexts() first.
class DetailLoadingTest : public DetailPageTest {
 protected:
  // The component's Chinese table as the app ships it.
  void useShippedTexts() {
    const std::string relative = "MicroBlogComponentBundle.bundle/zh-Hans.lproj/Localizable.strings";
    std::ifstream in(campus::test::shippedResources() + "/" + relative);
    // The table is written under the same relative path it has in the shipped resources. A stream
    // that did not open reads as empty text, so a missing table shows up later, as a mismatch in
    // the words compared.
    f.write(relative, std::string(std::istreambuf_iterator<char>(in), {}));
    // Has to follow the write: texts looked up earlier may still be cached, and the tests would
    // then compare against those.
    plat::LocalizedStrings::clearCache();
  }
  // The words of the list's empty row ("" when the list shows rows).
  static std::string emptyRowWords(const std::shared_ptr<Page>& page) {
    // Section 1 holds the lists and section 0 the post itself. The cast gives null for a comment,
    // forward or praiser cell, which is how "" comes to mean that the list has rows.
    const auto row =
        std::dynamic_pointer_cast<MicroblogDetailEmptyCell>(page->cellForRow(*page->tableView(), {1, 0}));
    return row ? row->tipLabel()->text() : "";
  }
};

// The vote info has to be filled before its fields are set through the arrow. The results stay
// empty, which the vote announcement test relies on when it checks which vote received one.
MicroblogVoteInfoAndResult voteRecord(const std::string& id, std::int64_t joined) {
  MicroblogVoteInfoAndResult vote;
  vote.voteInfo = MicroblogVoteInfo();
  vote.voteInfo->vote_id = id;
  vote.voteInfo->join_num = joined;
  return vote;
}

// ---- opening and loading

TEST_F(DetailLoadingTest, OpenedOfflineItAsksNothingAndShowsNoLoadingHud) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto shown = record("p1", 42);
  shown.commentNumber = 3;
  const auto page = openWith(shown, false);
  ui.settle();
  // Longer than the one second after which a failed load takes the page away, so the final onTop
  // check also shows that being offline does not start that timer.
  time.advance(2s);
  ui.settle();
  EXPECT_EQ(posts->detailCalls.count, 0);
  EXPECT_EQ(counters->calls.count, 0);
  EXPECT_TRUE(comments->pages.empty());
  EXPECT_FALSE(page->progressHUD());
  // The opening model stays above the comments tab's empty row.
  EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
  // The post claims 3 comments, yet the empty row is shown: the row follows the comments actually
  // loaded, not the count.
  EXPECT_EQ(listCells(page), std::vector<std::string>{"emptyCell"});
  EXPECT_TRUE(onTop(page));
}

TEST_F(DetailLoadingTest, OpenedByIdForAPostTheServerNoLongerHasItSaysSoAnnouncesItAndLeavesAfterASecond) {
  // This error code is what sets the case apart from a network error: it leads to the deletion
  // announcement as well as the delayed pop.
  posts->detailError = serverError("MBLOG/MICROBLOG_NOT_FOUND");
  const auto page = open(std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
      Page::kScreen, plat::Value::dictionary({{"microblogId", plat::Value("p1")}}))));
  EXPECT_EQ(page->microbogId(), "p1");
  // The id from the dictionary is enough to ask for the post. With no model passed in there is
  // nothing to fall back on, so uiMicroBlog() stays null after the failure.
  EXPECT_EQ(posts->detailIds, std::vector<std::string>{"p1"});
  EXPECT_EQ(toast(page->view()), Page::kNotExistKey);
  EXPECT_EQ(deleted, std::vector<std::string>{"p1"});
  EXPECT_TRUE(comments->pages.empty());
  EXPECT_FALSE(page->uiMicroBlog());
  // Stopping at 999 ms and then adding 1 ms pins the delay from both sides: the page is still on
  // top just before the second is up and gone exactly when it is.
  time.advance(999ms);
  ui.settle();
  EXPECT_TRUE(onTop(page));
  time.advance(1ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
  // Checked again after the pop, since leaving must not announce the deletion a second time.
  EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(DetailLoadingTest, TheScreenTableMakesThePageFromAListsModelWithItsScope) {
  // The two organisation ids are set on the model and left out of the dictionary, so finding 3 and
  // 4 on the page shows that it takes them from the model.
  auto shown = model(record("p1", 42));
  shown->orgId = 3;
  shown->vOrgId = 4;
  const auto page = std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
      Page::kScreen,
      plat::Value::dictionary({{"microblogId", plat::Value("p1")}, {"uiMicroblog", plat::Value(shown)}})));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->uiMicroBlog(), shown);
  EXPECT_EQ(page->microbogId(), "p1");
  EXPECT_EQ(page->orgId(), 3u);
  EXPECT_EQ(page->vOrgId(), 4u);
  EXPECT_EQ(page->microBlogActionType(), Page::kCommentTab);
  // With neither an id nor a model the factory gives back null instead of a page that has nothing
  // to load.
  EXPECT_FALSE(MicroblogScreenFactory::create(Page::kScreen, plat::Value::dictionary()));
  // Opening it is recorded.
  const auto views = componentRecord().heard("analytics");
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views.back().second["operate_name"].stringValue(), Page::kViewOperation);
}

TEST_F(DetailLoadingTest, ANetworkErrorIsShownAndThePageLeavesAfterASecondButNeverTakesAnotherPageWithIt) {
  posts->detailError = plat::Error("NSURLErrorDomain", -1009, plat::Value());
  const auto page = openWith(record("p1", 42));
  EXPECT_EQ(toast(page->view()), "network error");
  // A failed connection says nothing about whether the post still exists, so no deletion is
  // announced, unlike the not-found case.
  EXPECT_TRUE(deleted.empty());
  EXPECT_TRUE(comments->pages.empty());
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);

  // The user went back before the second had passed: the late pop leaves the root alone.
  const auto second = openWith(record("p2", 42));
  auto other = std::make_shared<plat::ViewController>();
  navigation->popViewController(false);
  navigation->pushViewController(other, false);
  ui.settle();
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), other);
  // Root and the other page. A late pop that did not check what was on top would have removed the
  // other page and left a stack of one.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

// The four tasks are the post itself, its interaction counter, its votes and the favourites batch.
// Each fake answers with a different figure, so the checks below can tell which source a value
// came from.
TEST_F(DetailLoadingTest, TheFourTasksRunOffTheMainThreadAndTheirAnswersReplaceTheOpeningModels) {
  auto shown = record("p1", 42);
  shown.voteId = "v1";
  // Hides the fixture's member of the same name, the navigation's root controller, for the rest of
  // this test.
  auto root = record("r1", 43);
  root.voteId = "v2";
  shown.rootMicroBlog = MicroblogBox<MicroblogInfo>(root);
  shown.rootMicroBlogStatus = 1;
  posts->detail = shown;
  // Deliberately differs from the counter's 5: finding 5 praises later shows that the counter wins
  // over the figure in the loaded post.
  posts->detail->praiseNumber = 1;
  CmtIrtObjectCounter counter;
  counter.praiseNum = 5;
  counter.commentNum = 3;
  counter.isPraised = true;
  counters->answer = counter;
  // Two answers with different join counts, 10 and 20, so a mix-up between the post's vote and the
  // quoted post's vote would show.
  votes->answer = std::vector<MicroblogVoteInfoAndResult>{voteRecord("v1", 10), voteRecord("v2", 20)};
  {
    // The braces release the mutex before the page opens. The load runs on other threads, and
    // anything there that takes this lock would otherwise wait on the test.
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().batchAnswer = plat::Value::dictionary(
        {{"items",
          plat::Value::array({plat::Value::dictionary({{"source_id", plat::Value("rar.od.irodov.weibop1")},
                                                       {"fav_id", plat::Value("9")},
                                                       {"count", plat::Value(4)}})})}});
  }
  // Kept so that the checks can compare identity: the page must end up with a new model, yet write
  // the figures it read back into this one.
  const auto opening = model(shown);
  const auto page = open(Page::initWithUIMicroblog(opening));

  EXPECT_EQ(posts->detailCalls.count, 1);
  EXPECT_EQ(counters->asked, std::vector<std::string>{"MICROBLOG OBJECT p1"});
  ASSERT_FALSE(votes->asked.empty());
  // The post's vote id and the quoted post's go out together in one request, the post's first.
  EXPECT_EQ(votes->asked[0], (std::vector<std::string>{"v1", "v2"}));
  // Counts cannot be negative, so a sum of zero means that none of the three services was called
  // on the main thread.
  EXPECT_EQ(posts->detailCalls.onMain + counters->calls.onMain + votes->calls.onMain, 0);
  const auto batch = componentRecord().heard("batch");
  ASSERT_EQ(batch.size(), 1u);
  // The favourites service is asked by source id, a fixed prefix followed by the post's id. The
  // answer carries the same string, and its text "9" becomes the number 9 in favoriteID.
  EXPECT_EQ(batch[0].second["source_ids"][std::size_t{0}].stringValue(), "rar.od.irodov.weibop1");

  EXPECT_EQ(page->uiTempMicroblog(), opening);
  const auto& post = page->uiMicroBlog();
  ASSERT_TRUE(post);
  EXPECT_NE(post, opening);
  // The opening was counted as one view, and the list's own model shows what the page read.
  EXPECT_EQ(posts->glancesAdded, std::vector<std::string>{"p1"});
  EXPECT_EQ(post->microblog.glanceNumber, 41u);
  EXPECT_EQ(opening->microblog.glanceNumber, 41u);
  EXPECT_EQ(opening->microblog.praiseNumber, 5u);
  EXPECT_EQ(opening->microblog.commentNumber, 3u);
  EXPECT_TRUE(opening->microblog.isPraised);
  EXPECT_EQ(opening->microblogFavorite->favoriteNum, 4u);
  EXPECT_EQ(post->microblog.praiseNumber, 5u);
  EXPECT_EQ(post->microblog.commentNumber, 3u);
  EXPECT_TRUE(post->microblog.isPraised);
  EXPECT_EQ(post->microblogFavorite->favoriteID, 9u);
  EXPECT_EQ(post->microblogFavorite->favoriteNum, 4u);
  EXPECT_TRUE(post->microblogFavorite->isFavorited);
  ASSERT_TRUE(post->voteInfoAndResult);
  // Answers are matched by vote id: v1 brings 10 to the post and v2 brings 20 to the quoted post.
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 10);
  ASSERT_TRUE(post->uiRootMicroblog && post->uiRootMicroblog->voteInfoAndResult);
  EXPECT_EQ(post->uiRootMicroblog->voteInfoAndResult->voteInfo->join_num, 20);
  // The bar shows the loaded state.
  EXPECT_TRUE(page->bottomView()->isPraise());
  EXPECT_TRUE(page->bottomView()->isFavorited());
  // The comments tab is selected and asked once, from the top.
  EXPECT_EQ(page->microBlogActionType(), Page::kCommentTab);
  ASSERT_EQ(comments->pages.size(), 1u);
  EXPECT_EQ(comments->pages[0].biz, "MICROBLOG");
  EXPECT_EQ(comments->pages[0].id, "p1");
  EXPECT_EQ(comments->pages[0].maxid, 0u);
  EXPECT_EQ(comments->pages[0].size, 20u);
  // A HUD was made for this load and is hidden again by its end. Opened offline, the page does not
  // make one at all.
  EXPECT_FALSE(page->progressHUD()->isShown());
}

// Kept by the interaction service, a post's favourites come with its counter: the page shows
// the figure it read and the card that opened it takes it, before any pull.
TEST_F(DetailLoadingTest, FavouritesKeptByTheInteractionServiceComeWithTheCounter) {
  restartContainer(false, false);
  // Makes sure the restart really selected this mode. The favourites would otherwise come by the
  // batch request, and the test would be checking a different path.
  ASSERT_TRUE(MicroBlogComponentHelper::favoritesKeptByInteractionService());
  auto shown = record("p1", 42);
  posts->detail = shown;
  CmtIrtObjectCounter counter;
  counter.favorNum = 3;
  counter.isFavorited = true;
  counters->answer = counter;
  const auto opening = model(shown);
  opening->microblogFavorite->favoriteNum = 2;  // what the card showed before the page
  const auto page = open(Page::initWithUIMicroblog(opening));
  ASSERT_TRUE(page->uiMicroBlog());
  EXPECT_EQ(page->uiMicroBlog()->microblogFavorite->favoriteNum, 3u);
  EXPECT_TRUE(page->bottomView()->isFavorited());
  EXPECT_EQ(opening->microblogFavorite->favoriteNum, 3u) << "the card takes the page's figure";
  EXPECT_TRUE(opening->microblogFavorite->isFavorited);
}

// The counter and the votes are given no answer and the favourites component is absent, so the
// post is the one task that succeeds. What the others would have brought must come from the
// opening model.
TEST_F(DetailLoadingTest, WithoutTheFavouritesComponentAndWithFailedTasksTheOpeningModelHolds) {
  restartContainer(false);
  auto shown = record("p1", 42);
  shown.voteId = "v1";
  shown.praiseNumber = 2;
  shown.commentNumber = 6;
  shown.isPraised = true;
  auto loaded = shown;
  // The loaded post says zero and not praised. The 2 praises, 6 comments and praised state checked
  // below can therefore come from nowhere but the opening model.
  loaded.praiseNumber = 0;
  loaded.commentNumber = 0;
  loaded.isPraised = false;
  posts->detail = loaded;
  const auto opening = model(shown);
  opening->microblogFavorite->favoriteID = 3;
  opening->microblogFavorite->favoriteNum = 1;
  opening->microblogFavorite->isFavorited = true;
  opening->voteInfoAndResult = voteRecord("v1", 8);
  const auto page = open(Page::initWithUIMicroblog(opening));
  // The page asks for the vote twice here. Waiting for the second call and then settling makes
  // sure its outcome has been handled before the vote is checked.
  ASSERT_TRUE(support::runMainUntil([&] { return votes->calls.count == 2; }));
  ui.settle();

  // Without the component the batch request is not sent at all, as opposed to being sent and
  // failing.
  EXPECT_TRUE(componentRecord().heard("batch").empty());
  const auto& post = page->uiMicroBlog();
  EXPECT_NE(post, opening);
  EXPECT_EQ(post->microblog.praiseNumber, 2u);
  EXPECT_EQ(post->microblog.commentNumber, 6u);
  EXPECT_TRUE(post->microblog.isPraised);
  EXPECT_EQ(post->microblogFavorite, opening->microblogFavorite);
  ASSERT_TRUE(post->voteInfoAndResult);
  // The opening model's 8 is carried over to the new model, since no vote answer came to replace
  // it.
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 8);
}

TEST_F(DetailLoadingTest, TheCircleNameComesFromTheStoredListOrIsFetchedAndStored) {
  // Set before the page opens, because the circle request is built from it: the recorded request
  // below starts with this value.
  settings([](MicroBlogSettingValues& s) { s.PROPERTY_USER_CIRCLE_HOST = "http://127.0.0.1:1/circles"; });
  auto shown = record("p1", 42);
  shown.scopeType = "2";
  shown.scopeID = "c1";
  posts->detail = shown;
  MicroblogServiceInfoList circles;
  // The wanted circle is second in the list, so a lookup that took the first entry would show "Go"
  // instead of "Chess".
  circles.items.resize(2);
  circles.items[0].serviceUUid = "c0";
  circles.items[0].serviceName = "Go";
  circles.items[1].serviceUUid = "c1";
  circles.items[1].serviceName = "Chess";
  users->answer = circles;
  const auto page = openWith(shown);
  // The name arrives after the post has loaded, by a request of its own off the main thread, so
  // the test has to wait for it here.
  ASSERT_TRUE(support::runMainUntil([&] { return page->uiMicroBlog()->scopeName == "Chess"; }));
  EXPECT_EQ(users->asked, std::vector<std::string>{"http://127.0.0.1:1/circles 1 0 100 DESC"});
  EXPECT_EQ(users->calls.onMain, 0);
  EXPECT_EQ(MicroblogCircleListStoreManager::getCircleNameWithCircleId("c1").value_or(""), "Chess");

  // The next page finds it stored.
  const auto next = openWith(shown);
  // No waiting this time: the stored list gives the name by the time the load is done.
  EXPECT_EQ(next->uiMicroBlog()->scopeName, "Chess");
  ui.settle();
  // Settling first gives a needless second request time to show up in the count.
  EXPECT_EQ(users->calls.count, 1);
}

// ---- lists

TEST_F(DetailLoadingTest, APostWithoutCommentsShowsTheEmptyRowWithTheFooterEndedBeforeAnyAnswer) {
  posts->detail = record("p1", 42);
  const auto page = openWith(record("p1", 42));
  ASSERT_EQ(comments->pages.size(), 1u);
  // Flag 1 is the ended footer and 0 one that can still load. With no comments counted on the
  // post, the footer is ended while the first request is still out.
  EXPECT_EQ(loadMoreFlag(page), 1);
  EXPECT_EQ(listCells(page), std::vector<std::string>{"emptyCell"});
  answerComments(0, {});
  EXPECT_EQ(listCells(page), std::vector<std::string>{"emptyCell"});
}

// A post with a comment opened offline: its comments could not be asked for, so the tab says they
// did not load rather than that nobody commented, under a count of 1. Online, a first page that
// fails says the same; one that answers with none says nobody commented.
TEST_F(DetailLoadingTest, CommentsThatCouldNotLoadSaySoUnderTheirCount) {
  useShippedTexts();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto shown = record("p1", 42);
  shown.commentNumber = 1;
  const auto offline = openWith(shown, false);
  ui.settle();
  EXPECT_EQ(emptyRowWords(offline), "评论未能加载");
  // Takes the offline page off the stack before the network returns. Left on show, it would load
  // its own comments then and disturb the request count checked below.
  navigation->popViewController(false);

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  posts->detail = shown;
  const auto page = openWith(shown);
  ASSERT_EQ(comments->pages.size(), 1u);
  comments->pages[0].failure(plat::Error("NSURLErrorDomain", -1001, plat::Value()));
  ui.settle();
  EXPECT_EQ(emptyRowWords(page), "评论未能加载");
  // After a failed first page a pull asks again. The answer holds no comments, and the words
  // change to "nobody commented" even though the post's count is still 1.
  page->loadMore();
  ASSERT_EQ(comments->pages.size(), 2u);
  answerComments(1, {});
  EXPECT_EQ(emptyRowWords(page), "还没有人评论");
}

// Opened offline and left on show, the page asks for the post and its comments by itself once
// the network returns, and lists them; a first page that failed online is asked again likewise.
TEST_F(DetailLoadingTest, CommentsThatCouldNotLoadLoadWhenTheNetworkReturns) {
  useShippedTexts();
  const auto reachability = plat::Reachability::shared();
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  auto shown = record("p1", 42);
  shown.commentNumber = 1;
  const auto page = openWith(shown, false);
  ui.settle();
  EXPECT_EQ(emptyRowWords(page), "评论未能加载");
  EXPECT_TRUE(comments->pages.empty());

  // Has to come before the status change, since the network's return is what makes the page ask
  // for the post.
  posts->detail = shown;
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  awaitLoad(page);
  ASSERT_EQ(comments->pages.size(), 1u);
  comments->pages[0].failure(plat::Error("NSURLErrorDomain", -1009, plat::Value()));
  ui.settle();
  EXPECT_EQ(emptyRowWords(page), "评论未能加载");

  // Going offline and back online gives the page a fresh return of the network to react to. The
  // second return is by mobile data, so either kind of connection is shown to set off the retry.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  ASSERT_TRUE(support::runMainUntil([&] { return comments->pages.size() == 2u; }));
  answerComments(1, {commentRecord("c1", 1, 50)});
  // An empty string here means that the empty row has given way to comment rows.
  EXPECT_EQ(emptyRowWords(page), "");
  EXPECT_EQ(commentIds(page), std::vector<std::string>{"c1"});
}

// Covered by a page pushed over it when the network returns, the page asks nothing while
// covered and loads its comments as soon as it is on show again, without a tap.
TEST_F(DetailLoadingTest, CommentsThatCouldNotLoadLoadWhenACoveredPageComesBackOnShow) {
  useShippedTexts();
  const auto reachability = plat::Reachability::shared();
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  auto shown = record("p1", 42);
  shown.commentNumber = 1;
  const auto page = openWith(shown, false);
  ui.settle();
  EXPECT_EQ(emptyRowWords(page), "评论未能加载");

  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  posts->detail = shown;
  // The count is remembered instead of assumed, so the check is just that the network's return
  // adds no request while the page is covered.
  const auto askedBefore = posts->detailIds.size();
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui.settle();
  EXPECT_EQ(posts->detailIds.size(), askedBefore);
  EXPECT_TRUE(comments->pages.empty());

  // Uncovering the page is what starts the load. The reachability status does not change again, so
  // the page must look at it when it comes back on show.
  navigation->popViewController(false);
  awaitLoad(page);
  ASSERT_TRUE(support::runMainUntil([&] { return comments->pages.size() == 1u; }));
  answerComments(0, {commentRecord("c1", 1, 50)});
  EXPECT_EQ(emptyRowWords(page), "");
  EXPECT_EQ(commentIds(page), std::vector<std::string>{"c1"});
}

TEST_F(DetailLoadingTest, CommentsAreListedOnceByUuidAndAFullPageKeepsTheFooterGoing) {
  auto shown = record("p1", 42);
  shown.commentNumber = 30;
  posts->detail = shown;
  const auto page = openWith(shown);
  EXPECT_EQ(loadMoreFlag(page), 0);
  std::vector<CmtIrtComment> first;
  // Comments c0 to c19 get the ids 100 down to 81, newest first. Twenty is the page size asked
  // for, so this counts as a full page and the footer stays at 0.
  for (int i = 0; i < 20; ++i)
    first.push_back(commentRecord("c" + std::to_string(i), 100 - i, 50));
  answerComments(0, first);
  EXPECT_EQ(commentIds(page).size(), 20u);
  EXPECT_EQ(loadMoreFlag(page), 0);
  EXPECT_EQ(listCells(page).size(), 20u);

  page->loadMore();
  ASSERT_EQ(comments->pages.size(), 2u);
  EXPECT_EQ(comments->pages[1].maxid, 81u);  // the last comment's id
  // A pull while the page is out sends nothing more.
  page->loadMore();
  EXPECT_EQ(comments->pages.size(), 2u);
  // Of these three, c5 and c19 are already listed and c20 is new, which makes 20 + 1 = 21 rows
  // with c20 last. Three is fewer than the 20 asked for, so the footer ends.
  answerComments(1,
                 {commentRecord("c5", 95, 50), commentRecord("c20", 80, 50), commentRecord("c19", 81, 50)});
  const auto ids = commentIds(page);
  ASSERT_EQ(ids.size(), 21u);
  EXPECT_EQ(ids.back(), "c20");
  EXPECT_EQ(loadMoreFlag(page), 1);
}

// The comments' times move while the page is open: its rows are drawn again each minute.
TEST_F(DetailLoadingTest, TheCommentsTimesMoveWhileThePageIsOpen) {
  auto shown = record("p1", 42);
  shown.commentNumber = 1;
  posts->detail = shown;
  const auto page = openWith(shown);
  auto comment = commentRecord("c1", 100, 50);
  // Stamped with the current time, so the first wording is the one for a comment just made and has
  // room to change as the clock moves.
  comment.operationTime = zxu_ISO8601DateFormatter().stringFromDate(plat::Date::now());
  answerComments(0, {comment});
  // Walks the view tree depth first for a label with exactly this text. It is a std::function
  // because the lambda has to call itself by name.
  const std::function<bool(const plat::ViewPtr&, const std::string&)> shows = [&](const plat::ViewPtr& view,
                                                                                  const std::string& text) {
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == text)
      return true;
    for (const auto& sub : view->subviews())
      if (shows(sub, text)) return true;
    return false;
  };
  // Works the wording out afresh at each call, so it gives what the row ought to say at the
  // clock's current time.
  const auto said = [&] {
    return MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(comment.operationTime);
  };
  const std::string justNow = said();
  EXPECT_TRUE(shows(page->tableView(), justNow));
  time.advance(2 * QYVTableRedraw::kInterval);
  ui.settle();
  // Guards the last check: if the wording had not changed in the meantime, an old row would pass
  // without having been redrawn.
  ASSERT_NE(said(), justNow);
  EXPECT_TRUE(shows(page->tableView(), said())) << "two minutes on";
}

TEST_F(DetailLoadingTest, PraisersDropOnlyTheFirstRepeatAndThePostTakesTheServersCount) {
  auto shown = record("p1", 42);
  shown.praiseNumber = 1;
  posts->detail = shown;
  const auto page = openWith(shown);
  ASSERT_TRUE(ui.tap(page->headerView()->praiseButton()));
  ASSERT_EQ(interactions->of("list").size(), 1u);
  const auto asked = interactions->of("list")[0];
  EXPECT_EQ(asked.biz + " " + asked.type + " " + asked.id, "MICROBLOG OBJECT p1");
  CmtIrtInterActionList list;
  list.count = 25;
  list.interactionList = {praiser(1, 31), praiser(2, 32), praiser(3, 33)};
  asked.page(list);
  ui.settle();
  EXPECT_EQ(praiserIds(page), (std::vector<std::uint64_t>{1, 2, 3}));
  // The server's total of 25 replaces the post's own 1, although just three praisers came with it.
  EXPECT_EQ(page->uiMicroBlog()->microblog.praiseNumber, 25u);
  // Three praisers are a short page, and that ends the footer whatever the total says. The
  // loadMore() below is called directly and still sends a request.
  EXPECT_EQ(loadMoreFlag(page), 1);

  page->loadMore();
  ASSERT_EQ(interactions->of("list").size(), 2u);
  EXPECT_EQ(interactions->of("list")[1].maxid, 33u);
  // The second page repeats praisers 2 and 3 and adds 4. The first repeat, 2, is dropped and the
  // second, 3, is kept, so the list reads 1, 2, 3, 3, 4.
  list.interactionList = {praiser(2, 34), praiser(3, 35), praiser(4, 36)};
  interactions->of("list")[1].page(list);
  ui.settle();
  EXPECT_EQ(praiserIds(page), (std::vector<std::uint64_t>{1, 2, 3, 3, 4}));
}

TEST_F(DetailLoadingTest, ForwardsEndOnlyWhenTheServerSaysSoAndPageOnTheLastForwardsMid) {
  auto shown = record("p1", 42);
  shown.retweetNumber = 40;
  posts->detail = shown;
  const auto page = openWith(shown);
  ASSERT_TRUE(ui.tap(page->headerView()->forwardButton()));
  ASSERT_EQ(posts->reposts.size(), 1u);
  EXPECT_EQ(posts->reposts[0].maxid, 0u);
  EXPECT_EQ(posts->reposts[0].size, 20u);
  MicroblogDetailList list;
  list.items = {record("f1", 50, 901), record("f2", 51, 902)};
  posts->reposts[0].success(list);
  // The answer is worked through after success() returns, and the flag falls once the list has
  // taken it. Reading the list earlier could find it still empty.
  ASSERT_TRUE(support::runMainUntil([&] { return !page->isGetForwardList(); }));
  ui.settle();
  EXPECT_EQ(page->forwardList()->size(), 2u);
  EXPECT_EQ(loadMoreFlag(page), 0);  // a short page is not the end

  page->loadMore();
  ASSERT_EQ(posts->reposts.size(), 2u);
  // Paging goes by the mid of the last forward listed, 902 of f2, where the first request had 0.
  EXPECT_EQ(posts->reposts[1].maxid, 902u);
  // f2 comes again and is dropped, so two forwards and one new one make three. The footer now ends
  // because isFinished is set, not because the page is short.
  list.items = {record("f2", 51, 902), record("f3", 52, 903)};
  list.isFinished = true;
  posts->reposts[1].success(list);
  ASSERT_TRUE(support::runMainUntil([&] { return !page->isGetForwardList(); }));
  ui.settle();
  ASSERT_EQ(page->forwardList()->size(), 3u);
  EXPECT_EQ(page->forwardList()->back()->microblog.microBlogID, "f3");
  EXPECT_EQ(loadMoreFlag(page), 1);
  EXPECT_EQ(listCells(page), (std::vector<std::string>(3, "forwardCell")));
}

TEST_F(DetailLoadingTest, EachTabAsksForItsFirstPageOnceAndAFailedPageFreesThePull) {
  posts->detail = record("p1", 42);
  const auto page = openWith(record("p1", 42));
  ASSERT_TRUE(ui.tap(page->headerView()->forwardButton()));
  ASSERT_TRUE(ui.tap(page->headerView()->praiseButton()));
  ASSERT_TRUE(ui.tap(page->headerView()->commentButton()));
  // Going back to a tab already visited selects it without a new request, so each of the three
  // services still counts one.
  ASSERT_TRUE(ui.tap(page->headerView()->forwardButton()));
  EXPECT_EQ(comments->pages.size(), 1u);
  EXPECT_EQ(posts->reposts.size(), 1u);
  EXPECT_EQ(interactions->of("list").size(), 1u);
  EXPECT_EQ(page->microBlogActionType(), Page::kForwardTab);

  page->loadMore();  // the first page is still out
  EXPECT_EQ(posts->reposts.size(), 1u);
  posts->reposts[0].failure(plat::Error("NSURLErrorDomain", -1001, plat::Value()));
  // Read straight after the failure, without settling: the flag is already down, and the next pull
  // can therefore go out.
  EXPECT_FALSE(page->isGetForwardList());
  EXPECT_TRUE(page->forwardList()->empty());
  page->loadMore();
  EXPECT_EQ(posts->reposts.size(), 2u);
}

// ---- notifications

TEST_F(DetailLoadingTest, ASentForwardOfThisPostOrOfOneOfItsForwardsJoinsOnTop) {
  auto shown = record("p1", 42);
  shown.retweetNumber = 1;
  posts->detail = shown;
  const auto page = openWith(shown);
  ASSERT_TRUE(ui.tap(page->headerView()->forwardButton()));
  // Answering the first page with nothing leaves an empty list, so the size below counts just the
  // forwards that joined by notification.
  posts->reposts[0].success(MicroblogDetailList());
  ASSERT_TRUE(support::runMainUntil([&] { return !page->isGetForwardList(); }));

  // The two ids are varied separately: rootBlogId is what the notification says and rootOfForward
  // is the root inside the forward itself. The f9/p1 case joins and f9/x1 does not, so the
  // forward's own root decides. A non-zero type keeps a forward out even when both ids match.
  struct Case {
    const char* what;
    std::int64_t type;
    std::string rootBlogId, rootOfForward;
    bool joins;
  };
  const Case cases[] = {
      {"still sending", 1, "p1", "p1", false},
      {"of this post", 0, "p1", "p1", true},
      {"of one of its forwards", 0, "f9", "p1", true},
      {"of another post", 0, "x1", "x1", false},
      {"of a forward of another post", 0, "f9", "x1", false},
  };
  std::size_t expected = 0;
  int n = 0;
  for (const auto& c : cases) {
    // Each case has its own id, n1 to n5, so a forward is not taken for a repeat of an earlier
    // one.
    auto forward = record("n" + std::to_string(++n), 60);
    auto root = record(c.rootOfForward, 42);
    forward.rootMicroBlog = MicroblogBox<MicroblogInfo>(root);
    forward.rootMicroBlogStatus = 1;
    auto sent = model(forward);
    sent->type = c.type;
    plat::NotificationCenter::defaultCenter()->post(
        mb_notification::kAddNewForward,
        plat::Value::dictionary({{mb_notification::kForwardInfoKey, plat::Value(sent)},
                                 {mb_notification::kRootBlogIdKey, c.rootBlogId}}));
    if (c.joins) ++expected;
    // For a case that does not join, this holds at once. The settle and second size check after it
    // are what would catch a forward that joined wrongly.
    ASSERT_TRUE(support::runMainUntil([&] { return page->forwardList()->size() == expected; })) << c.what;
    ui.settle();
    EXPECT_EQ(page->forwardList()->size(), expected) << c.what;
    // The post started with 1 forward and gains one per joining case, so it ends at 3 after the
    // two that join.
    EXPECT_EQ(page->uiMicroBlog()->microblog.retweetNumber, 1 + expected) << c.what;
    if (c.joins) {
      EXPECT_EQ(page->forwardList()->front()->microblog.microBlogID, forward.microBlogID) << c.what;
    }
  }
}

TEST_F(DetailLoadingTest, ANewCommentOfThisPostGoesOnTopWithTheAnnouncedCount) {
  auto shown = record("p1", 42);
  shown.commentNumber = 1;
  posts->detail = shown;
  const auto page = openWith(shown);
  answerComments(0, {commentRecord("c1", 1, 50)});
  // Announces a comment as the sending side would. The count goes with it separately from the
  // comment, so the test can give one that differs from a plain increment.
  const auto post = [&](const std::string& id, const std::string& uuid, std::uint32_t count) {
    auto change = MicroblogNotificationObject::initWithMID(
        id, std::make_shared<CmtIrtComment>(commentRecord(uuid, 2, kMe)));
    change->commentNumber = count;
    plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewComment, plat::Value(change));
    ui.settle();
  };
  post("other", "x", 9);
  EXPECT_EQ(commentIds(page), std::vector<std::string>{"c1"});
  EXPECT_EQ(page->uiMicroBlog()->microblog.commentNumber, 1u);
  post("p1", "c2", 7);
  EXPECT_EQ(commentIds(page), (std::vector<std::string>{"c2", "c1"}));
  // The announced 7 is taken as it is; adding one to the old count would have given 2. The bar's
  // button shows the same figure.
  EXPECT_EQ(page->uiMicroBlog()->microblog.commentNumber, 7u);
  EXPECT_EQ(page->bottomView()->commentButton()->currentTitle(), "7");
}

TEST_F(DetailLoadingTest, AVoteSuccessUpdatesThePostAndTheRootEachOnItsOwnVoteId) {
  auto shown = record("p1", 42);
  shown.voteId = "v1";
  auto root = record("r1", 43);
  root.voteId = "v2";
  shown.rootMicroBlog = MicroblogBox<MicroblogInfo>(root);
  shown.rootMicroBlogStatus = 1;
  posts->detail = shown;
  votes->answer = std::vector<MicroblogVoteInfoAndResult>{voteRecord("v1", 10), voteRecord("v2", 20)};
  const auto page = openWith(shown);
  const auto& post = page->uiMicroBlog();
  ASSERT_TRUE(post->voteInfoAndResult && post->uiRootMicroblog->voteInfoAndResult);
  // The result carries num = 3, which must not be mistaken for the number of new voters: one
  // announcement adds one to join_num, as 20 to 21 and 10 to 11 show below.
  const auto announce = [&](const std::string& voteId) {
    MicroblogVoteResult result;
    result.item_Id = 1;
    result.num = 3;
    plat::NotificationCenter::defaultCenter()->post(
        mb_notification::kPostVoteSuccess,
        plat::Value(MicroblogNotificationObject::initWithVoteID(voteId, {result})));
    ui.settle();
  };
  announce("");
  // Announced before v1, so that the post's untouched 10 and empty results can be checked while
  // the quoted post's vote has already moved.
  announce("v2");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 10);
  EXPECT_TRUE(post->voteInfoAndResult->voteResults.empty());
  EXPECT_EQ(post->uiRootMicroblog->voteInfoAndResult->voteInfo->join_num, 21);
  EXPECT_EQ(post->uiRootMicroblog->voteInfoAndResult->voteResults.size(), 1u);
  announce("v1");
  EXPECT_EQ(post->voteInfoAndResult->voteInfo->join_num, 11);
}

}  // namespace
