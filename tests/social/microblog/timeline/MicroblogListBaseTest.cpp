// The timeline list base: page answers into rows, the merged counters, favourites and votes,
// and the rows kept in step with the change notifications.
#include <gtest/gtest.h>

#include "MicroblogTimelineFixture.h"
#include "datalayer/db/VXRDbManager.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/service/MicroblogKeptVotes.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using plat::Value;

// A timeline whose loads the test answers.
class TestList : public MicroblogListBaseViewController {
 public:
  // Runs the base step, then notes the load by name and opens it with startLoad, keeping the
  // token. The test plays the service by passing that token to loadMicroblogCounter, which is how
  // the list knows which load a page answers.
  void loadDefaultData() override {
    MicroblogListBaseViewController::loadDefaultData();
    loads.push_back("first");
    firstToken = startLoad(false);
  }
  // Passing false to startLoad begins a new load of the whole list, so pages that carry an earlier
  // token are dropped from then on. The pull-down, the retry button and the refresh after a cached
  // page all arrive here and are logged as "refresh".
  void loadData() override {
    MicroblogListBaseViewController::loadData();
    loads.push_back("refresh");
    refreshToken = startLoad(false);
  }
  // Passing true continues the current load: the token handed back equals the one of the last
  // refresh, so a later refresh makes this answer stale too.
  void loadMoreData() override {
    MicroblogListBaseViewController::loadMoreData();
    loads.push_back("more");
    moreToken = startLoad(true);
  }
  // Draft rows come from a plain field, so a test can change what the next refresh puts on top.
  Posts getDraftMicroblogs() override { return drafts; }
  // Builds the failure handler for a first page and calls it at once with the error, so no request
  // has to fail for the error footer to appear.
  void failFirstPage(const plat::Error& error) { pageFailure(false, false, true)(error); }

  std::vector<std::string> loads;
  std::uint64_t firstToken = 0, refreshToken = 0, moreToken = 0;
  Posts drafts;
};

// Puts one TestList on show in a navigation controller for each test. The base fixture's
// constructor has already installed the fake services by the time the list member is created, so
// the list's first load meets the fakes.
class MicroblogListBaseTest : public MicroblogTimelineTest {
 protected:
  MicroblogListBaseTest() {
    // The pair 3 and 4 is set before the view is shown, because showing it starts the first load.
    // Posts and notifications in the tests must carry the same pair to be taken up by this list.
    list->initWithOrgId(3, 4);
    navigation = ui.showInNavigation(list);
    ui.settle();
  }

  // The cached first page, then the refresh it starts, answered with `server`.
  void showPages(const MicroblogDetailList& cached, const MicroblogDetailList& server) {
    list->loadMicroblogCounter(cached, false, true, list->firstToken);
    ASSERT_TRUE(waitLoads(2));
    list->loadMicroblogCounter(server, false, false, list->refreshToken);
  }
  // A notification object that carries nothing but the post's id; callers add a count where the
  // change needs one.
  static std::shared_ptr<MicroblogNotificationObject> change(const std::string& id) {
    return MicroblogNotificationObject::initWithMID(id);
  }
  static void post(const char* name, const Value& object) {
    plat::NotificationCenter::defaultCenter()->post(name, object);
  }
  // The pull-down refresh asks for its page once its opening animation is done.
  bool waitLoads(std::size_t count) {
    // Animations are run inside the condition, on each pass, since the refresh may begin its
    // opening animation only after some queued work has run. The count is of loads logged since
    // the list was built or since the test last cleared them.
    return support::runMainUntil([&] {
      ui.runAnimations();
      return list->loads.size() >= count;
    });
  }
  // Uses at(), so an index past the end throws instead of reading a wrong row. The index counts
  // drafts and new posts on top, so the same post moves to a higher index as rows are added above
  // it.
  std::shared_ptr<UIMicroblogInfo> row(std::size_t i) const { return list->microBlogs()->at(i); }
  // A post that has been sent: it has an id, public fields for scope "0" and the list's own pair 3
  // and 4. Giving it the postTime of a queued draft makes it take over that draft's row.
  std::shared_ptr<UIMicroblogInfo> sent(const std::string& id, const std::string& postTime = "") const {
    auto p = UIMicroblogInfo::create();
    p->microblog.microBlogID = id;
    p->microblog.scopeType = "0";
    p->postTime = postTime;
    p->orgId = 3;
    p->vOrgId = 4;
    return p;
  }

  std::shared_ptr<TestList> list = std::make_shared<TestList>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(MicroblogListBaseTest,
       ACachedFirstPageShowsWithoutDraftsThenARefreshPutsDraftsFirstAndMoreIsAppended) {
  EXPECT_EQ(list->loads, (std::vector<std::string>{"first"}));
  EXPECT_EQ(plat::ProgressHUD::allHUDsForView(list->view()).size(), 1u) << "the busy HUD";
  EXPECT_EQ(list->tableView()->frame(), (plat::Rect{0, 64, plat::Screen::main().bounds().size.width,
                                                    list->view()->bounds().size.height - 64 - 49}));
  // No answer has come yet, so the table has no section at all; this differs from an empty answer,
  // which gives one row.
  EXPECT_EQ(list->numberOfSections(*list->tableView()), 0);
  // The draft is in place before the cached page is answered, so its absence from the first rows
  // shows that cached pages leave drafts out.
  list->drafts = {draft("1.5")};

  list->loadMicroblogCounter(page({record("a", 30), record("b", 20)}, false, 7), false, true,
                             list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"a", "b"}));
  EXPECT_EQ(list->optionRight(), 7);
  // The HUD goes away with an animation, so it is run to its end before the view is checked for
  // HUDs.
  ui.runAnimations();
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(list->view()).empty());
  ASSERT_TRUE(waitLoads(2));
  EXPECT_EQ(list->loads.back(), "refresh") << "a cached page is followed by one refresh";

  // A refresh replaces the rows instead of merging: "b" of the cached page is gone, and the draft,
  // shown as "@1.5" because it has no id, stands above "c" and "a".
  list->loadMicroblogCounter(page({record("c", 40), record("a", 30)}), false, false, list->refreshToken);
  ASSERT_TRUE(rowsBecome(*list, {"@1.5", "c", "a"}));
  EXPECT_EQ(list->drafMicroblogArray().size(), 1u);
  // The id used to ask for older posts is that of the last server row. With 40 and 30 in the page
  // it is 30; the draft does not take part.
  EXPECT_EQ(list->lastServerMicroBlogMID(), 30u);

  list->loadMoreData();
  // The page is appended below the rows already there, and its finished flag of true is what turns
  // the load-more control's flag to 1.
  list->loadMicroblogCounter(page({record("d", 10)}, true), true, false, list->moreToken);
  ASSERT_TRUE(rowsBecome(*list, {"@1.5", "c", "a", "d"}));
  const auto control = PullToRefresh::loadMoreControl(*list->tableView());
  ASSERT_TRUE(control);
  EXPECT_EQ(std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag(), 1)
      << "a finished answer switches load-more off";
  EXPECT_EQ(list->loads, (std::vector<std::string>{"first", "refresh", "more"}));

  // An empty refresh leaves the drafts; with none at all one empty-state row fills the table.
  list->drafts.clear();
  list->loadData();
  list->loadMicroblogCounter(page({}), false, false, list->refreshToken);
  ASSERT_TRUE(rowsBecome(*list, {}));
  // The model holds no posts, yet the table must report one row for the empty state, so the row
  // count and the size of microBlogs() differ here. Code that indexes the posts by table row has
  // to allow for that.
  EXPECT_EQ(list->numberOfRows(*list->tableView(), 0), 1);
  EXPECT_EQ(list->heightForRow(*list->tableView(), {0, 0}), list->tableView()->frame().size.height);
}

// Twelve pages one after the other: the rows the cells read take a page's own posts alone, and
// the rows on show and their heights stay those of their posts.
TEST_F(MicroblogListBaseTest, APageAddsItsOwnPostsToWhatTheCellsRead) {
  // Page p holds ten posts whose numbers go on from the page before while their MIDs fall: p = 2,
  // i = 3 gives "m23" with MID 1000 - 20 - 3 = 977. No id repeats over the twelve pages.
  const auto pageOf = [](int p) {
    std::vector<MicroblogInfo> records;
    for (int i = 0; i < 10; ++i)
      records.push_back(
          record("m" + std::to_string(p * 10 + i), static_cast<std::uint64_t>(1000 - p * 10 - i)));
    return records;
  };
  // The cached page and the refresh carry the same ten records, so the list stays at ten rows and
  // the later pages can be counted from there.
  list->loadMicroblogCounter(page(pageOf(0)), false, true, list->firstToken);
  ASSERT_TRUE(waitLoads(2));
  list->loadMicroblogCounter(page(pageOf(0)), false, false, list->refreshToken);
  ASSERT_TRUE(support::runMainUntil([&] { return list->microBlogs() && list->microBlogs()->size() == 10; }));
  ui.settle();
  for (int p = 1; p < 12; ++p) {
    SCOPED_TRACE(p);
    // Taken before the page is asked for, so the difference after it counts the posts wrapped for
    // this page alone. Wrapping the whole list again would show up as 110 new posts by the page
    // with p = 10.
    const auto wrapped = list->rowsWrapped();
    list->loadMoreData();
    list->loadMicroblogCounter(page(pageOf(p)), true, false, list->moreToken);
    // Page p brings the total to 10 * (p + 1), so 20 rows after the first load-more and 120 after
    // the last.
    ASSERT_TRUE(support::runMainUntil(
        [&] { return list->microBlogs()->size() == static_cast<std::size_t>(10 * (p + 1)); }));
    ui.settle();
    // The first page's rows may be read for the first time with the second's.
    EXPECT_LE(list->rowsWrapped() - wrapped, p == 1 ? 20u : 10u) << "the page's own posts alone";
  }
  // The visible rows are compared with a height worked out again by the list, so a height the
  // table kept for a row must still belong to the post that row now shows.
  const auto visible = list->tableView()->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.empty());
  for (const auto& path : visible)
    EXPECT_EQ(list->tableView()->rectForRow(path).size.height, *list->heightForRow(*list->tableView(), path));
}

TEST_F(MicroblogListBaseTest, AnswersOfSupersededLoadsAreDropped) {
  list->loadMicroblogCounter(page({record("a", 30)}), false, true, list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"a"}));
  // The refresh must have started before the second cached answer is given, because it is the
  // start of a newer load that makes firstToken stale.
  ASSERT_TRUE(waitLoads(2));
  // The cached read answers a second time, from the server: the refresh owns the list now.
  const std::uint64_t oldFirst = list->firstToken;
  // Accepting this page would both show "stale" and, as a cached page, start one more refresh; the
  // rows and the load count are checked for each.
  list->loadMicroblogCounter(page({record("stale", 1)}), false, true, oldFirst);
  const std::uint64_t moreBeforeRefresh = list->refreshToken;
  list->loadMicroblogCounter(page({record("b", 20)}), false, false, list->refreshToken);
  ASSERT_TRUE(rowsBecome(*list, {"b"}));
  EXPECT_EQ(list->loads.size(), 2u) << "no further refresh";

  // A load-more asked before a refresh answers after it.
  list->loadMoreData();
  const std::uint64_t more = list->moreToken;
  // A load-more shares the token of the refresh it continues. That is why the loadData below,
  // which opens a new load, is enough to shut out its answer.
  EXPECT_EQ(more, moreBeforeRefresh);
  list->loadData();
  list->loadMicroblogCounter(page({record("c", 40)}), false, false, list->refreshToken);
  ASSERT_TRUE(rowsBecome(*list, {"c"}));
  list->loadMicroblogCounter(page({record("old", 5)}), true, false, more);
  // A dropped answer leaves nothing to wait for, so the queue is run dry first. Otherwise the rows
  // could be compared before a wrongly accepted page had reached them.
  plat::RunLoop::runUntilIdle();
  ui.settle();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"c"}));
}

TEST_F(MicroblogListBaseTest, CountersFavouritesAndVotesMergeIntoTheRows) {
  signInWithToken(9);
  ASSERT_TRUE(UCManager::isAuthenticated());
  {
    // The favourites are asked off the main thread, so the shared record is changed under its
    // lock.
    std::lock_guard lock(componentRecord().mutex);
    // Only "b" is answered, with favourite 55 and a count of 8. The source id is the post's id
    // behind a fixed prefix, so "b" is matched through "rar.od.irodov.weibob" and "a" must stay as
    // it was.
    componentRecord().batchAnswer = Value::dictionary(
        {{"items", Value::array({Value::dictionary(
                       {{"source_id", "rar.od.irodov.weibob"}, {"fav_id", 55}, {"count", 8}})})}});
  }
  // The vote hangs on the post itself here, and on the root post in the forward below, so both
  // places a vote id can come from are covered.
  auto voted = record("b", 20);
  voted.voteId = "v1";
  auto forward = record("f", 15);
  forward.rootMicroBlog = record("root");
  forward.rootMicroBlog->voteId = "v1";
  MicroblogVoteInfoAndResult vote;
  vote.voteInfo = MicroblogVoteInfo{};
  vote.voteInfo->vote_id = "v1";
  vote.voteResults.push_back(MicroblogVoteResult{});
  votes->answer = std::vector<MicroblogVoteInfoAndResult>{vote};

  list->loadMicroblogCounter(page({record("a", 30), voted}), false, true, list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"a", "b"}));
  ASSERT_TRUE(support::runMainUntil([&] { return !componentRecord().heard("batch").empty(); }));
  // Both posts of the page go into one batch, in row order, rather than one request for each post.
  EXPECT_EQ(componentRecord().heard("batch")[0].second["source_ids"],
            Value::array({"rar.od.irodov.weiboa", "rar.od.irodov.weibob"}));
  // The answer arrives after the rows are already shown, so the test waits for the id and then
  // reads the other fields of the same answer.
  ASSERT_TRUE(support::runMainUntil([&] { return row(1)->microblogFavorite->favoriteID == 55; }));
  EXPECT_TRUE(row(1)->microblogFavorite->isFavorited);
  EXPECT_EQ(row(1)->microblogFavorite->favoriteNum, 8u);
  EXPECT_FALSE(row(0)->microblogFavorite->isFavorited);
  ASSERT_TRUE(support::runMainUntil([&] { return row(1)->voteInfoAndResult.has_value(); }));

  // A later page: the counter answer reaches the earlier page's row of the same id too.
  list->loadMicroblogCounter(page({record("a", 30), forward}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"a", "b", "a", "f"}));
  // One counter request goes out for each page. The second asks for "a" and "f" only, not for "b",
  // which belongs to the first page.
  ASSERT_EQ(counters->calls.size(), 2u);
  EXPECT_EQ(counters->calls[1].ids, (std::vector<std::string>{"a", "f"}));
  CmtIrtObjectCounter counter;
  counter.objectUuid = "a";
  counter.praiseNum = 12;
  counter.commentNum = 3;
  counter.isPraised = true;
  CmtIrtObjectCounterList answer;
  answer.objectCounterList = {counter};
  // The answer is merged before success returns, so the rows are read straight after it. Rows are
  // found by id over the whole list: rows 0 and 2 are both "a" and get 12, while "b" is not in the
  // answer and stays at 0.
  counters->calls[1].success(answer);
  EXPECT_EQ(row(0)->microblog.praiseNumber, 12u);
  EXPECT_EQ(row(2)->microblog.praiseNumber, 12u);
  EXPECT_TRUE(row(0)->microblog.isPraised);
  EXPECT_EQ(row(0)->microblog.commentNumber, 3u);
  EXPECT_EQ(row(1)->microblog.praiseNumber, 0u);
  {
    std::lock_guard lock(votes->mutex);
    EXPECT_EQ(votes->asked.back(), (std::vector<std::string>{"v1"})) << "the forward's root vote";
  }

  // The later page asked for its favourites too, off the main thread.
  ASSERT_TRUE(support::runMainUntil([] {
    // Batches of several pages may lie in the record, so it is searched for this page's pair
    // instead of looking at a fixed position.
    for (const auto& [name, parameter] : componentRecord().heard("batch"))
      if (parameter["source_ids"] == Value::array({"rar.od.irodov.weiboa", "rar.od.irodov.weibof"}))
        return true;
    return false;
  })) << "the later page asked no favourites";

  // An empty favourite answer changes nothing; signed out nothing is asked.
  {
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().batchAnswer = Value();
    // Clearing the earlier batches means the wait below can be met only by the request for "g".
    componentRecord().events.clear();
  }
  list->loadMicroblogCounter(page({record("g", 5)}), true, false);
  const auto askedForG = [] {
    for (const auto& [name, parameter] : componentRecord().heard("batch"))
      if (parameter["source_ids"] == Value::array({"rar.od.irodov.weibog"})) return true;
    return false;
  };
  ASSERT_TRUE(support::runMainUntil(askedForG));
  // The request being heard does not mean its answer has been handled, so the main queue is run
  // dry before the favourite of "b" is checked to be 55 still.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(row(1)->microblogFavorite->favoriteID, 55u);
  UCManager::setCurrentUser(nullptr);
  {
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().events.clear();
  }
  list->loadMicroblogCounter(page({record("h", 4)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"a", "b", "a", "f", "g", "h"}));
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(componentRecord().heard("batch").empty());
}

TEST_F(MicroblogListBaseTest, AVoteReachesItsRowsAndEachSharedModelCountsItOnce) {
  auto forward1 = record("f1", 15);
  forward1.rootMicroBlogStatus = 2;  // a placeholder root: no name lookup
  auto voted = record("b", 20);
  voted.voteId = "v1";
  list->loadMicroblogCounter(page({voted, forward1}), false, true, list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"b", "f1"}));
  ui.settle();
  // Asking for the height is what stores it, so this call must come before the dictionary is read.
  // The key is the post's id.
  list->heightForRow(*list->tableView(), {0, 0});
  ASSERT_TRUE(list->heightDictionary().contains("b"));
  EXPECT_EQ(list->heightDictionary().at("b").find('.') != std::string::npos, true) << "stored as \"%f\" text";

  // The vote notification: each model once, also when two forwards share one root model.
  row(0)->voteInfoAndResult = MicroblogVoteInfoAndResult{};
  row(0)->voteInfoAndResult->voteInfo = MicroblogVoteInfo{};
  row(0)->voteInfoAndResult->voteInfo->join_num = 4;
  auto root = UIMicroblogInfo::create();
  root->microblog.voteId = "v1";
  root->voteInfoAndResult = MicroblogVoteInfoAndResult{};
  root->voteInfoAndResult->voteInfo = MicroblogVoteInfo{};
  // Both forwards are given the same root object, not two copies with one id. A loop that counted
  // the vote row by row would raise this root twice.
  row(1)->uiRootMicroblog = root;
  // Appending a page keeps the models of the earlier rows, so the vote data and the root set on
  // them above are still there when the vote is posted.
  list->loadMicroblogCounter(page({record("f2", 10)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"b", "f1", "f2"}));
  row(2)->uiRootMicroblog = root;
  MicroblogVoteResult result;
  result.num = 2;
  // The vote raises join_num by one and stores the results it carries. The root starts from 0
  // voters and no results, so it ends with 1 and 1; the result's own num of 2 is not added to the
  // voters.
  post(mb_notification::kPostVoteSuccess, Value(MicroblogNotificationObject::initWithVoteID("v1", {result})));
  EXPECT_EQ(row(0)->voteInfoAndResult->voteInfo->join_num, 5);
  EXPECT_EQ(root->voteInfoAndResult->voteInfo->join_num, 1) << "one vote, though two rows show its root";
  EXPECT_EQ(root->voteInfoAndResult->voteResults.size(), 1u);
}

TEST_F(MicroblogListBaseTest, NewPostsAndDrafts) {
  // Before any answer a new post is the only row.
  auto queued = draft("1.0");
  // The draft helper leaves the pair unset, and a post is taken up only if its pair is the list's,
  // so it is filled in by hand.
  queued->orgId = 3;
  queued->vOrgId = 4;
  post(mb_notification::kAddNewMicroBlog, Value(queued));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@1.0"}));
  EXPECT_EQ(list->drafMicroblogArray().size(), 1u);

  // Another scope changes nothing.
  for (const auto& [scopeType, orgId, vOrgId] :
       {std::tuple{"2", 3, 4}, std::tuple{"0", 9, 4}, std::tuple{"0", 3, 9}}) {
    auto other = draft("9.0", 1, scopeType);
    other->orgId = static_cast<std::uint64_t>(orgId);
    other->vOrgId = static_cast<std::uint64_t>(vOrgId);
    post(mb_notification::kAddNewMicroBlog, Value(other));
  }
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@1.0"}));

  // The new post already on show keeps its place at the top when the page is appended.
  list->loadMicroblogCounter(page({record("a", 30)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"@1.0", "a"}));

  // A second queued post goes on top; the sent first one replaces its row and leaves the drafts.
  auto second = draft("2.0");
  second->orgId = 3;
  second->vOrgId = 4;
  post(mb_notification::kAddNewMicroBlog, Value(second));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@2.0", "@1.0", "a"}));
  EXPECT_EQ(list->tableView()->lastRowAnimation(), plat::TableView::RowAnimation::Fade);
  // The sent post finds the queued one by the shared postTime "1.0", as the draft has no id to
  // match. It keeps that position, the middle row, and the drafts shrink from two to one.
  post(mb_notification::kAddNewMicroBlog, Value(sent("s1", "1.0")));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@2.0", "s1", "a"}));
  ASSERT_EQ(list->drafMicroblogArray().size(), 1u);
  EXPECT_EQ(list->drafMicroblogArray()[0]->postTime, "2.0");

  // A failed post replaces its row and stays a draft.
  auto failed = draft("2.0", 2);
  failed->orgId = 3;
  failed->vOrgId = 4;
  post(mb_notification::kAddNewMicroBlog, Value(failed));
  // Compares pointers: the row now holds the posted object itself, not the old draft with changed
  // fields.
  EXPECT_EQ(row(0), failed);
  EXPECT_EQ(list->drafMicroblogArray().size(), 1u);

  // Delete: the draft and the row of the id go; an unknown id still reloads.
  post(mb_notification::kDeleteMicroBlog, Value(change("s1")));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@2.0", "a"}));
  post(mb_notification::kDeleteMicroBlog, Value(change("nobody")));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"@2.0", "a"}));

  // Selecting an unsent row opens nothing.
  list->didSelectRow(*list->tableView(), {0, 0});
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(MicroblogListBaseTest, ForwardsPraisesCommentsAndFavouritesChangeTheirRows) {
  list->loadMicroblogCounter(page({record("a", 30), record("root", 20)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"a", "root"}));

  // A plain forward of "a" counts once; a forward of a forward counts on both.
  auto forward = sent("fw1");
  // The message names the forwarded post separately from the new one. "a" is raised from 0 to 1,
  // and the forward itself becomes the top row.
  post(mb_notification::kAddNewForward, Value::dictionary({{mb_notification::kForwardInfoKey, Value(forward)},
                                                           {mb_notification::kRootBlogIdKey, "a"}}));
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"fw1", "a", "root"}));
  EXPECT_EQ(row(1)->microblog.retweetNumber, 1u);
  EXPECT_EQ(row(2)->microblog.retweetNumber, 0u);
  // This forward's root is "root" while the post it was made from is "a". The rows become fw2,
  // fw1, a, root, with "a" going from 1 to 2 and "root" from 0 to 1.
  auto again = sent("fw2");
  again->uiRootMicroblog = UIMicroblogInfo::create();
  again->uiRootMicroblog->microblog.microBlogID = "root";
  post(mb_notification::kAddNewForward, Value::dictionary({{mb_notification::kForwardInfoKey, Value(again)},
                                                           {mb_notification::kRootBlogIdKey, "a"}}));
  EXPECT_EQ(row(2)->microblog.retweetNumber, 2u);
  EXPECT_EQ(row(3)->microblog.retweetNumber, 1u);
  // An unsent forward adds nothing.
  auto unsent = draft("5.0");
  unsent->orgId = 3;
  unsent->vOrgId = 4;
  post(mb_notification::kAddNewForward, Value::dictionary({{mb_notification::kForwardInfoKey, Value(unsent)},
                                                           {mb_notification::kRootBlogIdKey, "a"}}));
  // The unsent forward has taken the top row, so "a" has moved from row 2 to row 3. Its count is
  // still 2, as a forward is not counted until it is sent.
  EXPECT_EQ(row(3)->microblog.retweetNumber, 2u);

  // Praise: once; a second one changes nothing; a withdrawal never goes below 0.
  const auto a = row(3);
  post(mb_notification::kAddPraise, Value(change("a")));
  post(mb_notification::kAddPraise, Value(change("a")));
  EXPECT_TRUE(a->microblog.isPraised);
  EXPECT_EQ(a->microblog.praiseNumber, 1u);
  // Sets up the lower bound: the post is praised but its count is already 0, so taking one away
  // would pass below zero.
  a->microblog.praiseNumber = 0;
  post(mb_notification::kDeletePraise, Value(change("a")));
  post(mb_notification::kDeletePraise, Value(change("a")));
  EXPECT_FALSE(a->microblog.isPraised);
  EXPECT_EQ(a->microblog.praiseNumber, 0u);

  // Comments take the carried count; favourites their record.
  auto comment = change("a");
  // The number is the new total, not a step: the count goes from 0 to 6 with one notification.
  comment->commentNumber = 6;
  post(mb_notification::kAddNewComment, Value(comment));
  EXPECT_EQ(a->microblog.commentNumber, 6u);
  auto saved = std::make_shared<MicroblogFavorite>();
  saved->favoriteID = 77;
  saved->sourceID = "rar.od.irodov.weiboa";
  post(mb_notification::kAddFavorite, Value(MicroblogNotificationObject::initWithMID("a", saved)));
  EXPECT_TRUE(a->microblogFavorite->isFavorited);
  EXPECT_EQ(a->microblogFavorite->favoriteID, 77u);
  EXPECT_EQ(a->microblogFavorite->favoriteNum, 1u);
  // Withdrawing the favourite resets the id to 0 and lowers the count from 1 to 0, so a later save
  // starts from a clean record.
  post(mb_notification::kDeleteFavorite, Value(MicroblogNotificationObject::initWithMID("a", saved)));
  EXPECT_FALSE(a->microblogFavorite->isFavorited);
  EXPECT_EQ(a->microblogFavorite->favoriteID, 0u);
  EXPECT_EQ(a->microblogFavorite->favoriteNum, 0u);
}

TEST_F(MicroblogListBaseTest, TheFontRebuildSwapsModelsAndSignInWhileCoveredRefreshesOnReturn) {
  list->loadMicroblogCounter(page({record("a", 30)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"a"}));
  // Holding the old model keeps its object alive, so a rebuilt one cannot get the same address and
  // the pointer comparison below is reliable.
  const auto before = row(0);
  list->heightForRow(*list->tableView(), {0, 0});
  post("IM_FONT_SIZE_NOTIFICATION", Value());
  // The rebuild swaps the model some time after the notification, so the test waits for a
  // different object and then checks that it is still post "a".
  ASSERT_TRUE(support::runMainUntil([&] { return row(0) != before; }));
  EXPECT_EQ(row(0)->microblog.microBlogID, "a");

  // Covered: the sign-in waits for the next appearance.
  list->loads.clear();
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.runAnimations();
  post(mb_notification::kLoginSuccess, Value());
  // While covered the list only marks that it has to reload. The refresh starts when it comes
  // back, and the mark is cleared then, so one sign-in gives one refresh.
  EXPECT_TRUE(list->isNeedReloadData());
  EXPECT_TRUE(list->loads.empty());
  navigation->popViewController(false);
  ui.runAnimations();
  ASSERT_TRUE(waitLoads(1));
  EXPECT_EQ(list->loads, (std::vector<std::string>{"refresh"}));
  EXPECT_FALSE(list->isNeedReloadData());
}

TEST_F(MicroblogListBaseTest, AFirstPageThatCouldNotLoadSaysSoAndOffersToLoadAgain) {
  list->failFirstPage(plat::Error("NSURLErrorDomain", -1009, Value()));
  const auto footer = list->tableView()->tableFooterView();
  ASSERT_TRUE(footer);
  std::shared_ptr<plat::Button> retry;
  // The button is found by its type among the footer's direct subviews, so it has to stay a direct
  // child of the footer.
  for (const auto& sub : footer->subviews())
    if (const auto button = std::dynamic_pointer_cast<plat::Button>(sub)) retry = button;
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->titleForState(plat::kStateNormal),
            MicroBlogComponentHelper::localizedString(MicroblogListBaseViewController::kRetryKey));
  // Cleared so that the tap's load is counted from zero; waitLoads(1) would otherwise be met by
  // the first load.
  list->loads.clear();
  ASSERT_TRUE(ui.tap(retry)) << ui.lastFailure();
  ASSERT_TRUE(waitLoads(1));
  EXPECT_EQ(list->loads, (std::vector<std::string>{"refresh"}));
  // The token is the one the tap's refresh stored. A page that arrives takes the error footer away
  // again.
  list->loadMicroblogCounter(page({record("a", 30)}), false, false, list->refreshToken);
  ASSERT_TRUE(rowsBecome(*list, {"a"}));
  EXPECT_FALSE(list->tableView()->tableFooterView()) << "the page came";
}

// Whether a label under `view` that is on show reads `text`.
bool showsLabel(const plat::ViewPtr& view, const std::string& text) {
  // A hidden view ends the search for its whole subtree, since nothing below it can be seen; a
  // null view counts as not showing the text.
  if (!view || view->isHidden()) return false;
  if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == text)
    return true;
  for (const auto& sub : view->subviews())
    if (showsLabel(sub, text)) return true;
  return false;
}

// What a row shows is worked out as it is drawn (its time, its counts); the probe here is the
// author's name, which the bare row draws from the model each time.
TEST_F(MicroblogListBaseTest, RowsAreDrawnAgainEachMinuteOnShowAndOnComingBack) {
  list->loadMicroblogCounter(page({record("a", 30)}), true, false);
  ASSERT_TRUE(rowsBecome(*list, {"a"}));
  ui.settle();
  const auto table = list->tableView();
  // The model is changed without any notification, so the new name can reach the screen only when
  // the row is drawn again.
  row(0)->userName = "Alice";
  // Stops one second short of the interval to show that no redraw comes early; the second added
  // below completes it.
  time.advance(QYVTableRedraw::kInterval - std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(showsLabel(table, "Alice"));
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_TRUE(showsLabel(table, "Alice")) << "a minute on";

  // A page over the list changes the post's model (as a detail page reads its counts); coming
  // back, the row shows it. The list is not drawn while covered.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.runAnimations();
  row(0)->userName = "Bob";
  // A full interval passes while the list is covered. The label still reads "Alice" although the
  // model says "Bob", so the timed redraw does not run for a covered list.
  time.advance(QYVTableRedraw::kInterval);
  ui.settle();
  EXPECT_TRUE(showsLabel(table, "Alice"));
  navigation->popViewController(false);
  ui.runAnimations();
  ui.settle();
  EXPECT_TRUE(showsLabel(table, "Bob"));
}

TEST_F(MicroblogListBaseTest, TheOptionRightFollowsItsOwnPairAndIsNotPostedWhenComposingIsHidden) {
  std::vector<Value> heard;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kChangeEditButtonStyle,
      [&](const plat::Notification& n) { heard.push_back(n.object); });
  // Answered as a server page, so no refresh follows and the option right is announced once, with
  // the value 3 of this page.
  list->loadMicroblogCounter(page({record("a", 30)}, false, 3), false, false, list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"a"}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], Value::dictionary({{"vorgId", 4}, {"orgId", 3}, {"option_right", 3}}));
  EXPECT_EQ(list->optionRight(), 3);
  EXPECT_EQ(OPTIONRIGH(), 3);

  // Here the pair comes as text, while the list itself posts numbers; both ids must match the
  // list's pair before the value is taken. With "9" for orgId the right stays 3, with "3" it
  // becomes 5.
  post(mb_notification::kChangeEditButtonStyle,
       Value::dictionary({{"vorgId", "4"}, {"orgId", "9"}, {"option_right", 5}}));
  EXPECT_EQ(list->optionRight(), 3) << "another pair";
  post(mb_notification::kChangeEditButtonStyle,
       Value::dictionary({{"vorgId", "4"}, {"orgId", "3"}, {"option_right", 5}}));
  EXPECT_EQ(list->optionRight(), 5);

  auto settings = MicroBlogComponentSettings::current();
  settings.PROPERTY_EDITBUTTON_HIDE = true;
  MicroBlogComponentSettings::set(settings);
  // The observer has also heard the two notifications the test posted itself, so they are dropped
  // before the silent case.
  heard.clear();
  // The page carries a right of 0. With the edit button hidden it is neither announced nor stored,
  // so the list keeps 5.
  list->loadMicroblogCounter(page({record("b", 20)}, false, 0), false, false);
  ASSERT_TRUE(rowsBecome(*list, {"b"}));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(list->optionRight(), 5);
  // The observer writes to the local vector by reference, so it has to be removed before that
  // vector goes out of scope.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

}  // namespace

// A first page brings the vote results its cards last showed (kept beside it): the cards show
// them at once, a vote read that fails (offline) leaves them and writes nothing, one that
// answers replaces them and what is kept, and so does a vote cast on the list.
TEST_F(MicroblogListBaseTest, AFirstPageShowsTheVotesKeptWithItUntilAVoteReadAnswers) {
  // The schema is brought up to date before the list reads or writes any kept votes.
  VXRDbManager::sharedInstance()->updateBuiltInSchema();
  auto voted = record("b", 20);
  voted.voteId = "v1";
  const auto voteOf = [](std::int64_t joined) {
    MicroblogVoteInfoAndResult vote;
    vote.voteInfo = MicroblogVoteInfo{};
    vote.voteInfo->vote_id = "v1";
    vote.voteInfo->join_num = joined;
    return vote;
  };
  // Gives -1 when nothing is kept or when the entry does not hold exactly one vote, so "never
  // written" is distinct from a vote with 0 voters.
  const auto keptJoined = [] {
    const auto kept = MicroblogKeptVotes::read("square page");
    return kept && kept->size() == 1 ? kept->front().voteInfo->join_num : -1;
  };
  const auto shownJoined = [&] {
    return row(0)->voteInfoAndResult ? row(0)->voteInfoAndResult->voteInfo->join_num : -1;
  };
  auto cached = page({voted});
  // The page itself says under which key its votes are kept. It has to be the key keptJoined
  // reads, or the list would write to a place the test does not look at.
  cached.keptUnder = "square page";
  cached.keptVotes = {voteOf(3)};
  // No value stands for a failed read, whereas an empty list would be a read that found no votes.
  votes->answer = std::nullopt;
  list->loadMicroblogCounter(cached, false, true, list->firstToken);
  ASSERT_TRUE(rowsBecome(*list, {"b"}));
  EXPECT_EQ(shownJoined(), 3);
  // The vote read runs off the main thread; waiting until it was asked, then running the queue
  // dry, makes sure its failure has been handled before the card is checked.
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(votes->mutex);
    return !votes->asked.empty();
  }));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(shownJoined(), 3) << "a failed read leaves the card";
  EXPECT_EQ(keptJoined(), -1) << "a failed read writes nothing";

  votes->answer = std::vector<MicroblogVoteInfoAndResult>{voteOf(4)};
  ASSERT_TRUE(waitLoads(2));
  // The same page is used again with its kept 3 voters, so the 4 awaited below can come only from
  // the vote read.
  list->loadMicroblogCounter(cached, false, false, list->refreshToken);
  ASSERT_TRUE(support::runMainUntil([&] { return shownJoined() == 4; }));
  EXPECT_EQ(keptJoined(), 4);

  MicroblogVoteResult result;
  result.num = 2;
  // Raises the 4 voters just read to 5 on the card at once, while the kept copy is written later
  // and has to be waited for.
  post(mb_notification::kPostVoteSuccess, Value(MicroblogNotificationObject::initWithVoteID("v1", {result})));
  EXPECT_EQ(shownJoined(), 5);
  ASSERT_TRUE(support::runMainUntil([&] { return keptJoined() == 5; })) << "the vote cast is kept";
}
