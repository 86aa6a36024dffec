// The timelines: cached reads through the data layer on the manual clock, and the server pages.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MicroblogServiceTestSupport.h"
#include "datalayer/db/CacheStoreFixture.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/notify/Reachability.h"
#include "social/microblog/service/MBPublicBlogDao.h"
#include "social/microblog/service/MicroblogKeptVotes.h"
#include "social/microblog/service/MicroblogTimeLineService.h"
#include "support/BadAnswers.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::string>;

// Builds a page with a single post. Only the id varies, which is how the tests tell one answer
// from another. The id is pasted in as it is, so it must not contain characters that JSON would
// need escaped.
std::string page(const std::string& id) {
  return R"({"count": 1, "items": [{"id": ")" + id + R"(", "mid": 9}], "finished": false})";
}

// Runs cached reads against a temporary store, a manual clock and the loopback server. The base
// class, and with it the server, is built first and the members after it, so by SetUp the sandbox
// already exists.
class MicroblogTimeLineTest : public MicroblogServiceTest {
 protected:
  void SetUp() override {
    // The base constructor set the hosts before the sandbox member was built, so they are set
    // again here; otherwise the reads would not find the loopback server.
    pointHostsAtServer();
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    plat::Reachability::shared()->startMonitoring();
  }
  // The cache member, the current user and the shared manager outlive a fixture object, so each is
  // put back for the next test.
  void TearDown() override {
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    UCManager::setCurrentUser(nullptr);
    MicroblogServiceManager::resetShared();
  }

  // Changes the user center's current user only. The member that the cache store files its rows
  // under is set separately, through VXRMemberWrapper.
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = UCManager::newCurrentUser();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }

  // Runs a cached read until the data layer is done with it and its answers have been handed
  // over; answers "page <first id>" / "empty page" / "failure" in the order they arrived.
  template <class Call>
  Events cached(Call call) {
    // The callbacks hold a reference to this local, so the function may not return while an answer
    // is still to come. The waits below are what guarantees that.
    Events seen;
    call(
        [&](const MicroblogDetailList& list) {
          seen.push_back(list.items.empty() ? "empty page" : "page " + list.items.front().microBlogID);
        },
        [&](const plat::Error&) { seen.push_back("failure"); });
    // Waits for the reads to end and not for a first answer, because one call may answer twice: an
    // expired cache gives "page a" and then "page b".
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [] { return MicroblogTimeLineService::cachedReadsInFlight() == 0; }));
    plat::RunLoop::runUntilIdle();
    time.settle();  // the fresh answer is stored after it was handed over
    return seen;
  }

  // Hands over what was received and empties the list, so the next count starts from zero.
  std::vector<LoopbackHttpRequest> takeRequests() {
    auto requests = server.requests();
    server.clearRequests();
    return requests;
  }

  // The app ended (what it queued written) and started again on the same sandbox and the same
  // hosts, without a network: the square's read finds no server.
  ::testing::AssertionResult startAgainOffline() {
    // The writes have to end before the manager and the store are reset, or the last page might
    // never reach the disk that the restarted app reads.
    if (!plat::BackgroundWork::finish())
      return ::testing::AssertionFailure() << "the queued writes never ended";
    MicroblogServiceManager::resetShared();
    VXRDbManager::resetSharedInstance();
    pointHostsAtServer();
    // Two things stand for the missing network: the reachability state, and a 503 for any square
    // read that is sent all the same.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
    server.respond("GET", "/v0.1/timelines/square/0", 503, "{}");
    // The old pointer came from the manager that was just dropped, so the service is fetched anew
    // and works with the reopened store.
    service = MicroblogServiceManager::currentManager()->timeLineService();
    return ::testing::AssertionSuccess();
  }

  // Declaration order is construction order: the manual clock and the sandbox are in place before
  // the service is fetched, and they are destroyed after it is released.
  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<MicroblogTimeLineProtocol> service =
      MicroblogServiceManager::currentManager()->timeLineService();
};

// One timeline taken through the states of its cache: empty, fresh, expired, forced and expired
// with a failing server. Each step relies on what the previous one stored, so the steps cannot be
// reordered.
TEST_F(MicroblogTimeLineTest, ACachedTimelineAnswersFromTheCacheAndRefreshesWhenExpired) {
  auto square = [&](bool forced) {
    return cached([&](auto success, auto failure) {
      service->getMicroBlogLatestListIsneedcount(false, 20, forced, success, failure);
    });
  };
  server.respond("GET", "/v0.1/timelines/square/0", 500, "{}");
  EXPECT_EQ(square(false), (Events{"failure"})) << "nothing cached, the server fails";
  const auto first = takeRequests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].param("$count"), "false");
  EXPECT_EQ(first[0].param("$limit"), "20");
  // A first page has no upper post id, so the parameter is left out and not sent as 0.
  EXPECT_FALSE(first[0].params.count("max_mid"));
  EXPECT_FALSE(first[0].params.count("orgId")) << "no scope without both ids";

  // The failure above stored nothing, so this unforced read still goes to the server, and its page
  // is what gets cached.
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("a"));
  EXPECT_EQ(square(false), (Events{"page a"}));
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("b"));
  takeRequests();
  EXPECT_EQ(square(false), (Events{"page a"})) << "a fresh cache answers alone";
  EXPECT_TRUE(takeRequests().empty());

  // The cached page lives 2592000 seconds, which is 30 days of 86400; one second more makes it
  // expired. It is still shown at once, and the server's page follows.
  time.advance(std::chrono::seconds(2592000 + 1));
  EXPECT_EQ(square(false), (Events{"page a", "page b"})) << "expired: cached, then fresh";
  EXPECT_EQ(takeRequests().size(), 1u);

  server.respond("GET", "/v0.1/timelines/square/0", 200, page("c"));
  EXPECT_EQ(square(true), (Events{"page c"})) << "forced: the server alone";
  EXPECT_EQ(takeRequests().size(), 1u);

  // The page shown here is "c" and not "b", which proves that the forced read replaced the stored
  // page although it had skipped reading it.
  time.advance(std::chrono::seconds(2592000 + 1));
  server.respond("GET", "/v0.1/timelines/square/0", 503, "{}");
  EXPECT_EQ(square(false), (Events{"page c", "failure"})) << "the cached page stays ahead of the failure";
}

TEST_F(MicroblogTimeLineTest, CachedTimelinesOfTheOtherNamesAndTheirScope) {
  signIn(7);
  server.respond("GET", "/v0.1/timelines/rss/7", 200, page("followed"));
  server.respond("GET", "/v0.1/timelines/user/12", 200, page("mine"));
  server.respond("GET", "/v0.1/timelines/community/c-1", 200, page("circle"));
  server.respond("GET", "/v0.1/timelines/handpicked", 200, page("picked"));
  // The two ids are passed as organisation 3 and then 9, and the request must name them orgId and
  // vorgId in that sense; swapped, the scope would be wrong without any failure.
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(true, 20, false, 3, 9, ok, failed);
            }),
            (Events{"page followed"}));
  auto request = takeRequests().at(0);
  EXPECT_EQ(request.param("vorgId"), "9");
  EXPECT_EQ(request.param("orgId"), "3");
  EXPECT_EQ(request.param("$count"), "true");

  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getUserMicroBlogListFromDBWithUID(12, false, 20, false, ok, failed);
            }),
            (Events{"page mine"}));
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getCircleMicroBlogListFromDBWithCircleId("c-1", false, 20, false, ok, failed);
            }),
            (Events{"page circle"}));
  // Drops the requests of the user and circle reads, so that the first entry below belongs to the
  // handpicked one.
  takeRequests();
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getHandpickMicroBlogListFromDBCacheIsNeedCount(false, 20, false, 3, 9, ok, failed);
            }),
            (Events{"page picked"}));
  request = takeRequests().at(0);
  // The handpicked timeline is paged by offset and not by post id, and its cached read asks for
  // the first page, hence 0.
  EXPECT_EQ(request.param("$offset"), "0");
  EXPECT_EQ(request.param("$limit"), "20");
  EXPECT_EQ(request.param("orgId"), "3");

  // Signed out, the followed users' timeline reads uid 0.
  UCManager::setCurrentUser(nullptr);
  server.respond("GET", "/v0.1/timelines/rss/0", 200, page("nobody"));
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getMyFollowMicroBlogListFromDBCacheIsNeedCount(false, 20, false, ok, failed);
            }),
            (Events{"page nobody"}));
}

// What the square shows after the app ends and starts again offline is the last page it was
// given, not the page of its first read: each pull replaces the stored list, and one handed over
// just before the end is on disk once the exit path has let the background work finish.
TEST_F(MicroblogTimeLineTest, AfterARestartOfflineTheSquareReadsTheLastPullNotTheFirstRead) {
  // Returns a call that runs later. The flag is captured by copy because it is a parameter of the
  // outer lambda and is gone once that returns; the inner lambda still refers to the fixture.
  const auto square = [&](bool forced) {
    return [&, forced](auto ok, auto failed) {
      service->getMicroBlogLatestListIsneedcount(false, 20, forced, 0, 0, ok, failed);
    };
  };
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("first"));
  EXPECT_EQ(cached(square(false)), (Events{"page first"}));
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("pulled"));
  EXPECT_EQ(cached(square(true)), (Events{"page pulled"}));

  // The last pull ends the run: its answer is handed over, then the app leaves as main does.
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("last"));
  // The cached helper is not used here because it also lets the store settle. This waits just for
  // the answer, so the write may still be queued when the restart begins, and that is the case
  // under test.
  Events seen;
  square(true)(
      [&](const MicroblogDetailList& list) { seen.push_back("page " + list.items.front().microBlogID); },
      [&](const plat::Error&) { seen.push_back("failure"); });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen, (Events{"page last"}));
  ASSERT_TRUE(startAgainOffline());
  takeRequests();
  // The clock has not moved since the pull, so the stored page counts as fresh and answers alone,
  // with no failure from the unreachable server behind it.
  EXPECT_EQ(cached(square(false)), (Events{"page last"}));
  EXPECT_EQ(cached(square(true)), (Events{"failure"})) << "a pull offline fails and leaves the list";
  // Reads once more to show that the failed pull neither cleared nor replaced the stored page.
  EXPECT_EQ(cached(square(false)), (Events{"page last"}));
}

// Both reads are started inside one call, so they overlap. Their order of arrival is not fixed,
// which is why the answers are compared as multisets: each must appear exactly once.
TEST_F(MicroblogTimeLineTest, CachedReadsRunningAtOnceKeepTheirOwnAnswers) {
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("square"));
  server.respond("GET", "/v0.1/timelines/user/12", 200, page("user"));
  const Events both = cached([&](auto ok, auto failed) {
    service->getMicroBlogLatestListIsneedcount(false, 20, false, ok, failed);
    service->getUserMicroBlogListFromDBWithUID(12, false, 20, false, ok, failed);
  });
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(std::multiset<std::string>(both.begin(), both.end()),
            (std::multiset<std::string>{"page square", "page user"}));
}

// An empty list is a valid answer and reaches the success callback. An "items" of the wrong type
// is a failure, not an empty page, so the two stay distinguishable on screen.
TEST_F(MicroblogTimeLineTest, AnEmptyCachedPageIsAnEmptyPageAndABrokenOneFails) {
  server.respond("GET", "/v0.1/timelines/square/0", 200, R"({"items": []})");
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getMicroBlogLatestListIsneedcount(false, 20, false, ok, failed);
            }),
            (Events{"empty page"}));
  LogCapture log;
  server.respond("GET", "/v0.1/timelines/user/5", 200, R"({"items": "not a list"})");
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getUserMicroBlogListFromDBWithUID(5, false, 20, false, ok, failed);
            }),
            (Events{"failure"}));
  // This text is logged for a user's timeline too, although it speaks of the square, so a search
  // of the log for it finds more than square reads.
  EXPECT_NE(log.all().find("get square weibo list error "), std::string::npos) << log.all();
}

// No page: the bodies of no page shape, and pages with a member that does not fit.
std::vector<support::BadAnswer> answersThatAreNoPage() {
  // Extends the shared bad answers with cases special to a page. The cached reads and the server
  // pages both run through this list, so a case added here tests both paths.
  auto answers = support::answersThatAreNoList();
  // A number that does not fit in 64 bits must fail the whole page; accepting it cut down or
  // wrapped would give a wrong count or a wrong post id without notice.
  answers.push_back({"a count past 64 bits",
                     std::string(R"({"count": )") + support::kNumberPast64Bits + R"(, "items": []})"});
  answers.push_back({"a post id past 64 bits",
                     std::string(R"({"items": [{"id": "a", "mid": )") + support::kNumberPast64Bits + "}]}"});
  answers.push_back({"a post that is a list", R"({"items": [[]]})"});
  return answers;
}

// The reads are forced, so no cached page can answer in place of the bad one, and each has to give
// exactly one failure.
TEST_F(MicroblogTimeLineTest, TheSquareReadFromTheServerFailsOnAnAnswerThatIsNoPage) {
  for (const auto& bad : answersThatAreNoPage()) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", "/v0.1/timelines/square/0", 200, bad.body);
    EXPECT_EQ(cached([&](auto ok, auto failed) {
                service->getMicroBlogLatestListIsneedcount(false, 20, true, ok, failed);
              }),
              (Events{"failure"}));
  }
}

// The service object is fetched once, before the switch, and is used on both sides of it, so it
// may not hold on to the host it started with. 6 selects the qa host, the only one changed above.
TEST_F(MicroblogTimeLineTest, ACachedReadAfterAnEnvironmentSwitchGoesToTheNewHost) {
  LoopbackHttpServer other;
  auto hosts = MicroblogServiceManager::serviceHosts();
  hosts.qa = other.baseUrl() + "/";
  MicroblogServiceManager::setServiceHosts(hosts);
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("old"));
  other.respond("GET", "/v0.1/timelines/square/0", 200, page("new"));
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getMicroBlogLatestListIsneedcount(false, 20, false, ok, failed);
            }),
            (Events{"page old"}));
  MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(6);
  // Forced, so that the answer has to come from a server and shows which host was asked.
  EXPECT_EQ(cached([&](auto ok, auto failed) {
              service->getMicroBlogLatestListIsneedcount(false, 20, true, ok, failed);
            }),
            (Events{"page new"}));
  EXPECT_EQ(other.requestCount(), 1u);
  EXPECT_EQ(server.requestCount(), 1u);
}

// The work has two halves: the data layer finishes on its own, and the failure then waits in the
// main queue. The test observes the moment between them.
TEST_F(MicroblogTimeLineTest, AFailureIsHandedToTheMainQueueWithoutHoldingTheDataLayer) {
  server.respond("GET", "/v0.1/timelines/square/0", 500, "{}");
  int failures = 0;
  service->getMicroBlogLatestListIsneedcount(
      false, 20, true, [](const MicroblogDetailList&) { ADD_FAILURE() << "no page"; },
      [&](const plat::Error&) { ++failures; });
  // The main thread runs nothing meanwhile: a data layer waiting for it would never finish.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None,
                                    [] { return MicroblogTimeLineService::cachedReadsInFlight() == 0; }));
  // Still zero although the read has ended, because the callback is only queued. The next wait
  // runs the main queue and lets it through.
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(support::runMainUntil([&] { return failures == 1; }));
}

// --- Server pages

class MicroblogTimeLinePageTest : public MicroblogServiceTest {
 protected:
  // The signed-in user is process-wide, and a test here signs one in.
  void TearDown() override { UCManager::setCurrentUser(nullptr); }

  std::shared_ptr<MicroblogTimeLineProtocol> service =
      MicroblogServiceManager::currentManager()->timeLineService();
};

// Compares the path, the optional max_mid and the common parameters of each named timeline.
TEST_F(MicroblogTimeLinePageTest, NamedPagesBindTheirNameIdAndMaxId) {
  struct Case {
    const char* name;
    std::function<void(MicroblogTimeLineProtocol&, MicroblogTimeLineProtocol::Page, MicroblogFailure)> call;
    const char* path;
    const char* maxMid;  // "" for none
  };
  // A max id of 0 asks for the newest posts and sends no max_mid, while 123 is sent as it is. The
  // followed timeline takes its id from the signed-in user, 7. The circle "c 1" has its space
  // escaped, giving "c%201". The argument order differs: the user's list takes its max id third,
  // the others first.
  const std::vector<Case> cases = {
      {"square newest", [](auto& s, auto ok, auto f) { s.getSquareMicroBlogList(0, false, 20, ok, f); },
       "/v0.1/timelines/square/0", ""},
      {"square older", [](auto& s, auto ok, auto f) { s.getSquareMicroBlogList(123, false, 20, ok, f); },
       "/v0.1/timelines/square/0", "123"},
      {"followed users", [](auto& s, auto ok, auto f) { s.getFollowUserMicroBlogList(5, false, 20, ok, f); },
       "/v0.1/timelines/rss/7", "5"},
      {"one user", [](auto& s, auto ok, auto f) { s.getUserMicroBlogList(12, false, 0, 20, ok, f); },
       "/v0.1/timelines/user/12", ""},
      {"circle", [](auto& s, auto ok, auto f) { s.getCircleMicroBlogList(8, "c 1", false, 20, ok, f); },
       "/v0.1/timelines/community/c%201", "8"},
  };
  auto user = std::make_shared<UCUser>();
  user->setUid(7);
  auto current = UCManager::newCurrentUser();
  current->setUser(user);
  UCManager::setCurrentUser(current);
  server.respond("GET", "/v0.1/timelines/.*", 200, page("p"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The helper onlyRequest expects exactly one request, so those of the previous case have to go
    // first.
    server.clearRequests();
    const auto got = await<MicroblogDetailList>([&](auto ok, auto f) { c.call(*service, ok, f); });
    ASSERT_TRUE(got.result);
    EXPECT_EQ(got.result->items.at(0).microBlogID, "p");
    const auto request = onlyRequest();
    EXPECT_EQ(request.target.substr(0, request.target.find('?')), c.path);
    EXPECT_EQ(request.param("max_mid"), c.maxMid);
    // Looking up a missing parameter also gives an empty string, so the count is needed to tell
    // "not sent" from "sent empty".
    EXPECT_EQ(request.params.count("max_mid"), *c.maxMid ? 1u : 0u);
    EXPECT_EQ(request.param("$count"), "false");
    EXPECT_EQ(request.param("$limit"), "20");
  }
}

TEST_F(MicroblogTimeLinePageTest, ASquarePageFailsOnAnAnswerThatIsNoPage) {
  for (const auto& bad : answersThatAreNoPage()) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", "/v0.1/timelines/square/0", 200, bad.body);
    const auto got = await<MicroblogDetailList>(
        [&](auto ok, auto f) { service->getSquareMicroBlogList(0, false, 20, ok, f); });
    EXPECT_FALSE(got.result);
    ASSERT_TRUE(got.error);
    // Some bodies are turned down before they are mapped to a page, and their error may carry
    // another domain. Only those that reach the mapping must report the adapter's.
    if (bad.reachesTheMapping) {
      EXPECT_EQ(got.error->domain, ModelJSONAdapter::kErrorDomain);
    }
  }
}

// The offset comes before the limit: 40 is where the page starts and 20 is its size.
TEST_F(MicroblogTimeLinePageTest, HandPickedPagesSendTheirOffsetAndScope) {
  server.respond("GET", "/v0.1/timelines/handpicked", 200, page("h"));
  const auto got = await<MicroblogDetailList>(
      [&](auto ok, auto f) { service->getHandpickMicroBlogListWithIsNeedCount(true, 40, 20, 3, 9, ok, f); });
  ASSERT_TRUE(got.result);
  const auto request = onlyRequest();
  EXPECT_EQ(request.param("$offset"), "40");
  EXPECT_EQ(request.param("$count"), "true");
  EXPECT_EQ(request.param("vorgId"), "9");
  EXPECT_EQ(request.param("orgId"), "3");
}

// The keyword and the city are free text within the path, while the type and id of the scope
// travel as query parameters.
TEST_F(MicroblogTimeLinePageTest, TopicKeywordsAreEscapedOnceAndScopesFollowTheType) {
  struct Case {
    std::optional<std::string> type, id;
    const char* scopeType;  // "" for none
    const char* scopeId;
  };
  // No type and type "0" both send no scope, even when an id such as "42" is given. Type "1"
  // without an id sends the type alone, and "2" with "15" sends both.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, "", ""},
      {"0", "42", "", ""},
      {"1", std::nullopt, "1", ""},
      {"2", "15", "2", "15"},
  };
  server.respond("GET", "/v0.1/timelines/tags/.*", 200, page("t"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scopeType);
    server.clearRequests();
    const auto got = await<MicroblogDetailList>([&](auto ok, auto f) {
      service->getTopicMicroBlogListWithKeyword("数学", c.type, c.id, false, 0, 20, ok, f);
    });
    ASSERT_TRUE(got.result);
    const auto request = onlyRequest();
    // The two characters are three UTF-8 bytes each, E6 95 B0 and E5 AD A6. Escaping twice would
    // turn each percent sign into "%25" and search for the wrong word.
    EXPECT_EQ(request.target.substr(0, request.target.find('?')), "/v0.1/timelines/tags/%E6%95%B0%E5%AD%A6");
    EXPECT_EQ(request.params.count("scope_type"), *c.scopeType ? 1u : 0u);
    EXPECT_EQ(request.param("scope_type"), c.scopeType);
    EXPECT_EQ(request.params.count("scope_id"), *c.scopeId ? 1u : 0u);
    EXPECT_EQ(request.param("scope_id"), c.scopeId);
  }

  // A city stays one path segment.
  server.respond("GET", "/v0.1/timelines/city/.*", 200, page("c"));
  server.clearRequests();
  // The slash in the city must become "%2F"; left as it is, it would split the name into two
  // segments and address another path.
  const auto city = await<MicroblogDetailList>(
      [&](auto ok, auto f) { service->getSameCityMicroblogList("北京/朝阳", false, 7, 20, ok, f); });
  ASSERT_TRUE(city.result);
  const auto request = onlyRequest();
  EXPECT_EQ(request.target.substr(0, request.target.find('?')),
            "/v0.1/timelines/city/%E5%8C%97%E4%BA%AC%2F%E6%9C%9D%E9%98%B3");
  EXPECT_EQ(request.param("max_mid"), "7");

  // A topic page that does not read fails and is logged.
  LogCapture log;
  server.respond("GET", "/v0.1/timelines/tags/.*", 200, R"({"items": 3})");
  const auto broken = await<MicroblogDetailList>(
      [&](auto ok, auto f) { service->getTopicMicroBlogListWithKeyword("x", "0", "", false, 0, 20, ok, f); });
  EXPECT_TRUE(broken.error);
  EXPECT_NE(log.all().find("get topic weibo list error "), std::string::npos) << log.all();
}

TEST_F(MicroblogTimeLinePageTest, PinnedItemsAndHotRankings) {
  server.respond("GET", "/v0.1/hotlists/top_info", 200,
                 R"([{"top_id": "t1", "title": "a"}, {"top_id": "t2"}])");
  const auto pinned =
      await<std::vector<MicroblogHotInfo>>([&](auto ok, auto f) { service->getMicroBlogHotList(ok, f); });
  ASSERT_TRUE(pinned.result);
  ASSERT_EQ(pinned.result->size(), 2u);
  EXPECT_EQ(pinned.result->at(1).top_id, "t2");
  // The caller gives no limit for the pinned items; the service itself asks for 100.
  EXPECT_EQ(onlyRequest().param("$limit"), "100");

  server.clearRequests();
  server.respond("GET", "/v0.1/hotlists/3", 200,
                 R"({"count": 1, "items": [{"score": 2.5, "value": {"id": "hot"}}]})");
  // A start time of 0 means none. Comparing the whole parameter map shows that it is left out and
  // that only the page and size are sent.
  const auto ranking = await<MicroblogHotWeiboList>(
      [&](auto ok, auto f) { service->getHotMicroblogListWithlistType(3, 0, 1, 20, true, ok, f); });
  ASSERT_TRUE(ranking.result);
  ASSERT_EQ(ranking.result->items.size(), 1u);
  EXPECT_EQ(ranking.result->items[0].microblogInfo->microBlogID, "hot");
  auto request = onlyRequest();
  EXPECT_EQ(request.params, (std::multimap<std::string, std::string>{{"page", "1"}, {"size", "20"}}));

  server.clearRequests();
  // Now a start time and both ids are given, and each has to appear in the query. Only the request
  // matters here, so the answer is not kept.
  await<MicroblogHotWeiboList>([&](auto ok, auto f) {
    service->getHotMicroblogListWithlistType(3, 1700000000, 2, 20, false, 3, 9, ok, f);
  });
  request = onlyRequest();
  EXPECT_EQ(request.param("start_time"), "1700000000");
  EXPECT_EQ(request.param("orgId"), "3");
}

TEST_F(MicroblogTimeLinePageTest, DeletingAPinnedItem) {
  server.respond("DELETE", "/v0.1/hotlists/top_info/t1", 200, R"({"top_id": "t1"})");
  // There are two layers of optional: the outer one tells whether the success callback ran, the
  // inner one whether the answer held an item. Both are checked before the id is read.
  const auto deleted = await<std::optional<MicroblogHotInfo>>(
      [&](auto ok, auto f) { service->deleteMicroBlogHotInfo("t1", ok, f); });
  ASSERT_TRUE(deleted.result && *deleted.result);
  EXPECT_EQ((*deleted.result)->top_id, "t1");

  // A blank id would address the whole list: refused, and still answered.
  server.clearRequests();
  for (const std::string blank : {"", "  "}) {
    const auto refused = await<std::optional<MicroblogHotInfo>>(
        [&](auto ok, auto f) { service->deleteMicroBlogHotInfo(blank, ok, f); });
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, MicroblogBaseService::kArgumentErrorDomain);
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

// Each of these ids ends the path, so a blank one would address something else. A string of spaces
// counts as blank too. The refusal comes through the failure callback, and await also checks that
// it comes just once.
TEST_F(MicroblogTimeLinePageTest, BlankIdsInTheLastPathSegmentAreRefused) {
  using Call =
      std::function<void(MicroblogTimeLineProtocol&, MicroblogTimeLineProtocol::Page, MicroblogFailure)>;
  const std::vector<std::pair<const char*, Call>> cases = {
      {"circle page", [](auto& s, auto ok, auto f) { s.getCircleMicroBlogList(0, "", false, 20, ok, f); }},
      {"cached circle",
       [](auto& s, auto ok, auto f) {
         s.getCircleMicroBlogListFromDBWithCircleId(" ", false, 20, false, ok, f);
       }},
      {"topic", [](auto& s, auto ok,
                   auto f) { s.getTopicMicroBlogListWithKeyword("", "0", "", false, 0, 20, ok, f); }},
      {"city", [](auto& s, auto ok, auto f) { s.getSameCityMicroblogList(" ", false, 0, 20, ok, f); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    const auto refused = await<MicroblogDetailList>([&](auto ok, auto f) { call(*service, ok, f); });
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, MicroblogBaseService::kArgumentErrorDomain);
  }
  // The refusals are made before anything is sent, so the server has seen nothing after all the
  // cases.
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace

namespace {

// Builds a vote record with just the id, title and number of participants, the parts that show
// which version of it was kept.
MicroblogVoteInfoAndResult vote(const std::string& id, std::int64_t joined) {
  MicroblogVoteInfo info;
  info.vote_id = id;
  info.title = "trip " + id;
  info.join_num = joined;
  MicroblogVoteInfoAndResult kept;
  kept.voteInfo = info;
  return kept;
}

// Turns votes into text such as "v1=3", so that a mismatch is readable. It dereferences the vote
// and its id without checking, so both must be present.
std::vector<std::string> joined(const std::vector<MicroblogVoteInfoAndResult>& votes) {
  std::vector<std::string> out;
  for (const auto& v : votes)
    out.push_back(*v.voteInfo->vote_id + "=" + std::to_string(v.voteInfo->join_num));
  return out;
}

}  // namespace

// The vote results a page's cards showed are kept beside the page: after a restart without a
// network the cached page brings them, as the last vote read replaced them; another page has none.
TEST_F(MicroblogTimeLineTest, AfterARestartOfflineTheSquaresPageBringsTheVotesItsCardsLastShowed) {
  // Two identities have to be kept in step in this test: the user center's current user and the
  // cache store's member. Wherever one changes below, the other changes with it.
  signIn(7);
  // The member the cache store keeps rows under.
  const auto cacheMember = std::make_shared<TestMember>();
  cacheMember->seq = "7";
  VXRMemberWrapper::sharedInstance().setMemberInstance(cacheMember);
  std::optional<MicroblogDetailList> seen;
  // The result is cleared before each read, so a failed read gives an empty optional and not the
  // list of the previous call.
  const auto square = [&](bool forced) {
    seen.reset();
    cached([&](auto, auto failed) {
      service->getMicroBlogLatestListIsneedcount(
          false, 20, forced, 0, 0, [&](const MicroblogDetailList& list) { seen = list; }, failed);
    });
    return seen;
  };
  server.respond("GET", "/v0.1/timelines/square/0", 200, page("a"));
  ASSERT_TRUE(square(true));
  // Copied out, since the next read clears the page it came from. It is the key that the votes are
  // filed under.
  const std::string keptUnder = seen->keptUnder;
  ASSERT_FALSE(keptUnder.empty());
  EXPECT_TRUE(seen->keptVotes.empty());
  // Taken while member 7 is signed in and passed along with each write, so that a late answer can
  // be compared with whoever is signed in by then.
  const std::string member = VXRCacheProxyDb::memberSeqString();
  // The stored votes go from v1=2, v2=5 to v1=3, v2=5 by the second write, and the update then
  // makes v2=6. An update changes a vote that is already kept and never adds one, so v9 is
  // refused.
  ASSERT_TRUE(MicroblogKeptVotes::keep(keptUnder, member, {vote("v1", 2), vote("v2", 5)}));
  ASSERT_TRUE(MicroblogKeptVotes::keep(keptUnder, member, {vote("v1", 3), vote("v2", 5)}))
      << "the next read replaces";
  ASSERT_TRUE(MicroblogKeptVotes::update(keptUnder, member, vote("v2", 6))) << "a vote cast";
  EXPECT_FALSE(MicroblogKeptVotes::update(keptUnder, member, vote("v9", 1)))
      << "a vote the page does not show";

  // Answers that come after another member signed in write nothing, for either of them.
  signIn(8);
  cacheMember->seq = "8";
  // Makes sure the switch really changed the member; if it had not, the refusals below would prove
  // nothing.
  ASSERT_NE(VXRCacheProxyDb::memberSeqString(), member);
  EXPECT_FALSE(MicroblogKeptVotes::keep(keptUnder, member, {vote("v1", 9), vote("v2", 9)}));
  EXPECT_FALSE(MicroblogKeptVotes::update(keptUnder, member, vote("v2", 9)));
  EXPECT_FALSE(MicroblogKeptVotes::read(keptUnder)) << "the next member's page keeps nothing of them";
  signIn(7);
  cacheMember->seq = "7";

  ASSERT_TRUE(startAgainOffline());
  ASSERT_TRUE(square(false));
  // The key is derived from the request and not from the running app, so it survives the restart
  // and leads back to the stored votes.
  EXPECT_EQ(seen->keptUnder, keptUnder) << "the same request, the same key";
  // Neither the 9s tried under the other member nor v9 may show up here.
  EXPECT_EQ(joined(seen->keptVotes), (std::vector<std::string>{"v1=3", "v2=6"}));

  // A user's timeline is another request and so has another key; its page must not pick up the
  // votes kept for the square.
  server.respond("GET", "/v0.1/timelines/user/12", 200, page("mine"));
  std::optional<MicroblogDetailList> mine;
  cached([&](auto, auto failed) {
    service->getUserMicroBlogListFromDBWithUID(
        12, false, 20, true, 0, 0, [&](const MicroblogDetailList& list) { mine = list; }, failed);
  });
  ASSERT_TRUE(mine);
  EXPECT_NE(mine->keptUnder, keptUnder);
  EXPECT_TRUE(mine->keptVotes.empty());
}

// A record under the page's key that is damaged, or that another kind of record wrote, reads as
// none, as does a page with no key.
TEST_F(MicroblogTimeLineTest, AKeptVotesRecordThatIsDamagedOrForeignReadsAsNone) {
  // Any text that is not empty will do as a key here, as the records are written to the store
  // directly and no page is read.
  const std::string keptUnder = "http://host/timelines/square/0 {}";
  const auto store = VXRCacheProxyDb::currentCacheDb();
  const VXRApi votesApi(MBPublicBlogDao::kNamespace, MicroblogKeptVotes::kApiName);
  const struct {
    const char* name;
    VXRApi api;
    const char* data;
  } records[] = {
      {"no JSON", votesApi, "{\"votes\": ["},
      {"votes no list", votesApi, R"({"votes": "v1"})"},
      {"a vote no record", votesApi, R"({"votes": [7]})"},
      {"a vote of the wrong shape", votesApi, R"({"votes": [{"vote_info": "x"}]})"},
      {"a vote without an id", votesApi, R"({"votes": [{"vote_info": {"title": "t"}}]})"},
      {"another kind of record", VXRApi(MBPublicBlogDao::kNamespace, MBPublicBlogDao::kApiName),
       R"({"votes": [{"vote_info": {"id": "v1"}}]})"},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.name);
    // Each pass writes under the same record key. Asserting the write first shows that a missing
    // result comes from what was stored and not from a failed write.
    ASSERT_TRUE(store->updateDetailCache(MicroblogKeptVotes::recordKey(keptUnder), record.api, 0, record.data,
                                         3600, 0));
    EXPECT_FALSE(MicroblogKeptVotes::read(keptUnder));
  }
  // The counterpart to the cases above: the same data under the right kind is read back, so the
  // refusals were not caused by the key or the way of writing.
  ASSERT_TRUE(store->updateDetailCache(MicroblogKeptVotes::recordKey(keptUnder), votesApi, 0,
                                       R"({"votes": [{"vote_info": {"id": "v1"}}]})", 3600, 0));
  ASSERT_TRUE(MicroblogKeptVotes::read(keptUnder));
  EXPECT_EQ(MicroblogKeptVotes::read(keptUnder)->size(), 1u);
  // An empty key is what a page without one carries. Reading gives nothing and keeping reports
  // false, so such pages never share a record.
  EXPECT_FALSE(MicroblogKeptVotes::read(""));
  EXPECT_FALSE(MicroblogKeptVotes::keep("", VXRCacheProxyDb::memberSeqString(), {vote("v1", 1)}));
}
