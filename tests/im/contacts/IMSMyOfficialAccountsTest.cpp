#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "OfficialAccountsTestSupport.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "support/BadAnswers.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

using namespace std::chrono_literals;
using namespace official_test;
using contacts_test::awaitError;

namespace {

class IMSMyOfficialAccountsTest : public OfficialAccountsTest {
 protected:
  void SetUp() override {
    OfficialAccountsTest::SetUp();
    ASSERT_TRUE(db->saveOfficialAccounts({account(1), account(2)}));
  }
};

}  // namespace

TEST_F(IMSMyOfficialAccountsTest, StartReplacesTheStoredListWithTheServersWhole) {
  answer("GET", kFollows,
         "{\"items\":[" + accountJSON(3) + "," + accountJSON(4) + "," + accountJSON(3) + "]}");
  makeFacade();
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
  facade->getSubscribeListAll();
  time.settle();
  // Server order, duplicates kept; the table holds one row per account.
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{3, 4, 3}));
  auto stored = storedIds();
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::uint64_t>{3, 4}));
  EXPECT_EQ(postedNotices(), std::vector<int>{IMSMyOfficialAccounts::kNoticeListLoaded});
  EXPECT_EQ(facade->getOfficialAccountByConvid("903")->pspId, 3u);
  EXPECT_EQ(facade->officialAccountByConvId("904")->uri, "704");
  EXPECT_FALSE(facade->officialAccountByConvId("901"));

  // Each start reloads the whole list again, also an empty one.
  answer("GET", kFollows, R"({"items":[]})");
  makeFacade();
  facade->getSubscribeListAll();
  time.settle();
  EXPECT_TRUE(facade->myOfficialAccounts().empty());
  EXPECT_TRUE(storedIds().empty());
  EXPECT_EQ(requestsTo(kFollows), 2u);
}

// A list the table refuses replaces nothing: the stored accounts stay, in the table and in
// memory, and no loaded notice goes out.
TEST_F(IMSMyOfficialAccountsTest, ALoadTheTableRefusesKeepsTheStoredList) {
  auto file = sqlite::Database::open(manager->dataBasePath());
  ASSERT_TRUE(file && file->executeStatements("CREATE TRIGGER refuse BEFORE INSERT ON officialAccounts WHEN "
                                              "NEW.pspid = 4 BEGIN SELECT RAISE(ABORT, 'full'); END"));
  answer("GET", kFollows, "{\"items\":[" + accountJSON(3) + "," + accountJSON(4) + "]}");
  makeFacade();
  facade->getSubscribeListAll();
  time.settle();
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
  auto stored = storedIds();
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(postedNotices().empty());
}

TEST_F(IMSMyOfficialAccountsTest, AFailedOrMalformedLoadKeepsTheStoredListAndTriesAgain) {
  struct Case {
    int status;
    const char* body;
  } const cases[] = {
      {500, R"({"code":"IMP/INTERNAL","message":"down"})"},
      {200, R"({"total":2})"},
      {200, R"({"items":{"oa_id":3}})"},
      {200, R"([1,2])"},
      {200, R"({"items":[{"oa_id":3},{"oa_id":"four"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer("GET", kFollows, c.body, c.status);
    makeFacade();
    facade->getSubscribeListAll();
    time.settle();
    EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_TRUE(postedNotices().empty());

    const std::size_t before = requestsTo(kFollows);
    answer("GET", kFollows, "{\"items\":[" + accountJSON(3) + "]}");
    time.advance(1s);
    EXPECT_EQ(requestsTo(kFollows), before + 1);
    EXPECT_EQ(idsOf(facade->myOfficialAccounts()), std::vector<std::uint64_t>{3});
    EXPECT_EQ(postedNotices(), std::vector<int>{IMSMyOfficialAccounts::kNoticeListLoaded});
    // Back to the stored list of the next case.
    facade.reset();
    notices.clear();
    ASSERT_TRUE(db->delteteOfficialAccountsAll());
    ASSERT_TRUE(db->saveOfficialAccounts({account(1), account(2)}));
  }
}

TEST_F(IMSMyOfficialAccountsTest, TheLoadEndsWithTheFacade) {
  answer("GET", kFollows, "{}", 503);
  makeFacade();
  facade->getSubscribeListAll();
  time.settle();
  facade.reset();
  time.advance(5s);
  EXPECT_EQ(requestsTo(kFollows), 1u);
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2}));
}

// A follow also tells what shows the account's conversation, once, that the account is followed.
TEST_F(IMSMyOfficialAccountsTest, SubscribeAddsTheAccountOnceAndUnsubscribeRemovesIt) {
  answer("POST", "/oa/api/oas/5/follows", accountJSON(5));
  makeFacade();
  std::vector<std::string> added;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      IMSMyOfficialAccounts::kAccountAddedNotification,
      [&](const plat::Notification& n) { added.push_back(n.object.stringValue()); });
  for (int i = 0; i < 2; ++i) {
    std::optional<IMSOfficialAccount> got;
    EXPECT_FALSE(awaitError([&](auto done, auto failed) {
      facade->subscribeOfficialAccount(
          5, [&, done](const auto& a) { got = a, done(); }, failed);
    }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, "OA5");
  }
  EXPECT_EQ(requestsTo("/oa/api/oas/5/follows"), 2u);
  EXPECT_TRUE(support::runMainUntil([&] { return !added.empty(); }));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(added, std::vector<std::string>{"905"});
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2, 5}));
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2, 5}));

  answer("DELETE", "/oa/api/oas/5/follows/1001", R"({"oa_id":5})");
  std::uint64_t removed = 0;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->unsubscribeOfficialAccount(
        5, [&, done](std::uint64_t id) { removed = id, done(); }, failed);
  }));
  EXPECT_EQ(removed, 5u);
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(IMSMyOfficialAccountsTest, RefusedEmptyOrAccountlessAnswersChangeNothing) {
  answer("POST", "/oa/api/oas/5/follows", R"({"code":"IMP/OA_NOT_FOUND","message":"no"})", 404);
  answer("DELETE", "/oa/api/oas/1/follows/1001", R"({"code":"IMP/FORBIDDEN","message":"no"})", 403);
  answer("POST", "/oa/api/oas/2/collects", R"({"oa_id":"two"})");
  makeFacade();
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              facade->subscribeOfficialAccount(
                  5, [done](const auto&) { done(); }, failed);
            })),
            "IMP/OA_NOT_FOUND");
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              facade->unsubscribeOfficialAccount(
                  1, [done](auto) { done(); }, failed);
            })),
            "IMP/FORBIDDEN");
  // An answer that is no account fails: a follow or a collect is done only with its account.
  for (const char* body : {R"({"oa_id":"two"})", "{}", "", "null", "[]"}) {
    SCOPED_TRACE(body);
    answer("POST", "/oa/api/oas/2/collects", body);
    answer("POST", "/oa/api/oas/6/follows", body);
    bool hadSuccess = false;
    EXPECT_TRUE(awaitError([&](auto done, auto failed) {
      facade->collectOfficialAccount(
          2, [&, done](const auto&) { hadSuccess = true, done(); }, failed);
    }));
    EXPECT_TRUE(awaitError([&](auto done, auto failed) {
      facade->subscribeOfficialAccount(
          6, [&, done](const auto&) { hadSuccess = true, done(); }, failed);
    }));
    EXPECT_FALSE(hadSuccess);
  }
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(IMSMyOfficialAccountsTest, CollectAndUnCollectSetTheVisibility) {
  answer("POST", "/oa/api/oas/2/collects", accountJSON(2, R"(,"is_visible":true)"));
  answer("DELETE", "/oa/api/oas/2/collects/1001", R"({"oa_id":2})");
  answer("DELETE", "/oa/api/oas/7/collects/1001", R"({"oa_id":7})");
  makeFacade();
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->collectOfficialAccount(
        2, [done](const auto&) { done(); }, failed);
  }));
  EXPECT_TRUE(facade->getOfficialAccountById(2)->isVisible);
  EXPECT_TRUE(db->getOfficialAccounts()[1].isVisible);
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->unCollectOfficialAccount(
        2, [done](auto) { done(); }, failed);
  }));
  EXPECT_FALSE(facade->getOfficialAccountById(2)->isVisible);
  EXPECT_FALSE(db->getOfficialAccounts()[1].isVisible);
  // An account not held is fetched and added as the service reports it.
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->unCollectOfficialAccount(
        7, [done](auto) { done(); }, failed);
  }));
  EXPECT_EQ(requestsTo(kQuery), 1u);
  EXPECT_TRUE(facade->getOfficialAccountById(7)->isVisible);
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2, 7}));
}

TEST_F(IMSMyOfficialAccountsTest, SearchEncodesTheKeywordAndReportsFullPages) {
  std::atomic<int> returned{0};
  server.get("/oa/api/oas", [&returned](const auto&, auto& response) {
    const int count = returned;
    std::string items;
    for (int i = 0; i < count; ++i)
      items += (items.empty() ? "" : ",") + accountJSON(10 + i);
    response.contentType = "application/json";
    response.body = R"({"items":[)" + items + "]}";
  });
  const support::StopOnExit stopFirst(server);
  makeFacade();
  struct Case {
    std::uint32_t size;
    int returned;
    bool more;
  } const cases[] = {{20, 20, true}, {20, 19, false}, {0, 0, true}, {0, 3, true}};
  for (const auto& c : cases) {
    returned = c.returned;
    bool more = !c.more;
    std::size_t found = 0;
    EXPECT_FALSE(awaitError([&](auto done, auto failed) {
      facade->searchPublicSrvByKeyword(
          "a&b=c/d?#", 40, c.size,
          [&, done](const auto& accounts, bool m) { found = accounts.size(), more = m, done(); }, failed);
    }));
    EXPECT_EQ(found, static_cast<std::size_t>(c.returned));
    EXPECT_EQ(more, c.more) << c.size << " " << c.returned;
  }
  const auto sent = server.requests().back();
  EXPECT_EQ(sent.param("keyword"), "a&b=c/d?#");
  EXPECT_EQ(sent.param("$offset"), "40");
  EXPECT_EQ(sent.param("$limit"), "0");
  EXPECT_EQ(sent.params.size(), 3u);
}

TEST_F(IMSMyOfficialAccountsTest, AnAnswerThatIsNoListOfAccountsIsAFailureNotNoAccounts) {
  const std::string good = R"({"items":[)" + accountJSON(2) + "]}";
  auto answers = support::answersUnlike(good);
  const auto noList = support::answersThatAreNoList();
  answers.insert(answers.end(), noList.begin() + static_cast<long>(support::answersOfNoShape().size()),
                 noList.end());
  answers.push_back({"an account id past 64 bits",
                     std::string(R"({"items":[{"oa_id":)") + support::kNumberPast64Bits + "}]}"});
  answers.push_back({"a negative account id", R"({"items":[{"oa_id":-2}]})"});
  makeFacade();
  const struct {
    const char* name;
    std::function<void(std::function<void()>, std::function<void(const plat::Error&)>)> call;
  } clients[] = {
      {"by ids",
       [&](auto done, auto failed) {
         facade->getOfficialAccounts(
             {2}, [done](const auto&) { done(); }, failed);
       }},
      {"by search",
       [&](auto done, auto failed) {
         facade->searchPublicSrvByKeyword(
             "a", 0, 20, [done](const auto&, bool) { done(); }, failed);
       }},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    for (const auto& bad : answers) {
      SCOPED_TRACE(bad.name);
      answer("POST", kQuery, bad.body);
      answer("GET", "/oa/api/oas", bad.body);
      EXPECT_TRUE(awaitError(client.call));
    }
    answer("POST", kQuery, good);
    answer("GET", "/oa/api/oas", good);
    EXPECT_FALSE(awaitError(client.call));
  }
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(IMSMyOfficialAccountsTest, IsSubscribedReadsTheServicesFlag) {
  makeFacade();
  struct Case {
    int status;
    const char* body;
    bool subscribed;
  } const cases[] = {{200, R"({"subscribed":true})", true},
                     {200, R"({"subscribed":false})", false},
                     {200, R"({})", false},
                     {500, R"({"subscribed":true})", false}};
  for (const auto& c : cases) {
    answer("GET", "/oa/api/oas/5/actions/subscribed", c.body, c.status);
    EXPECT_EQ(facade->getOfficialAccountIsSuscribe(5), c.subscribed) << c.body;
  }
}

TEST_F(IMSMyOfficialAccountsTest, QueriedAccountsReplaceHeldOnesOnly) {
  makeFacade();
  std::vector<IMSOfficialAccount> got;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->getOfficialAccounts(
        {2, 8}, [&, done](const auto& accounts) { got = accounts, done(); }, failed);
  }));
  EXPECT_EQ(idsOf(got), (std::vector<std::uint64_t>{2, 8}));
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(facade->getOfficialAccountById(2)->isVisible);  // the service's copy
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              facade->getOfficialAccounts(
                  {101}, [done](const auto&) { done(); }, failed);
            })),
            IMSMyOfficialAccounts::kErrorNoAccount);
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              facade->getOfficialAccount(
                  9, [done](const auto&) { done(); }, failed);
            })),
            IMSMyOfficialAccounts::kErrorNoAccount);
}

TEST_F(IMSMyOfficialAccountsTest, AMessageFromANewAccountFetchesItOnce) {
  std::vector<std::string> asked;
  makeFacade([&](const std::string& uri) -> std::optional<IMSAgentUser> {
    asked.push_back(uri);
    if (uri == "999") return std::nullopt;
    IMSAgentUser agent;
    agent.uri = uri;
    agent.agent = "PSP";
    agent.agentUser = uri == "706" ? "6" : "not-a-number";
    return agent;
  });
  facade->checkOfficialAccount("701");  // held
  facade->checkOfficialAccount("");
  facade->checkOfficialAccount("999");  // no agent user
  facade->checkOfficialAccount("555");  // agent user without a PSP id
  EXPECT_EQ(requestsTo(kQuery), 0u);
  facade->checkOfficialAccount("706");
  EXPECT_EQ(asked, (std::vector<std::string>{"999", "555", "706"}));
  EXPECT_EQ(requestsTo(kQuery), 1u);
  EXPECT_EQ(facade->getOfficialAccountByUri("706")->pspId, 6u);
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2, 6}));
  facade->checkOfficialAccount("706");
  EXPECT_EQ(requestsTo(kQuery), 1u);
}

TEST_F(IMSMyOfficialAccountsTest, MenusAreFetchedOnceAndRefusedForCancelledAccounts) {
  answer("GET", "/oa/api/oas/1/menus", R"({"buttons":[{"name":"Home"}]})");
  makeFacade();
  auto held = std::make_shared<IMSOfficialAccount>(*facade->getOfficialAccountById(1));
  for (int i = 0; i < 2; ++i) {
    plat::Value menu;
    EXPECT_FALSE(awaitError([&](auto done, auto failed) {
      IMSOfficialAccountOperations::getOfficialAccountMenus(
          held, facade, [&, done](const plat::Value& m) { menu = m, done(); }, failed);
    }));
    EXPECT_EQ(menu["buttons"].arrayItems().at(0)["name"].stringValue(), "Home");
  }
  EXPECT_EQ(requestsTo("/oa/api/oas/1/menus"), 1u);
  EXPECT_FALSE(held->menu.empty());
  EXPECT_EQ(facade->getOfficialAccountById(1)->menu, held->menu);
  EXPECT_EQ(plat::Value::fromJSON(db->getOfficialAccounts()[0].menu)["buttons"].size(), 1u);

  // A changed menu is dropped from the entry and the row: the next read asks again.
  facade->updateOfficialAccountMenu(1);
  EXPECT_TRUE(facade->getOfficialAccountById(1)->menu.empty());
  EXPECT_TRUE(db->getOfficialAccounts()[0].menu.empty());

  facade->cancelOfficialAccount(1);
  held->status = facade->getOfficialAccountById(1)->status;
  EXPECT_EQ(db->getOfficialAccounts()[0].status, IMSOfficialAccount::kStatusCancelled);
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              IMSOfficialAccountOperations::getOfficialAccountMenus(
                  held, facade, [done](const auto&) { done(); }, failed);
            })),
            IMSOfficialAccountOperations::kErrorNoAccess);
  EXPECT_EQ(requestsTo("/oa/api/oas/1/menus"), 1u);
}

// A menu of another form fails and is kept nowhere: not on the account, the facade's entry or the
// row; a stored menu of another form is asked for again.
TEST_F(IMSMyOfficialAccountsTest, AMenuOfAnotherFormFailsAndIsNotStored) {
  makeFacade();
  const std::string good = R"({"buttons":[{"type":"view","name":"Home","url":"https://x.example/",)"
                           R"("sub_buttons":[{"name":"Sub","key":"k"}]}]})";
  const std::vector<support::BadAnswer> more = {
      {"buttons a text", R"({"buttons":"x"})"},
      {"buttons an object of lists", R"({"buttons":{"0":[{"name":"Home"}]}})"},
      {"a name that is a number", R"({"buttons":[{"name":7}]})"},
      {"a button without a name", R"({"buttons":[{"type":"click"}]})"},
      {"a sub-button that is no button", R"({"buttons":[{"name":"a","sub_buttons":[{"name":1}]}]})"},
  };
  std::shared_ptr<IMSOfficialAccount> held;
  support::expectOnlyGoodAnswersPass(
      good, more,
      [&](const std::string& body) {
        server.respond("GET", "/oa/api/oas/1/menus", 200, body);
        facade->updateOfficialAccountMenu(1);
        held = std::make_shared<IMSOfficialAccount>(*facade->getOfficialAccountById(1));
      },
      [&] {
        const bool taken = !awaitError([&](auto done, auto failed) {
          IMSOfficialAccountOperations::getOfficialAccountMenus(
              held, facade, [done](const plat::Value&) { done(); }, failed);
        });
        if (!taken) {
          EXPECT_TRUE(held->menu.empty());
          EXPECT_TRUE(facade->getOfficialAccountById(1)->menu.empty());
          EXPECT_TRUE(db->getOfficialAccounts()[0].menu.empty());
        }
        return taken;
      });

  // A menu stored in another form is not used: the next open asks.
  held->menu = R"({"buttons":"x"})";
  server.clearRequests();
  server.respond("GET", "/oa/api/oas/1/menus", 200, good);
  plat::Value menu;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    IMSOfficialAccountOperations::getOfficialAccountMenus(
        held, facade, [&, done](const plat::Value& m) { menu = m, done(); }, failed);
  }));
  EXPECT_EQ(requestsTo("/oa/api/oas/1/menus"), 1u);
  EXPECT_EQ(menu["buttons"].arrayItems().at(0)["name"].stringValue(), "Home");
}

// An account without a menu answers a document without buttons: a menu of none, stored, so the
// next open asks nothing.
TEST_F(IMSMyOfficialAccountsTest, AMenuWithoutButtonsIsNoMenuAndIsStored) {
  makeFacade();
  for (const char* none : {"{}", R"({"buttons":[]})"}) {
    SCOPED_TRACE(none);
    server.respond("GET", "/oa/api/oas/1/menus", 200, none);
    facade->updateOfficialAccountMenu(1);
    auto held = std::make_shared<IMSOfficialAccount>(*facade->getOfficialAccountById(1));
    server.clearRequests();
    for (int open = 0; open < 2; ++open) {
      plat::Value menu;
      EXPECT_FALSE(awaitError([&](auto done, auto failed) {
        IMSOfficialAccountOperations::getOfficialAccountMenus(
            held, facade, [&, done](const plat::Value& m) { menu = m, done(); }, failed);
      }));
      EXPECT_TRUE(menu["buttons"].arrayItems().empty());
    }
    EXPECT_EQ(requestsTo("/oa/api/oas/1/menus"), 1u);
    EXPECT_EQ(db->getOfficialAccounts()[0].menu, plat::Value::fromJSON(none).toJSON());
  }
}

TEST_F(IMSMyOfficialAccountsTest, FollowInfoReadsTheCountAndVisibility) {
  answer("GET", "/oa/api/oas/1/follow_counts", R"({"follow_count":"42","is_visible":"VISIBLE"})");
  answer("GET", "/oa/api/oas/2/follow_counts", R"({"follow_count":"many","is_visible":"INVISIBLE"})");
  makeFacade();
  for (const std::uint64_t id : {1, 2}) {
    plat::Value count;
    bool visible = id != 1;
    EXPECT_FALSE(awaitError([&](auto done, auto failed) {
      IMSOfficialAccountOperations::getFollowInfo(
          account(id), [&, done](const plat::Value& c, bool v) { count = c, visible = v, done(); }, failed);
    }));
    EXPECT_EQ(count, id == 1 ? plat::Value(42) : plat::Value());
    EXPECT_EQ(visible, id == 1);
  }
  IMSOfficialAccount enterprise = account(3);
  enterprise.type = IMSOfficialAccount::kTypeEnterprise;
  EXPECT_EQ(codeOf(awaitError([&](auto done, auto failed) {
              IMSOfficialAccountOperations::getFollowInfo(
                  enterprise, [done](const auto&, bool) { done(); }, failed);
            })),
            IMSOfficialAccountOperations::kErrorNoFollowInfo);
}

TEST(IMSOfficialAccountTest, MapsTheServicesWords) {
  const auto a = IMSOfficialAccount::fromJSON(
      plat::Value::fromJSON(R"({"oa_id":5,"type":"SUB","status":"VERIFIED","uri":700,"conv_id":123})"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->pspId, 5u);
  EXPECT_EQ(a->type, IMSOfficialAccount::kTypeSubscription);
  EXPECT_EQ(a->status, IMSOfficialAccount::kStatusVerified);
  EXPECT_EQ(a->uri, "700");
  EXPECT_EQ(a->converId, "123");
  EXPECT_EQ(IMSOfficialAccount::fromJSON(a->toJSON()), a);

  struct Case {
    const char* json;
    std::int64_t type, status;
  } const cases[] = {
      {R"({"type":"ENT","status":"CANCELLED"})", 4, 7},
      {R"({"type":"PUB","status":"FORBIDDEN"})", 3, 8},
      {R"({"type":null,"status":"NEW"})", 3, 5},
      {R"({})", 0, 0},
  };
  for (const auto& c : cases) {
    const auto mapped = IMSOfficialAccount::fromJSON(plat::Value::fromJSON(c.json));
    ASSERT_TRUE(mapped) << c.json;
    EXPECT_EQ(mapped->type, c.type) << c.json;
    EXPECT_EQ(mapped->status, c.status) << c.json;
  }
  EXPECT_FALSE(IMSOfficialAccount::fromJSON(plat::Value::fromJSON(R"({"oa_id":"5"})")));
  EXPECT_FALSE(IMSOfficialAccount::fromJSON(plat::Value::fromJSON(R"({"uri":[1]})")));
}

TEST_F(IMSMyOfficialAccountsTest, MessagesAndRecommendationsAskForTheirPage) {
  answer("GET", "/oa/api/oas/5/msgs", R"({"items":[{"msg_id":7},{"msg_id":6}]})");
  answer("GET", "/oa/api/oas/5/messages", R"({"items":[{"message_id":3}]})");
  answer("GET", "/oa/api/oas/recommends", "{\"items\":[" + accountJSON(8) + "," + accountJSON(9) + "]}");
  makeFacade();
  plat::Value items;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->getOfficialAccountMessages(
        5, 18446744073709551615ULL, 2, [&, done](const plat::Value& i) { items = i, done(); }, failed);
  }));
  EXPECT_EQ(items.size(), 2u);
  auto sent = server.requests().back();
  EXPECT_EQ(sent.param("msg_id"), "18446744073709551615");
  EXPECT_EQ(sent.param("$limit"), "2");

  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    IMSOfficialAccountOperations::getOfficialAccountMessages(
        account(5), 40, 10, [&, done](const plat::Value& i) { items = i, done(); }, failed);
  }));
  EXPECT_EQ(items.size(), 1u);
  sent = server.requests().back();
  EXPECT_EQ(sent.param("message_id"), "40");
  EXPECT_EQ(sent.param("$limit"), "10");

  std::vector<IMSOfficialAccount> proposed;
  bool more = true;
  EXPECT_FALSE(awaitError([&](auto done, auto failed) {
    facade->getProposeOfficialAccounts(
        20, 3, [&, done](const auto& a, bool m) { proposed = a, more = m, done(); }, failed);
  }));
  EXPECT_EQ(idsOf(proposed), (std::vector<std::uint64_t>{8, 9}));
  EXPECT_FALSE(more);
  sent = server.requests().back();
  EXPECT_EQ(sent.param("$offset"), "20");
  EXPECT_EQ(sent.param("$limit"), "3");
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2}));
}
