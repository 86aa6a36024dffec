// The circle timeline: its three loads ask for the circle's posts in the page's scope, only the
// circle's unsent posts show, and a failed refresh keeps the compose button's state.
#include <gtest/gtest.h>

#include "MicroblogTimelineFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/timeline/MicroblogCircleViewController.h"
#include "support/LoopbackHttpServer.h"

namespace {

using plat::Value;

// Checks a circle page made by the screen factory for circle c-17 in scope 3/4. In the first two
// tests a fake timeline records each load and the test answers it by index, while a fake queue
// supplies the unsent posts that are merged above the server's. Rows are compared by id, with "@"
// and the post time standing for an unsent post. The last test puts the actual timeline service on
// a loopback server instead, to check the request itself.
class MicroblogCircleTest : public MicroblogTimelineTest {
 protected:
  MicroblogCircleTest() {
    // Registration comes before create(), which looks the page up by its screen name. If the cast
    // fails, circle is null, which the first test asserts against.
    MicroblogCircleViewController::registerScreen();
    circle = std::dynamic_pointer_cast<MicroblogCircleViewController>(MicroblogScreenFactory::create(
        MicroblogCircleViewController::kScreen,
        Value::dictionary({{"circleName", "Runners"}, {"circleId", "c-17"}, {"orgId", 3}, {"vOrgId", 4}})));
  }
  void show() {
    ui.showInNavigation(circle);
    ui.settle();
  }
  // The defaults match the page: scope type "2" and scope 3/4. A test changes the circle id or the
  // scope type to get a post that does not belong.
  static std::shared_ptr<UIMicroblogInfo> queued(const std::string& postTime, const std::string& circleId,
                                                 const std::string& scopeType = "2") {
    auto p = draft(postTime, 1, scopeType);
    p->microblog.scopeID = circleId;
    p->orgId = 3;
    p->vOrgId = 4;
    return p;
  }
  // Runs until the timeline has been asked `count` times.
  bool asked(std::size_t count) {
    return support::runMainUntil([&] {
      ui.runAnimations();
      return timeline->calls.size() >= count;
    });
  }

  std::shared_ptr<MicroblogCircleViewController> circle;
};

TEST_F(MicroblogCircleTest, TheLoadsAskForTheCirclesPostsAndOnlyItsDraftsShow) {
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->circleName(), "Runners");
  EXPECT_EQ(circle->scopeType(), "2");
  // A draft shows only if both circle and scope type match. 2.0 belongs to another circle and 3.0
  // has the right circle but scope type "0", which leaves 1.0 and 4.0.
  queue->posts = {queued("1.0", "c-17"), queued("2.0", "c-99"), queued("3.0", "c-17", "0"),
                  queued("4.0", "c-17")};
  show();
  ASSERT_EQ(timeline->calls.size(), 1u);
  const auto& first = timeline->calls[0];
  EXPECT_EQ(first.what, "cached");
  EXPECT_EQ(first.circleId, "c-17");
  EXPECT_EQ(first.size, 20u);
  EXPECT_EQ(first.orgId, 3u);
  EXPECT_EQ(first.vOrgId, 4u);

  // The cached page, then the forced refresh it starts; the refresh brings this circle's drafts.
  timeline->calls[0].success(page({record("a", 30)}));
  ASSERT_TRUE(asked(2));
  EXPECT_EQ(timeline->calls[1].what, "forced");
  EXPECT_EQ(timeline->calls[1].circleId, "c-17");
  timeline->calls[1].success(page({record("b", 20)}));
  // The refresh replaces the cached page, so "a" is gone, and the drafts stand above the server's
  // post.
  ASSERT_TRUE(rowsBecome(*circle, {"@1.0", "@4.0", "b"}));
  EXPECT_EQ(queuesAsked.back(), (std::pair<std::uint64_t, std::uint64_t>{3, 4}));

  // More: below the last post the server knows.
  circle->loadMoreData();
  ASSERT_EQ(timeline->calls.size(), 3u);
  EXPECT_EQ(timeline->calls[2].what, "more");
  // The bound is 20, the number of "b": the drafts above it play no part in paging.
  EXPECT_EQ(timeline->calls[2].maxid, 20u);
  timeline->calls[2].success(page({record("c", 10)}, true));
  ASSERT_TRUE(rowsBecome(*circle, {"@1.0", "@4.0", "b", "c"}));

  // A post composed for another circle is not shown.
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog,
                                                  Value(queued("5.0", "c-99")));
  EXPECT_EQ(ids(*circle), (std::vector<std::string>{"@1.0", "@4.0", "b", "c"}));
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog,
                                                  Value(queued("6.0", "c-17")));
  // A matching new draft goes to the very top, above the older drafts. The list is read straight
  // after the post, so the page has to handle the notification before that call returns.
  EXPECT_EQ(ids(*circle), (std::vector<std::string>{"@6.0", "@1.0", "@4.0", "b", "c"}));
}

TEST_F(MicroblogCircleTest, AFailedRefreshRepostsTheOptionRightAndMoreWithoutAServerRowAsksNothing) {
  std::vector<Value> heard;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kChangeEditButtonStyle,
      [&](const plat::Notification& n) { heard.push_back(n.object); });
  // Set before the page is shown, since the page takes its option right from here.
  setOPTIONRIGH(3);
  show();
  EXPECT_EQ(circle->optionRight(), 3);
  // No cached page: the HUD goes and the refresh starts.
  timeline->calls[0].failure(plat::Error("test", 1));
  ASSERT_TRUE(asked(2));
  timeline->calls[1].failure(plat::Error("test", 2));
  // Two loads have failed but one notification was heard: the missing cached page is silent and
  // only the failed refresh reposts.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], Value::dictionary({{"vorgId", 4}, {"orgId", 3}, {"option_right", 3}}));

  // Only drafts: there is no server post to page below.
  queue->posts = {queued("1.0", "c-17")};
  circle->loadData();
  ASSERT_EQ(timeline->calls.size(), 3u);
  // An empty answer leaves the draft as the only row. With no server post there is no bound to
  // page below, so the call count stays at 3.
  timeline->calls[2].success(page({}));
  ASSERT_TRUE(rowsBecome(*circle, {"@1.0"}));
  circle->loadMoreData();
  EXPECT_EQ(timeline->calls.size(), 3u);
  // The observer writes to the local vector, so it must be gone before the test returns.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(MicroblogCircleTest, TheNextPageIsTheCirclesCommunityListingOnTheServer) {
  LoopbackHttpServer server;
  MicroblogServiceHosts hosts;
  // Every environment points at the loopback server, so the result does not depend on which one is
  // selected.
  hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
      hosts.production = server.baseUrl() + "/";
  MicroblogServiceManager::setServiceHosts(hosts);
  MicroblogServiceManager::currentManager()->setTimeLineService(std::make_shared<MicroblogTimeLineService>());
  server.respond("GET", "/v0.1/timelines/community/c-17", 200,
                 R"({"items": [{"id": "older", "mid": 5, "scope_type": "2"}], "finished": true})");
  // The first page is handed over directly and the page is never shown, so no first load or
  // refresh reaches the server. That is why exactly one request is expected below.
  circle->loadMicroblogCounter(page({record("a", 30)}), true, false);
  ASSERT_TRUE(rowsBecome(*circle, {"a"}));

  circle->loadMoreData();
  ASSERT_TRUE(rowsBecome(*circle, {"a", "older"}));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // Taken from "a", the last post on the page, whose number is 30.
  EXPECT_EQ(requests[0].param("max_mid"), "30");
  EXPECT_EQ(requests[0].param("$limit"), "20");
  EXPECT_EQ(requests[0].param("$count"), "false");
  EXPECT_EQ(requests[0].param("orgId"), "3");
  EXPECT_EQ(requests[0].param("vorgId"), "4");
}

}  // namespace
