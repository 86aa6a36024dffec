/*
 * Exercises the menu store against a loopback server: a sign-in refresh asks for a group list and
 * a person list, and what arrives is kept under the account that asked. The fixture stubs the two
 * paths, starts a refresh and waits for its success or failure block; the cases then read the
 * store for the current account or for a named one. The store, the request manager and the service
 * settings are shared by the whole process, so the fixture resets them around each case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include "container/KQPComponentBase.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Value.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "rest/VXRRestDao.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

namespace {

// Gives two entries: the first carries the name under test and an icon, the second has no icon.
// Cases tell lists apart by the first name. The text goes in unescaped, so a name must not hold
// quotes or backslashes.
std::string menusJSON(const std::string& name, const std::string& icon = "ic-1") {
  return R"({"items": [{"code": "c1", "name": ")" + name + R"(", "url": "https://meet.example/)" + name +
         R"(", "icon": ")" + icon + R"("}, {"code": "c2", "name": "no icon", "url": "u"}]})";
}

class IMSAppMenuTest : public ::testing::Test {
 protected:
  // Shared state is cleared before the hosts are set, so that nothing from an earlier case decides
  // where requests go or which account is current.
  void SetUp() override {
    VXRRestDao::resetSharedManager();
    IMSAppMenu::resetForTesting();
    IMEnvironment::setServiceHost(IMEnvironment::Service::Tool, KQPComponentBase::getEnvironmnent(),
                                  server.baseUrl());
    CSServerURLs urls;
    // Icons are only turned into URLs here and not downloaded, so the content service need not be
    // the loopback server.
    urls.CSServerReleaseURLKey = urls.CSServerDownReleaseURLKey = "http://127.0.0.1:1/";
    CSEnvironment::setConfiguredURLs(urls);
    CSEnvironment::setServiceEnvironment(2);
  }
  void TearDown() override {
    // Blocks still queued on the main loop run first, while the state they may touch is still in
    // place; the resets come after.
    plat::RunLoop::runUntilIdle();
    IMSAppMenu::resetForTesting();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::URLProtocol::unregisterAll();
    VXRRestDao::resetSharedManager();
    IMEnvironment::resetSettings();
    CSEnvironment::resetForTesting();
  }

  // Calling this again replaces the earlier answers, which is how a case changes the server's
  // behaviour between two sign-ins.
  void answer(int groupStatus, const std::string& groupBody, int personStatus,
              const std::string& personBody) {
    server.respond("GET", "/v0.1/group_menus", groupStatus, groupBody);
    server.respond("GET", "/v0.1/menus", personStatus, personBody);
  }

  // Runs one sign-in refresh to its end: true for the success block, false for the failure one.
  bool signIn(const std::string& account) {
    // The counters are atomic because the blocks may run on another thread while this one polls
    // them.
    std::atomic<int> successes = 0;
    std::atomic<int> failures = 0;
    IMSAppMenu::sharedMenu().updateAtSignIn(
        account, [&] { ++successes; }, [&] { ++failures; });
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] { return successes + failures > 0; }));
    // Counting both blocks, rather than keeping one flag, catches a refresh that reports success
    // and failure together.
    EXPECT_EQ(successes + failures, 1);
    return successes == 1;
  }

  // A store with no menus gives an empty list here, so `names(...).at(0)` throws and fails the
  // case instead of reading past the end.
  static std::vector<std::string> names(const IMSAppMenu::Menus& menus) {
    std::vector<std::string> found;
    for (const auto& menu : menus.value_or(std::vector<IMSAppMenuConfig>{}))
      found.push_back(menu.name);
    return found;
  }

  LoopbackHttpServer server;
};

}  // namespace

TEST_F(IMSAppMenuTest, EachSignInFetchesBothListsAndKeepsThemForThatAccount) {
  answer(200, menusJSON("alice-group"), 200, menusJSON("alice-person"));
  ASSERT_TRUE(signIn("1001"));

  const auto& store = IMSAppMenu::sharedMenu();
  EXPECT_EQ(names(store.grpMenus()), (std::vector<std::string>{"alice-group", "no icon"}));
  const auto person = store.p2pMenus();
  ASSERT_TRUE(person && person->size() == 2);
  EXPECT_EQ(person->at(0).code, "c1");
  EXPECT_EQ(person->at(0).url, "https://meet.example/alice-person");
  // The stored icon is a download URL built from the id in the answer, and the check below makes
  // sure that the id really is in it.
  EXPECT_EQ(person->at(0).icon, CSDentry::getDownURLWithSession("", "ic-1", "", 0).value());
  EXPECT_NE(person->at(0).icon.find("ic-1"), std::string::npos);
  EXPECT_EQ(person->at(1).icon, "");  // not shown by the chat input
  for (const auto& request : server.requests())
    EXPECT_EQ(request.param("platform"), "4") << request.path;

  // The next user starts with no entries of the previous one, even when the fetch fails.
  answer(500, "{}", 500, "{}");
  EXPECT_FALSE(signIn("1002"));
  // The account changes as soon as the sign-in starts and not when the lists arrive, so a failed
  // fetch shows the new user nothing rather than the old user's menus.
  EXPECT_EQ(store.currentAccount(), "1002");
  EXPECT_FALSE(store.p2pMenus().has_value());
  EXPECT_FALSE(store.grpMenus().has_value());

  answer(200, menusJSON("bob-group"), 200, menusJSON("bob-person"));
  ASSERT_TRUE(signIn("1002"));
  EXPECT_EQ(names(store.p2pMenus()).at(0), "bob-person");
  // Lists stay under their own account: naming 1001 still finds its entries after 1002 has signed
  // in.
  EXPECT_EQ(names(store.p2pMenus("1001")).at(0), "alice-person");
  EXPECT_EQ(names(store.grpMenus("1001")).at(0), "alice-group");
  // Three sign-ins at two requests each, the failed one included.
  EXPECT_EQ(server.requestCount(), 6u);
}

TEST_F(IMSAppMenuTest, ALateRefreshFillsOnlyTheAccountItWasStartedFor) {
  // The first group request is held until the next account has signed in and fetched its own.
  const support::Gate released;
  std::atomic<int> groupRequests = 0;
  server.get("/v0.1/group_menus", [&, released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    // The counter is raised as it is read, so exactly one request sees zero and waits; the second
    // account's request goes straight through. The handler holds its own copy of the gate, and
    // opening the outer one must release it.
    const bool first = groupRequests++ == 0;
    if (first) released.wait();
    response.body = menusJSON(first ? "alice-group" : "bob-group");
    response.contentType = "application/json";
  });
  // Declared after the counter the handler refers to, so it is destroyed before it and the server
  // has stopped by the time the counter goes.
  const support::StopOnExit stopFirst(server);
  server.respond("GET", "/v0.1/menus", 200, menusJSON("person"));

  std::atomic<bool> aliceDone = false;
  IMSAppMenu::sharedMenu().updateAtSignIn(
      "1001", [&] { aliceDone = true; }, [&] { aliceDone = true; });
  // The second sign-in must not start until the first request is held. Otherwise the second
  // account's request could arrive first and be the one that waits.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return groupRequests == 1; }));
  ASSERT_TRUE(signIn("1002"));
  released.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return aliceDone.load(); }));

  // The late answer came last but went to 1001, so the current account's list is untouched.
  EXPECT_EQ(names(IMSAppMenu::sharedMenu().grpMenus()).at(0), "bob-group");
  EXPECT_EQ(names(IMSAppMenu::sharedMenu().grpMenus("1001")).at(0), "alice-group");
}

// One failed half makes the whole refresh report failure, yet the half that succeeded is stored.
// With the group at 500 and the person at 200, the store ends with old-group and new-person.
TEST_F(IMSAppMenuTest, EachHalfFailsOnItsOwnAndKeepsItsOldList) {
  const struct {
    const char* label;
    int groupStatus;
    int personStatus;
    const char* groupAfter;
    const char* personAfter;
  } cases[] = {
      {"group fails", 500, 200, "old-group", "new-person"},
      {"person fails", 200, 404, "new-group", "old-person"},
      {"both fail", 503, 503, "old-group", "old-person"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    answer(200, menusJSON("old-group"), 200, menusJSON("old-person"));
    ASSERT_TRUE(signIn("1001"));
    answer(c.groupStatus, menusJSON("new-group"), c.personStatus, menusJSON("new-person"));
    // Drops the two requests of the seeding sign-in, so the count below covers only the refresh
    // under test.
    server.clearRequests();
    EXPECT_FALSE(signIn("1001"));
    EXPECT_EQ(server.requestCount(), 2u);  // a failed half does not stop the other
    EXPECT_EQ(names(IMSAppMenu::sharedMenu().grpMenus()).at(0), c.groupAfter);
    EXPECT_EQ(names(IMSAppMenu::sharedMenu().p2pMenus()).at(0), c.personAfter);
  }
}

// A list that was fetched and is empty differs from one never fetched: the optional holds a value,
// and that value has no entries. The old entries must not survive it.
TEST_F(IMSAppMenuTest, AnEmptyListEmptiesItsList) {
  answer(200, menusJSON("g"), 200, menusJSON("p"));
  ASSERT_TRUE(signIn("1001"));
  answer(200, R"({"items": []})", 200, R"({"items": []})");
  ASSERT_TRUE(signIn("1001"));
  ASSERT_TRUE(IMSAppMenu::sharedMenu().grpMenus().has_value());
  EXPECT_TRUE(IMSAppMenu::sharedMenu().grpMenus()->empty());
  ASSERT_TRUE(IMSAppMenu::sharedMenu().p2pMenus().has_value());
  EXPECT_TRUE(IMSAppMenu::sharedMenu().p2pMenus()->empty());
}

// An answer that is no list of entries fails and keeps the stored menus, for either list.
TEST_F(IMSAppMenuTest, AnAnswerThatIsNoListKeepsTheStoredMenus) {
  const std::vector<support::BadAnswer> more = {
      {"no items", R"({"other": 1})"},
      {"items a text", R"({"items": "x"})"},
      {"a name that is a number", R"({"items": [{"code": "c", "name": 7}]})"},
      {"an entry without a name", R"({"items": [{"code": "c", "url": "u"}]})"},
      {"an entry that is no object", R"({"items": [{"name": "a"}, 7]})"},
  };
  for (const bool group : {true, false}) {
    SCOPED_TRACE(group ? "group menus" : "person menus");
    support::expectOnlyGoodAnswersPass(
        menusJSON("new"), more,
        [&](const std::string& body) {
          // Each body starts from freshly stored "kept" menus. Only the list under test then gets
          // the body while the other half stays good, so a failure can come from that list alone.
          answer(200, menusJSON("kept"), 200, menusJSON("kept"));
          ASSERT_TRUE(signIn("1001"));
          answer(200, group ? body : menusJSON("kept"), 200, group ? menusJSON("kept") : body);
        },
        [&] {
          const bool taken = signIn("1001");
          const auto& store = IMSAppMenu::sharedMenu();
          if (!taken) {
            EXPECT_EQ(names(group ? store.grpMenus() : store.p2pMenus()).at(0), "kept");
          }
          // Tells the helper whether the refresh accepted the body; only the good one may give
          // true.
          return taken;
        });
  }
}

// No sign-in has happened since the reset, so there is no account to store menus under. The
// failure block still has to run, or a caller would wait for ever.
TEST_F(IMSAppMenuTest, RefreshWithoutASignedInAccountSendsNothing) {
  std::atomic<int> failures = 0;
  IMSAppMenu::sharedMenu().updateWithSuccessBlock(nullptr, [&] { ++failures; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return failures == 1; }));
  EXPECT_EQ(server.requestCount(), 0u);
}

// The parser itself is more lenient than a refresh: it passes over the 7 and reads a url of the
// wrong type as empty, where a refresh refuses a list that holds a non-object.
TEST(IMSAppMenuParse, EntriesFollowTheItemsInOrderAndSkipNonObjects) {
  const auto menus = IMSAppMenu::parseMenuConfigResponse(
      plat::Value::fromJSON(R"({"items": [{"name": "a"}, 7, {"name": "b", "url": 3}]})"));
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].name, "a");
  EXPECT_EQ(menus[1].name, "b");
  EXPECT_EQ(menus[1].url, "");
  EXPECT_FALSE(IMSAppMenuConfig::menuConfigWithDictionary(plat::Value()).has_value());
}
