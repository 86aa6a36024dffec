// The topic timeline: what it asks of the topic service in the square and in a circle, its title,
// the compose button that follows the posting right, the drafts it shows and the composer it
// opens.
#include <gtest/gtest.h>

#include "PersonFixture.h"
#include "platform/ui/NavigationController.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/person/MicroblogThemeViewController.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "support/LoopbackHttpServer.h"

namespace {

using plat::Value;
using Topic = MicroblogThemeViewController;

// The composer stand-in: remembers what it was made with.
Value& composerArguments() {
  // One object lasts for the whole test program, so what an earlier test's composer received would
  // still be here; the fixture's constructor empties it before each test.
  static Value arguments;
  return arguments;
}

// PersonTest's constructor has already put the fake services in place when this one runs, so a
// page made here asks `personTimeline` unless a test installs another timeline service.
class ThemeTest : public PersonTest {
 protected:
  ThemeTest() {
    composerArguments() = Value();
    Topic::registerScreen();
    // Registered under the name the page itself opens, so a tap on compose builds a plain base
    // controller and the test can judge the arguments alone.
    MicroblogScreenFactory::registerScreen(Topic::kEditScreen,
                                           [](const Value& arguments) -> plat::ViewControllerPtr {
                                             composerArguments() = arguments;
                                             return std::make_shared<MicroblogBaseViewController>();
                                           });
  }
  // Builds the page by screen name from a dictionary; the cast gives null if the factory returns
  // some other controller. The organisation ids 3 and 4 must stay the same as in queued(), or
  // drafts would differ from the page in more than the condition under test.
  std::shared_ptr<Topic> make(const std::string& name, const std::string& circleId, const std::string& type) {
    return std::dynamic_pointer_cast<Topic>(
        MicroblogScreenFactory::create(Topic::kScreen, Value::dictionary({{"themeName", name},
                                                                          {"circleId", circleId},
                                                                          {"circleType", type},
                                                                          {"orgId", 3},
                                                                          {"vOrgId", 4}})));
  }
  // `postTime` also identifies the row: the draft made with "5.0" is listed as "@5.0".
  std::shared_ptr<UIMicroblogInfo> queued(const std::string& postTime, const std::string& content,
                                          const std::string& scopeType, const std::string& scopeId) {
    auto p = draft(postTime, 1, scopeType);
    p->microblog.content = content;
    p->microblog.scopeID = scopeId;
    p->orgId = 3;
    p->vOrgId = 4;
    return p;
  }
};

TEST_F(ThemeTest, TheSquareTopicAsksTheTagsListingWithoutScopeAndACircleTopicWithItsScope) {
  LoopbackHttpServer server;
  MicroblogServiceHosts hosts;
  // Each environment points at the loopback server, so the test does not depend on which one is
  // selected.
  hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
      hosts.production = server.baseUrl() + "/";
  MicroblogServiceManager::setServiceHosts(hosts);
  // The real service replaces the fake here, because path encoding and query parameters appear
  // only in a request that is really sent.
  MicroblogServiceManager::currentManager()->setTimeLineService(std::make_shared<MicroblogTimeLineService>());
  // The route is written decoded, while the target checked below is percent-encoded: a space
  // becomes %20 and 跑 its UTF-8 bytes E8 B7 91.
  server.respond("GET", "/v0.1/timelines/tags/run club 跑", 200,
                 R"({"items": [{"id": "t1", "mid": 5, "scope_type": "0"}], "option_right": 1})");

  const auto square = make("run club 跑", "0", "0");
  showPage(square);
  EXPECT_EQ(square->navigationItem().title(), "#run club 跑#");
  ASSERT_TRUE(until([&] { return !server.requests().empty(); }));
  auto requests = server.requests();
  ASSERT_TRUE(until([&] { return ids(*square) == std::vector<std::string>{"t1"}; })) << requests[0].target;
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("/timelines/tags/run%20club%20%E8%B7%91"), std::string::npos)
      << requests[0].target;
  // The page passes "0" and "0" for the square, as the next test sees in its recorded call, so it
  // is the service that leaves the scope out of the request.
  EXPECT_EQ(requests[0].param("scope_type"), "");
  EXPECT_EQ(requests[0].param("scope_id"), "");
  // The square's page leaves the window first, so it is no longer on screen while the count is
  // expected to go from one request to two.
  window->setRootViewController(nullptr);
  ui.settle();

  server.respond("GET", "/v0.1/timelines/tags/laps", 200, R"({"items": [], "option_right": 1})");
  const auto circle = make("laps", "c-17", "2");
  showPage(circle);
  ASSERT_TRUE(until([&] { return server.requests().size() == 2; }));
  requests = server.requests();
  EXPECT_EQ(requests[1].param("scope_type"), "2");
  EXPECT_EQ(requests[1].param("scope_id"), "c-17");
}

TEST_F(ThemeTest, ComposeStartsDisabledAndFollowsEachAnswersPostingRight) {
  // A right of 1 would enable the button, yet it must still start disabled: only an answer to this
  // page's own request may switch it on.
  setOPTIONRIGH(1);
  const auto page = make("laps", "0", "0");
  showPage(page);
  ASSERT_TRUE(until([&] { return !personTimeline->calls.empty(); }));
  ASSERT_TRUE(page->editButton());
  EXPECT_FALSE(page->editButton()->isEnabled());
  EXPECT_DOUBLE_EQ(page->editButton()->alpha(), 0.8);
  // No cached first screen: the refresh is the first request.
  ASSERT_EQ(personTimeline->calls.size(), 1u);
  // Topic, scope type and scope id; a missing scope would read "-" instead of "0".
  EXPECT_EQ(personTimeline->calls[0].what, "topic laps 0 0");
  EXPECT_EQ(personTimeline->calls[0].maxid, 0u);
  EXPECT_EQ(personTimeline->calls[0].orgId, 3u);
  EXPECT_EQ(personTimeline->calls[0].vOrgId, 4u);

  // The rights are ordered so that each answer flips the button: 1 on, 2 off, 3 on, 0 off. A page
  // that ignored one answer would fail in that round.
  for (const auto& [right, enabled] :
       {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}, std::pair{0, false}}) {
    personTimeline->calls.back().success(MicroblogTimelineTest::page({record("a", 10)}, false, right));
    EXPECT_EQ(page->editButton()->isEnabled(), enabled) << right;
    EXPECT_DOUBLE_EQ(page->editButton()->alpha(), enabled ? 1.0 : 0.8);
    // Asks again so that back() is a fresh call in the next round; the one left over after the
    // last round is answered below the loop.
    page->loadData();
  }
  // More pages below the last server post.
  personTimeline->calls.back().success(MicroblogTimelineTest::page({record("a", 10)}));
  ASSERT_TRUE(rowsBecome(*page, {"a"}));
  page->loadMoreData();
  // The 10 comes from record("a", 10): paging goes on from the last server row, where the refresh
  // asked with 0.
  EXPECT_EQ(personTimeline->calls.back().maxid, 10u);
}

TEST_F(ThemeTest, WithComposeHiddenThereIsNoButtonAndNoOptionRightNotice) {
  // Changed before the page is made; PersonTest's destructor resets the settings for the next
  // test.
  setSettings([](MicroBlogSettingValues& v) { v.PROPERTY_EDITBUTTON_HIDE = true; });
  std::size_t heard = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kChangeEditButtonStyle, [&](const plat::Notification&) { ++heard; });
  const auto page = make("laps", "0", "0");
  showPage(page);
  ASSERT_TRUE(until([&] { return !personTimeline->calls.empty(); }));
  EXPECT_FALSE(page->editButton());
  EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
  personTimeline->calls[0].success(MicroblogTimelineTest::page({record("a", 10)}));
  // Answers and notices take effect at once in these tests, so a notice posted for this answer
  // would already be counted.
  EXPECT_EQ(heard, 0u);
  // The block holds `heard` by reference, so the observer must not outlive this test.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(ThemeTest, OnlyDraftsWithTheTopicRunInTheSameCircleShow) {
  const auto page = make("laps", "c-17", "2");
  showPage(page);
  ASSERT_TRUE(until([&] { return !personTimeline->calls.empty(); }));
  personTimeline->calls[0].success(MicroblogTimelineTest::page({record("a", 10)}));
  ASSERT_TRUE(rowsBecome(*page, {"a"}));
  // Each of the first four drafts misses on a single condition and the fifth meets them all, so a
  // dropped check shows up as one extra row.
  for (const auto& post : {queued("1.0", "ran #laps# today", "2", "c-99"),   // another circle
                           queued("2.0", "ran laps today", "2", "c-17"),     // plain text only
                           queued("3.0", "ran #lapse# today", "2", "c-17"),  // another topic
                           queued("4.0", "ran #laps# today", "0", "c-17"),   // another scope type
                           queued("5.0", "ran #laps# today", "2", "c-17")})
    plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, Value(post));
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"@5.0", "a"}));
}

TEST_F(ThemeTest, ComposeCarriesTheTopicAndTheTopicsCircleOnceTheCircleIsKnown) {
  signInWithToken(kMe);
  // The address goes no further than FakeUsers, which records it as text and opens no connection.
  setSettings([](MicroBlogSettingValues& v) { v.PROPERTY_USER_CIRCLE_HOST = "http://127.0.0.1:1/circles"; });
  const auto page = make("laps", "c-17", "2");
  showPage(page);
  ASSERT_TRUE(until([&] { return !personTimeline->calls.empty(); }));
  // The right of 1 enables compose; without it the taps below would meet a disabled button.
  personTimeline->calls[0].success(MicroblogTimelineTest::page({record("a", 10)}, false, 1));
  // No stored circles: the list is asked from the configured address and stored.
  ASSERT_TRUE(until([&] { return !users->circles.empty(); }));
  EXPECT_EQ(users->circles[0].what, "http://127.0.0.1:1/circles 100 DESC");
  // The circle list is still unanswered at this tap, so the composer opens at once with the topic
  // alone instead of waiting for the circle.
  ASSERT_TRUE(ui.tap(page->editButton()));
  ui.settle();
  EXPECT_EQ(composerArguments(), Value::dictionary({{"newTopic", "laps"}}));

  MicroblogServiceInfoList list;
  MicroblogServiceInfo circle;
  circle.serviceUUid = "c-17";
  circle.serviceName = "Runners";
  circle.serviceType = "2";
  list.items = {circle};
  users->circles[0].success(list);
  ASSERT_TRUE(page->circleInfo());
  EXPECT_EQ(page->circleInfo()->serviceName, "Runners");
  EXPECT_TRUE(MicroblogCircleListStoreManager::readCirCleListCode());
  // The first composer still covers the page, so it has to go before the button can be tapped
  // again.
  page->navigationController()->popToViewController(page, false);
  ui.settle();
  ASSERT_TRUE(ui.tap(page->editButton()));
  ui.settle();
  EXPECT_EQ(composerArguments()["newTopic"], Value("laps"));
  EXPECT_EQ(composerArguments()["circleInfo"]["scope_id"], Value("c-17"));
  const auto composer = std::dynamic_pointer_cast<MicroblogBaseViewController>(
      page->navigationController()->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->orgId(), 3u);
  EXPECT_TRUE(composer->hidesBottomBarWhenPushed());
}

}  // namespace
