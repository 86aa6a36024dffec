/*
 * Runs the IMSMyGroups facade against a local test server and real stores, covering its cached
 * lookups (entity groups, sessions, two-person details, agents) and the do-not-disturb load that
 * ends in the mute store. The fixture points the hosts at the server and hands the DAOs over
 * through Sources; lookups that may block go through offMain, and request counts tell a cached
 * answer from a fetched one. The do-not-disturb tests build facades of their own whose callbacks
 * record notices and replacements under a mutex, and they move the platform clock by hand to let
 * retries run. The last tests check what the mute list and the deleted conversations leave on
 * disk, once with a child process whose writes are refused.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ContactsServiceTest.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMInboxSetting.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMSAgentDao.h"
#include "im/sdk/db/addressbook/IMSEntityGroupDB.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

using namespace std::chrono_literals;

namespace {

// Runs a lookup that blocks for the network off the test thread, waiting a bounded time.
template <class F>
auto offMain(F lookup) {
  // std::launch::async forces a thread for the lookup. Under the default policy it could be
  // deferred until get(), and wait_for would then never report ready.
  auto result = std::async(std::launch::async, std::move(lookup));
  // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
  // returns a value. After a timeout get() still waits for the lookup to end, which it must, since
  // the lambdas passed in refer to the caller's locals.
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return result.wait_for(0s) == std::future_status::ready; }, 20s));
  return result.get();
}

class IMSMyGroupsEntityGroupsTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    // One server plays both hosts; the prefixes /t and /a keep their routes apart, so the path of
    // a request shows which host setting it went through.
    setIMCoreToolSDK_API_HOST(server.baseUrl() + "/t");
    setIMAgentSDK_API_HOST(server.baseUrl() + "/a");
    // A fatal failure here skips the test body but not TearDown, which then resets a facade that
    // is still null.
    ASSERT_TRUE(openDatabase());
    groupDB = dao<IMGroupInfoDao>();
    entityDB = dao<IMSEntityGroupDB>();
    agentDB = dao<IMSAgentDao>();
    IMSMyGroups::Sources sources;
    sources.uid = 1001;
    sources.groupDB = groupDB;
    sources.entityGroupDB = entityDB;
    sources.agentDB = agentDB;
    // Not started: these lookups need no group sync.
    groups = std::make_shared<IMSMyGroups>(std::move(sources));
  }
  void TearDown() override {
    // The facade goes first and pending work is settled before the base class takes down what both
    // of them use.
    groups.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }
  // Whole seconds of the platform clock. It moves only when a test advances it, so an expiry can
  // be compared for equality, not just within a range.
  std::uint64_t now() const { return static_cast<std::uint64_t>(plat::Date::now().secondsSince1970); }

  std::shared_ptr<IMGroupInfoDao> groupDB;
  std::shared_ptr<IMSEntityGroupDB> entityDB;
  std::shared_ptr<IMSAgentDao> agentDB;
  std::shared_ptr<IMSMyGroups> groups;
};

}  // namespace

TEST_F(IMSMyGroupsEntityGroupsTest, EntityGroupsAreFetchedOnceAndEmptyAnswersCacheNothing) {
  // The id 9000000001 is above 4294967295, so it would not survive being held in 32 bits on its
  // way through the lookup.
  server.get("/t/groups", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    response.body = request.param("convid") == "c1"
                        ? R"({"total":1,"items":[{"convid":"c1","gid":9000000001,"grouptype":3}]})"
                        : R"({"total":0,"items":[]})";
  });
  const auto entity = offMain([&] { return groups->getEntityGroupInfoByConvid("c1"); });
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->groupId, "9000000001");
  EXPECT_EQ(entity->entityGroupType, 3);
  // Answered from what the lookup above cached, so the count stays at one. This call gives the id
  // as a number, while the entity holds it as text.
  EXPECT_EQ(offMain([&] { return groups->getGroupIdFromConvid("c1"); }), 9000000001u);
  EXPECT_EQ(requestsTo("/t/groups"), 1u);

  // c2 has no entity group: the lookup gives nothing and the id comes back as 0. Neither call
  // remembers that, so each one asks the server, and the count goes from 1 to 1 + 2 = 3.
  EXPECT_FALSE(offMain([&] { return groups->getEntityGroupInfoByConvid("c2"); }));
  EXPECT_EQ(offMain([&] { return groups->getGroupIdFromConvid("c2"); }), 0u);
  EXPECT_EQ(requestsTo("/t/groups"), 3u);
}

TEST_F(IMSMyGroupsEntityGroupsTest, TheGroupListAnswersAGroupIdWithoutAsking) {
  ASSERT_TRUE(groupDB->saveGroup(IMSGroup{42, "Team", "", "", 0, 1, 11, "c42"}));
  EXPECT_EQ(offMain([&] { return groups->getGroupIdFromConvid("c42"); }), 42u);
  // Counts requests on every path, so a lookup that turned to another route would be noticed too.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(IMSMyGroupsEntityGroupsTest, SessionsComeFromMemoryThenTheTableThenTheServer) {
  std::atomic<int> issued = 0;
  // Each answer carries its own number, so "s1" to "s4" tell which request a session came from: a
  // repeated name means it was cached, a new one that it was fetched.
  server.post("/t/conversations/c1/content/session", [&issued](const auto&, auto& response) {
    ++issued;
    response.contentType = "application/json";
    response.body =
        R"({"img_path":"/img","session":"s)" + std::to_string(issued.load()) + R"(","expires":60})";
  });
  // Declared after `issued` and therefore destroyed before it: the server stops while the counter
  // its handler refers to still exists, also when an ASSERT leaves the test early.
  const support::StopOnExit stopFirst(server);
  // An empty conversation id is turned away without a request, so this call needs no offMain and
  // does not add to `issued`.
  EXPECT_FALSE(groups->getEntityGroupSession("", false));
  const auto first = offMain([&] { return groups->getEntityGroupSession("c1", false); });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->session, "s1");
  // The server sends a lifetime of 60 seconds; what is kept is the moment it runs out.
  EXPECT_EQ(first->expiredTimeSince1970, now() + 60);
  EXPECT_EQ(entityDB->entityGroupSessionByConvId("c1")->session, "s1");
  EXPECT_EQ(offMain([&] { return groups->getEntityGroupSession("c1", false); })->session, "s1");
  EXPECT_EQ(issued, 1);

  // Another run of the facade finds the stored session.
  IMSMyGroups::Sources sources;
  sources.uid = 1001;
  sources.entityGroupDB = entityDB;
  // This facade has an empty memory and only the session table, so "s1" can come from nowhere but
  // the table. The lookup needs no network and runs on the test thread.
  IMSMyGroups later(std::move(sources));
  EXPECT_EQ(later.getEntityGroupSession("c1", false)->session, "s1");

  // A refresh replaces it in memory and in the table.
  EXPECT_EQ(offMain([&] { return groups->getEntityGroupSession("c1", true); })->session, "s2");
  EXPECT_EQ(entityDB->entityGroupSessionByConvId("c1")->session, "s2");

  // Expiring exactly now counts as expired.
  time.advance(60s);
  // "s2" was issued for 60 seconds and the clock has moved by exactly 60, so now() equals its
  // expiry.
  EXPECT_EQ(offMain([&] { return groups->getEntityGroupSession("c1", false); })->session, "s3");
  // An expired stored session is not handed out either: a new run fetches anew.
  time.advance(60s);
  IMSMyGroups::Sources next;
  next.uid = 1001;
  next.entityGroupDB = entityDB;
  IMSMyGroups fresh(std::move(next));
  EXPECT_EQ(offMain([&] { return fresh.getEntityGroupSession("c1", false); })->session, "s4");
  // First load, refresh and two expiries make four requests; the lookup through `later` added
  // none.
  EXPECT_EQ(issued, 4);
}

TEST_F(IMSMyGroupsEntityGroupsTest, ARefusedSessionReportsTheError) {
  server.respond("POST", "/t/conversations/c9/content/session", 403, R"({"error_code":"IMG/FORBIDDEN"})");
  // Written by the lookup on its own thread. Reading it below is in order because offMain has
  // returned, and get() on the future comes after the write.
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return groups->getEntityGroupSession("c9", false, &error); }));
  EXPECT_TRUE(error);
}

TEST_F(IMSMyGroupsEntityGroupsTest, TwoPersonDetailsAreFoundByAnyKeyOnceCached) {
  server.get("/t/group_p2p", [](const auto& request, auto& response) {
    response.contentType = "application/json";
    // member1 comes as text while member2 and ctime come as numbers; the detail gives member2 and
    // createTime as text.
    response.body =
        request.param("convid") == "p1"
            ? R"({"total":1,"items":[{"gid":77,"convid":"p1","member1":"1001","member2":2002,"ctime":5}]})"
            : R"({"total":0,"items":[]})";
  });
  const auto detail = offMain([&] { return groups->getGroupP2PDetailByConvId("p1"); });
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->member2, "2002");
  EXPECT_EQ(detail->createTime, "5");
  // The lookup by conversation also made the detail available under its gid, 77, and under the
  // other member's URI, 2002. Both calls give an equal detail and the count stays at one.
  EXPECT_EQ(offMain([&] { return groups->getGroupP2PDetailByGid(77); }), detail);
  EXPECT_EQ(offMain([&] { return groups->getGroupP2PDetailByToUri("2002"); }), detail);
  EXPECT_EQ(requestsTo("/t/group_p2p"), 1u);
  // A lookup sends just the key it was asked by, with no other parameter beside it.
  ASSERT_EQ(server.requests().front().params.size(), 1u);

  // The user's own URI means the conversation with oneself, not this one.
  EXPECT_FALSE(offMain([&] { return groups->getGroupP2PDetailByToUri("1001"); }));
  // 1001 is member1 of the cached detail as well as the facade's uid. The request shows that the
  // cached detail was not taken for a match and the server was asked instead.
  EXPECT_EQ(server.requests().back().param("to_uri"), "1001");
  // An empty URI is refused without a request: the two counted below are those for "p1" and
  // "1001".
  EXPECT_FALSE(groups->getGroupP2PDetailByToUri(""));
  EXPECT_EQ(requestsTo("/t/group_p2p"), 2u);
}

TEST_F(IMSMyGroupsEntityGroupsTest, AgentsComeFromTheTableThenTheServer) {
  IMSAgentUser news;
  news.uri = "900";
  news.agent = "PSP";
  news.agentUser = "7";
  news.cacheName = "Campus news";
  ASSERT_TRUE(agentDB->saveAgent(news));
  server.get("/a/agents/users/1000", [](const auto&, auto& response) {
    response.contentType = "application/json";
    response.body = R"({"uri":1000,"agent":"HELP","agentuser":"8","cachename":"Helpdesk"})";
  });
  groups->getAgentList();
  // Agent 900 is in the table alone and the server has no route for it. The lookup runs on the
  // test thread because it needs no request.
  EXPECT_EQ(groups->getAgentUserByUri("900")->cacheName, "Campus news");
  const auto fetched = offMain([&] { return groups->getAgentUserByUri("1000"); });
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->uri, "1000");
  // The fetched agent is written to the table under the text form of the numeric uri, so a later
  // facade can find it there.
  EXPECT_EQ(agentDB->getAgentByUri("1000")->cacheName, "Helpdesk");
  EXPECT_EQ(offMain([&] { return groups->getAgentUserByUri("1000"); }), fetched);
  EXPECT_EQ(server.requestCount(), 1u);
  // Placed after the count, so that a request for this unknown agent does not disturb it.
  EXPECT_FALSE(offMain([&] { return groups->getAgentUserByUri("1234"); }));
}

TEST_F(IMSMyGroupsEntityGroupsTest, TheDoNotDisturbListReachesTheMuteStoreAfterAFailure) {
  plat::Reachability::shared()->startMonitoring();
  std::atomic<int> calls = 0;
  server.get("/t/conversations/policies/nodisturb", [&calls](const auto&, auto& response) {
    response.contentType = "application/json";
    // The first call fails and each later one succeeds, so a notice can only come from a retry.
    if (++calls == 1) {
      response.status = 500;
      response.body = R"({"error_code":"IMG/BUSY"})";
      return;
    }
    response.body = R"({"items":[{"convid":"c1","no_disturb":1}]})";
  });
  const support::StopOnExit stopFirst(server);
  // Guards `notices` and `saved`: the callbacks may run on another thread than the one polling
  // below.
  std::mutex mutex;
  std::vector<int> notices;
  plat::Value saved;
  IMSMyGroups::Sources sources;
  sources.uid = 1001;
  sources.postNotice = [&](int type) {
    std::lock_guard lock(mutex);
    notices.push_back(type);
  };
  sources.replaceMuteSettings = [&](const plat::Value& answer) {
    std::lock_guard lock(mutex);
    saved = answer;
  };
  auto facade = std::make_shared<IMSMyGroups>(std::move(sources));
  facade->getMuteNotificationListFromServer();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return server.requestCount() == 1; }));
  // The request count rises before the client has read the answer. Settling lets the failure be
  // handled, so that the check for no notice means something.
  time.settle();
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(notices.empty());
  }
  // The retry waits a second on the platform clock.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    // One step per poll rather than a single advance: the retry's timer may be set only after the
    // failed answer is read, and an advance made before that would not release it.
    time.advance(1s);
    std::lock_guard lock(mutex);
    return !notices.empty();
  }));
  EXPECT_EQ(notices, std::vector<int>{IMSMyGroups::kNoticeNoDisturbLoaded});
  EXPECT_EQ(saved["items"].arrayItems().at(0)["convid"].stringValue(), "c1");
  const auto request = server.requests().back();
  // The retry asks for the whole list from its start, in pages of 200.
  EXPECT_EQ(request.param("update_time"), "0");
  EXPECT_EQ(request.param("$offset"), "0");
  EXPECT_EQ(request.param("$limit"), "200");
  facade.reset();
}

// A do-not-disturb list of `count` entries "c0", "c1", ... served in pages of at most `cap`.
struct NoDisturbServer {
  int count = 0;
  // The page size the server allows. The requested $limit applies as well, and the smaller of the
  // two wins.
  int cap = 200;
  // With `total` the load can stop as soon as it has that many entries. Without it the end shows
  // only in a page shorter than asked for.
  bool total = false;
  int failAtOffset = -1;  // answers 500 once at that offset
  // At this offset the answer lacks its "items" key altogether, which is not the same as an empty
  // list. Offsets start at 0, so -1 switches both of these faults off.
  int itemlessAtOffset = -1;
};

struct NoDisturbLoad {
  std::mutex mutex;
  std::vector<int> notices;
  std::vector<plat::Value> replacements;
};

// The callbacks keep a reference to `load`, so it has to outlive the facade and any load still
// running. No DAO is set, as the do-not-disturb load does without them here.
std::shared_ptr<IMSMyGroups> noDisturbFacade(NoDisturbLoad& load) {
  IMSMyGroups::Sources sources;
  sources.uid = 1001;
  sources.postNotice = [&load](int type) {
    std::lock_guard lock(load.mutex);
    load.notices.push_back(type);
  };
  sources.replaceMuteSettings = [&load](const plat::Value& answer) {
    std::lock_guard lock(load.mutex);
    load.replacements.push_back(answer);
  };
  return std::make_shared<IMSMyGroups>(std::move(sources));
}

// The do-not-disturb list passes the same gate as every reload: one whose pages never reach its
// total is not asked again at the next start, only after the hold.
TEST_F(IMSMyGroupsEntityGroupsTest, ADoNotDisturbListThatNeverEndsIsNotAskedAgainAtEachStart) {
  plat::Reachability::shared()->startMonitoring();
  // Ignores the offset: each request gets c0 to c199 and a total of 100000. The second page
  // therefore brings nothing new, although the total promises much more.
  server.get("/t/conversations/policies/nodisturb", [](const auto&, auto& response) {
    plat::Value items = plat::Value::array();
    for (int i = 0; i < 200; ++i)
      items.push_back(plat::Value::dictionary({{"convid", "c" + std::to_string(i)}, {"no_disturb", 1}}));
    response.contentType = "application/json";
    response.body = plat::Value::dictionary({{"total", 100000}, {"items", items}}).toJSON();
  });
  NoDisturbLoad load;
  // Each call stands for a start of the program with a facade of its own. The wait is on the log
  // because an unfinished load posts no notice, and the capture is new each time so that a line
  // from an earlier start cannot end it.
  const auto startOnce = [&](const char* line) {
    LogCapture log;
    auto facade = noDisturbFacade(load);
    facade->getMuteNotificationListFromServer();
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      time.advance(1s);
      return log.all().find(line) != std::string::npos;
    }));
    // The test's own hold is dropped and the watch then expires once the load has let go too.
    // After that the request count no longer moves.
    const std::weak_ptr<IMSMyGroups> watch = facade;
    facade.reset();
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return watch.expired(); }));
  };
  startOnce("do-not-disturb list did not end");
  const std::size_t ended = server.requestCount();
  // The first page and one more that repeated it.
  EXPECT_EQ(ended, 2u);
  startOnce("do-not-disturb reload not started");
  // The hold is shared between facades: the second one, though new, sends nothing.
  EXPECT_EQ(server.requestCount(), ended);
  time.advance(IMSReloadGate::kHoldAfterUnfinished);
  startOnce("do-not-disturb list did not end");
  EXPECT_EQ(server.requestCount(), 2 * ended);
  std::lock_guard lock(load.mutex);
  EXPECT_TRUE(load.replacements.empty()) << "a list that never ended replaces nothing";
}

TEST_F(IMSMyGroupsEntityGroupsTest, EveryDoNotDisturbPageReachesTheMuteStoreInOneReplacement) {
  plat::Reachability::shared()->startMonitoring();
  NoDisturbServer list;
  std::mutex listMutex;
  server.get("/t/conversations/policies/nodisturb", [&](const auto& request, auto& response) {
    std::lock_guard lock(listMutex);
    response.contentType = "application/json";
    const int offset = std::stoi(request.param("$offset"));
    if (offset == list.failAtOffset) {
      // Clears itself, so the retry at the same offset gets its page.
      list.failAtOffset = -1;
      response.status = 500;
      response.body = R"({"code":"IMG/BUSY"})";
      return;
    }
    plat::Value items = plat::Value::array();
    // The end of the list, the server's cap and the requested limit bound a page; the smallest
    // counts. For 450 entries at offset 398 that is min(450, 598, 598) = 450, a page of 52.
    const int end = std::min({list.count, offset + list.cap, offset + std::stoi(request.param("$limit"))});
    for (int i = offset; i < end; ++i)
      items.push_back(plat::Value::dictionary({{"convid", "c" + std::to_string(i)}, {"no_disturb", 1}}));
    plat::Value answer = plat::Value::dictionary();
    if (offset != list.itemlessAtOffset) answer["items"] = items;
    if (list.total) answer["total"] = list.count;
    response.body = answer.toJSON();
  });
  const support::StopOnExit stopFirst(server);
  struct Case {
    const char* name;
    NoDisturbServer list;
    std::vector<std::string> offsets;  // asked for, in order
    bool replaced;
  };
  // Consecutive pages share one entry. With 450 entries the first page holds 0 to 199, the next
  // starts at 199 and holds up to 398, and the last, from 398, is short and ends the load. With
  // 400 the second page is still full, so a third is needed, holding just 398 and 399. With a cap
  // of 2 and a total of 5 the pages are 0-1, 1-2, 2-3 and 3-4, and the load stops there because it
  // has five entries.
  const Case cases[] = {
      // Each page after the first starts on the last item read.
      {"three pages, a failure in between",
       {.count = 450, .failAtOffset = 199},
       {"0", "199", "199", "398"},
       true},
      {"full last page, then one of its last item", {.count = 400}, {"0", "199", "398"}, true},
      {"server pages shorter than asked, with a total",
       {.count = 5, .cap = 2, .total = true},
       {"0", "1", "2", "3"},
       true},
      {"nothing muted", {.count = 0}, {"0"}, true},
      // No answer: asked again, never past it.
      {"a later page without its list", {.count = 450, .itemlessAtOffset = 199}, {"0", "199"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(listMutex);
      // The route is registered once and reads `list` at each request, so replacing it under the
      // mutex switches the server to the next case.
      list = c.list;
    }
    server.clearRequests();
    NoDisturbLoad load;
    auto facade = noDisturbFacade(load);
    facade->getMuteNotificationListFromServer();
    // Retries wait a second on the platform clock.
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      time.advance(1s);
      std::lock_guard lock(load.mutex);
      // A load that completes is recognised by its notice. The one that never gets its page posts
      // none, so the wait is for the expected number of requests.
      return c.replaced ? !load.notices.empty() : server.requestCount() >= c.offsets.size();
    }));
    // The load holds the facade while it runs: once that is gone, the load has ended.
    const std::weak_ptr<IMSMyGroups> watch = facade;
    facade.reset();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return watch.expired(); }));
    std::vector<std::string> offsets;
    for (const auto& request : server.requests()) {
      offsets.push_back(request.param("$offset"));
      EXPECT_EQ(request.param("$limit"), "200");
    }
    if (c.replaced) {
      EXPECT_EQ(offsets, c.offsets);
    } else {
      ASSERT_GE(offsets.size(), c.offsets.size());
      // Further retries may have been sent before the facade was gone, so only the beginning is
      // fixed. Whatever follows must ask for the same offset again, since moving on would lose the
      // page.
      EXPECT_EQ(std::vector(offsets.begin(), offsets.begin() + c.offsets.size()), c.offsets);
      for (std::size_t i = c.offsets.size(); i < offsets.size(); ++i)
        EXPECT_EQ(offsets[i], c.offsets.back());
    }
    std::lock_guard lock(load.mutex);
    if (!c.replaced) {
      EXPECT_TRUE(load.replacements.empty());
      EXPECT_TRUE(load.notices.empty());
      continue;
    }
    ASSERT_EQ(load.replacements.size(), 1u);
    EXPECT_EQ(load.notices, std::vector<int>{IMSMyGroups::kNoticeNoDisturbLoaded});
    const auto& items = load.replacements[0]["items"].arrayItems();
    // The shared entries are merged: for 450 the pages carry 200 + 200 + 52 = 452 entries, yet
    // each appears once in the replacement and in the list's order.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(c.list.count));
    for (std::size_t i = 0; i < items.size(); ++i)
      EXPECT_EQ(items[i]["convid"].stringValue(), "c" + std::to_string(i));
  }
}

TEST_F(IMSMyGroupsEntityGroupsTest, TheServersMuteListReplacesTheStoredOneOnlyWhenItCarriesItems) {
  const std::string docPath = sandbox.path("Documents/im/1001");
  auto mutes = std::make_shared<IMConvMuteDB>(docPath);
  ASSERT_TRUE(mutes->setNoDisturbSetting("old", true));
  // Counts the callback given to the replacer, which runs after a replacement and not after an
  // answer that was turned down.
  int rereads = 0;
  const auto replace = IMSMyGroups::muteSettingsReplacer(mutes, [&] { ++rereads; });

  // An answer without a list keeps every setting, in memory and in the file.
  replace(plat::Value::dictionary({{"total", 0}}));
  EXPECT_TRUE(mutes->getNoDisturbSetting("old"));
  // A second store built on the same folder reads the file, so this checks the disk and not the
  // memory of `mutes`.
  EXPECT_TRUE(IMConvMuteDB(docPath).getNoDisturbSetting("old"));
  EXPECT_EQ(rereads, 0);

  // A flag may be a number or text and is kept as text. The entry without a convid and the bare 7
  // are skipped without spoiling the rest, and "old" is gone because this is a replacement, not a
  // merge.
  replace(plat::Value::fromJSON(
      R"({"items":[{"convid":"c1","no_disturb":1},{"convid":"c2","no_disturb":"0"},{"no_disturb":1},7]})"));
  const std::map<std::string, std::string> expected{{"c1", "1"}, {"c2", "0"}};
  EXPECT_EQ(mutes->getAllMuteList(), expected);
  EXPECT_EQ(IMConvMuteDB(docPath).getAllMuteList(), expected);
  EXPECT_EQ(rereads, 1);

  // An empty list is a real answer: nothing is muted any more.
  EXPECT_TRUE(IMSMyGroups::replaceMuteSettings(*mutes, plat::Value::fromJSON(R"({"items":[]})")));
  EXPECT_TRUE(IMConvMuteDB(docPath).getAllMuteList().empty());
}

// The child of AFullDiskLeavesTheMuteListAndTheDeletedConversationsThatWereThere, this program
// run again: its files may not grow past 512 bytes; it replaces the mute list of the documents
// folder it is given with fifty new entries, marks one more conversation deleted, and says on one
// line what each store answered.
constexpr const char* kFullDiskDocsVariable = "CAMPUS_FULL_DISK_IM_DOCS";

TEST(IMPropertyListFullDiskChild, ReplacesTheMuteListAndMarksAConversation) {
  // In an ordinary run of all tests the variable is not set and the test skips itself before it
  // lowers any limit.
  const char* docPath = std::getenv(kFullDiskDocsVariable);
  if (!docPath) GTEST_SKIP() << "runs only as the child of AFullDiskLeavesTheMuteList...";
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write fail with an error instead, which the store can report as false.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{512, 512};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  IMConvMuteDB mutes(docPath);
  plat::Value items = plat::Value::array();
  for (int i = 0; i < 50; ++i)
    items.push_back(plat::Value::dictionary({{"convid", "new" + std::to_string(i)}, {"no_disturb", 1}}));
  const bool replaced = IMSMyGroups::replaceMuteSettings(mutes, plat::Value::dictionary({{"items", items}}));
  IMInboxSetting inbox(docPath);
  const bool marked = inbox.saveDeletedConversation("deleted-on-a-full-disk");
  std::printf("answered: %d %d\n", replaced ? 1 : 0, marked ? 1 : 0);
  // Output that does not go to a terminal is buffered; without the flush the line would reach the
  // waiting parent only when the child exits.
  std::fflush(stdout);
}

// A write the disk refuses answers false and leaves the file that was there: the fifty muted
// chats stay muted, and the conversations marked deleted stay marked, after a restart.
TEST_F(IMSMyGroupsEntityGroupsTest, AFullDiskLeavesTheMuteListAndTheDeletedConversationsThatWereThere) {
  const std::string docPath = sandbox.path("Documents/im/1001");
  std::map<std::string, std::string> muted;
  std::map<std::string, std::string> deleted;
  {
    // Both stores live only in this block. The comparisons at the end use new ones, which have to
    // read the files.
    IMConvMuteDB mutes(docPath);
    IMInboxSetting inbox(docPath);
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(mutes.setNoDisturbSetting("c" + std::to_string(i), true));
      ASSERT_TRUE(inbox.saveDeletedConversation("d" + std::to_string(i)));
    }
    muted = mutes.getAllMuteList();
    deleted = inbox.getDeletedConversation();
  }
  // /proc/self/exe is the running program itself; the filter picks the one child test and the
  // variable names the folder prepared above.
  ChildProcess child("/proc/self/exe",
                     {"--gtest_filter=IMPropertyListFullDiskChild.ReplacesTheMuteListAndMarksAConversation"},
                     {{kFullDiskDocsVariable, docPath}}, sandbox.path("full-disk-child.log"));
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("answered: ", std::chrono::seconds(60));
  // Stopped before the check on `line`, so the child is gone even if it never answered.
  child.stop();
  ASSERT_TRUE(line) << "the child said nothing of its writes";
  // 10 is the length of "answered: ". Both zeros are needed: the first is the mute list's answer,
  // the second the deleted conversation's.
  EXPECT_EQ(line->substr(line->find("answered: ") + 10), "0 0");
  EXPECT_EQ(IMConvMuteDB(docPath).getAllMuteList(), muted);
  EXPECT_EQ(IMInboxSetting(docPath).getDeletedConversation(), deleted);
}
