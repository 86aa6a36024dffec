// The hot, hand-picked and followed timelines against the timeline service on a loopback
// server: which page each load asks, how answers and failures show.
#include <gtest/gtest.h>

#include <atomic>

#include "MicroblogSquareFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/square/MicroblogHandpickViewController.h"
#include "social/microblog/square/MicroblogHotWeiboListViewController.h"
#include "social/microblog/square/MicroblogMyFollowViewController.h"
#include "support/Gate.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using namespace std::chrono_literals;

// The server's timeline answers: `posts` posts (ids p0, p1, ...; mids counting down) or a failure.
class TimelineServer {
 public:
  TimelineServer() {
    const auto answer = [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      support::Gate held{true};
      {
        std::lock_guard lock(mutex);
        held = gate;
      }
      held.wait();
      std::lock_guard lock(mutex);
      response.status = status;
      response.contentType = "application/json";
      response.body = status == 200 ? body : R"({"code": "MBLOG/BROKEN", "message": "broken"})";
    };
    server.get("/v0.1/timelines/.*", answer);
    server.get("/v0.1/hotlists/.*", answer);
  }
  // The handlers use the members below the server.
  ~TimelineServer() {
    release();
    server.stop();
  }
  // Requests that arrive from now on wait for release() before they answer.
  void hold() {
    std::lock_guard lock(mutex);
    gate = support::Gate();
  }
  void release() {
    std::lock_guard lock(mutex);
    gate.open();
  }
  void answer(std::size_t posts, bool hot = false) {
    std::string items;
    for (std::size_t i = 0; i < posts; ++i) {
      const std::string post =
          R"({"id": "p)" + std::to_string(i) + R"(", "mid": )" + std::to_string(1000 - i) + "}";
      items += (i ? "," : "") + (hot ? R"({"score": 1, "value": )" + post + "}" : post);
    }
    std::lock_guard lock(mutex);
    status = 200;
    body = R"({"count": )" + std::to_string(posts) + R"(, "items": [)" + items + "]}";
  }
  void fail() {
    std::lock_guard lock(mutex);
    status = 500;
  }
  std::vector<LoopbackHttpRequest> requests() const { return server.requests(); }

  LoopbackHttpServer server;
  std::mutex mutex;
  // Open unless hold() closed it.
  support::Gate gate{true};
  int status = 200;
  std::string body = R"({"count": 0, "items": []})";
};

class MicroblogSquareListsTest : public MicroblogSquareTest {
 protected:
  MicroblogSquareListsTest() {
    MicroblogServiceHosts hosts;
    const std::string host = timelines.server.baseUrl() + "/";
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = host;
    MicroblogServiceManager::setServiceHosts(hosts);
    MicroblogServiceManager::currentManager()->setTimeLineService(
        std::make_shared<MicroblogTimeLineService>());
  }

  template <class List>
  std::shared_ptr<List> open(std::shared_ptr<List> list, std::uint64_t orgId = 0, std::uint64_t vOrgId = 0) {
    list->initWithOrgId(orgId, vOrgId);
    ui.showInNavigation(list);
    ui.settle();
    return list;
  }
  bool requestsReach(std::size_t count) {
    return support::runMainUntil([&] {
      ui.runAnimations();
      return timelines.requests().size() >= count;
    });
  }
  static bool postsBecome(const MicroblogListBaseViewController& list, std::size_t count) {
    return support::runMainUntil([&] { return list.microBlogs() && list.microBlogs()->size() == count; });
  }
  // The list's refresh has had its answer: a next page asked before then repeats a request still
  // in flight, which the client does not send twice.
  static bool refreshEnds(const MicroblogListBaseViewController& list) {
    return support::runMainUntil([&] {
      const auto control = list.tableView() ? PullToRefresh::refreshControl(*list.tableView()) : nullptr;
      return !control || !control->isRefreshing();
    });
  }
  LoopbackHttpRequest last() const { return timelines.requests().back(); }

  TimelineServer timelines;
};

TEST_F(MicroblogSquareListsTest, TheHotListPagesByTwentiesWithoutAStartTime) {
  // Each round lists its own hot list: the last round's next page may still be on its way, and
  // the client does not send a request still in flight twice.
  int type = 5;
  for (const auto& [posts, page] :
       std::vector<std::pair<std::size_t, std::string>>{{0, "0"}, {19, "0"}, {20, "1"}, {45, "2"}}) {
    SCOPED_TRACE(posts);
    timelines.answer(posts, true);
    const std::size_t before = timelines.requests().size();
    auto list = std::make_shared<MicroblogHotWeiboListViewController>();
    list->initWithType(type);
    open(list);
    // The first show is a refresh of page 0.
    ASSERT_TRUE(requestsReach(before + 1));
    EXPECT_EQ(last().path, "/v0.1/hotlists/" + std::to_string(type++));
    EXPECT_EQ(last().param("page"), "0");
    EXPECT_EQ(last().param("size"), "20");
    EXPECT_FALSE(last().params.count("start_time"));
    ASSERT_TRUE(postsBecome(*list, posts));
    ASSERT_TRUE(refreshEnds(*list));

    list->loadMoreData();
    ASSERT_TRUE(requestsReach(before + 2));
    EXPECT_EQ(last().param("page"), page);
  }
}

TEST_F(MicroblogSquareListsTest, OrganisationParametersGoOnlyWithBothIds) {
  for (const auto& [orgId, vOrgId, sent] : std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>>{
           {3, 0, false}, {0, 9, false}, {3, 9, true}}) {
    const std::size_t before = timelines.requests().size();
    auto list = std::make_shared<MicroblogHotWeiboListViewController>();
    open(list, orgId, vOrgId);
    ASSERT_TRUE(requestsReach(before + 1));
    EXPECT_EQ(last().params.count("orgId") == 1, sent) << orgId << "/" << vOrgId;
    EXPECT_EQ(last().params.count("vorgId") == 1, sent) << orgId << "/" << vOrgId;
    if (sent) {
      EXPECT_EQ(last().param("vorgId"), "9");
    }
    // The first two rounds ask the same page: one still in flight would take the next round's.
    ASSERT_TRUE(refreshEnds(*list));
  }
}

TEST_F(MicroblogSquareListsTest, TheHotTableMovesFromUnderTheBarToTheTop) {
  const auto picked = open(std::make_shared<MicroblogHandpickViewController>());
  const plat::Rect base = picked->tableView()->frame();
  ASSERT_EQ(base.origin.y, 64);
  const auto hot = open(std::make_shared<MicroblogHotWeiboListViewController>());
  EXPECT_EQ(hot->tableView()->frame(), (plat::Rect{0, 0, base.size.width, base.size.height + 64}));
}

TEST_F(MicroblogSquareListsTest, HandPickedShowsTheCachedPageThenRefreshesAndPagesByOffset) {
  timelines.answer(37);
  auto list = open(std::make_shared<MicroblogHandpickViewController>(), 3, 9);
  // The first show and the refresh it starts.
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(postsBecome(*list, 37));
  for (const auto& request : timelines.requests())
    EXPECT_EQ(request.path, "/v0.1/timelines/handpicked");

  const std::size_t before = timelines.requests().size();
  list->loadMoreData();
  ASSERT_TRUE(requestsReach(before + 1));
  EXPECT_EQ(last().param("$offset"), "37");
  EXPECT_EQ(last().param("$limit"), "20");
  EXPECT_EQ(last().param("orgId"), "3");
  ASSERT_TRUE(postsBecome(*list, 74));

  // A new post of the user never goes into the hand-picked list.
  auto mine = draft("9.0");
  mine->orgId = 3;
  mine->vOrgId = 9;
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, plat::Value(mine));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(list->microBlogs()->size(), 74u);
  EXPECT_FALSE(list->isNeedToHandleAddOrForwardForDraftMircoblog(mine));
}

TEST_F(MicroblogSquareListsTest, AFailedRefreshIsSilentOnHandPickedAndShownOnFollowed) {
  const auto failRefresh = [&](const std::shared_ptr<MicroblogListBaseViewController>& list) {
    timelines.answer(2);
    open(list);
    EXPECT_TRUE(requestsReach(timelines.requests().size()));
    EXPECT_TRUE(postsBecome(*list, 2));
    ui.settle();
    time.advance(5s);
    ui.settle();
    EXPECT_TRUE(hudTextsUnder(list->view()).empty());
    timelines.fail();
    const std::size_t before = timelines.requests().size();
    list->loadData();
    EXPECT_TRUE(requestsReach(before + 1));
    support::runMainUntil([&] { return !hudTextsUnder(list->view()).empty(); }, 1s);
    EXPECT_EQ(list->microBlogs()->size(), 2u);
    return hudTextsUnder(list->view());
  };
  EXPECT_TRUE(failRefresh(std::make_shared<MicroblogHandpickViewController>()).empty());
  EXPECT_FALSE(failRefresh(std::make_shared<MicroblogMyFollowViewController>()).empty());
}

TEST_F(MicroblogSquareListsTest, AFailedNextPageEndsTheLoadMoreAndShowsItsError) {
  struct Case {
    const char* name;
    std::shared_ptr<MicroblogListBaseViewController> list;
    bool postsOptionRight;
  };
  auto hot = std::make_shared<MicroblogHotWeiboListViewController>();
  hot->initWithType(1);
  for (auto& [name, list, postsOptionRight] :
       std::vector<Case>{{"hand-picked", std::make_shared<MicroblogHandpickViewController>(), true},
                         {"followed", std::make_shared<MicroblogMyFollowViewController>(), true},
                         {"hot", hot, false}}) {
    SCOPED_TRACE(name);
    timelines.answer(20, list == hot);
    const std::size_t first = timelines.requests().size();
    open(list);
    ASSERT_TRUE(requestsReach(first + 1));
    ASSERT_TRUE(postsBecome(*list, 20));
    ui.settle();
    time.advance(5s);
    ui.settle();
    ASSERT_TRUE(refreshEnds(*list));
    ASSERT_TRUE(hudTextsUnder(list->view()).empty());

    std::size_t heard = 0;
    const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
        mb_notification::kChangeEditButtonStyle, [&](const plat::Notification&) { ++heard; });
    timelines.fail();
    const std::size_t before = timelines.requests().size();
    QYV_beginLoadMore(*list->tableView());
    ASSERT_TRUE(requestsReach(before + 1));
    const auto more = PullToRefresh::loadMoreControl(*list->tableView());
    ASSERT_TRUE(more);
    EXPECT_TRUE(support::runMainUntil([&] { return !more->isRefreshing(); }, 1s));
    EXPECT_TRUE(support::runMainUntil([&] { return !hudTextsUnder(list->view()).empty(); }, 1s));
    EXPECT_EQ(list->microBlogs()->size(), 20u);
    EXPECT_EQ(heard, postsOptionRight ? 1u : 0u);
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }
}

TEST_F(MicroblogSquareListsTest, FollowedPagesFromTheNewestWithoutPostsAndTimesItsLoads) {
  LogCapture log;
  timelines.answer(0);
  auto list = open(std::make_shared<MicroblogMyFollowViewController>());
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(postsBecome(*list, 0));
  for (const auto& request : timelines.requests())
    EXPECT_EQ(request.path, "/v0.1/timelines/rss/7");
  // Both loads of the first show (the cached page's, which asks the server as nothing is cached,
  // and the refresh, whose answer ends its time) have had their answers. A load whose request
  // the server has not answered yet would take the next page's answer below and pass for it.
  ASSERT_TRUE(support::runMainUntil([] {
    return MicroblogTimeLineService::cachedReadsInFlight() == 0 &&
           !MBTimeCostRecord::shareInstance()->isRecordingTimeKey(MicroblogMyFollowViewController::kTimeKey);
  }));
  ui.settle();
  ASSERT_TRUE(postsBecome(*list, 0));

  // A next page that takes 2 seconds is written to the performance log under its key. Its answer
  // waits at the server until the clock has moved: one that arrived while the clock settles would
  // end the time before the 2 seconds passed.
  timelines.answer(1);
  timelines.hold();
  const std::size_t before = timelines.requests().size();
  list->loadMoreData();
  ASSERT_TRUE(requestsReach(before + 1));
  time.advance(2s);
  timelines.release();
  EXPECT_FALSE(last().params.count("max_mid"));
  ASSERT_TRUE(postsBecome(*list, 1));
  EXPECT_NE(log.all().find(MicroblogMyFollowViewController::kTimeKey), std::string::npos) << log.all();
}

}  // namespace
