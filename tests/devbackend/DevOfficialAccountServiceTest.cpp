// The official-account service through the client's own account list, over real sockets: alice
// signs in, her IM environment names the backend's account service, and her account facade loads
// the accounts she follows.
#include "devbackend/DevOfficialAccountService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "DevBackendFixture.h"
#include "container/KQPComponentBase.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// Runs the client's account facade and raw signed requests against the account service of a
// backend started by the base fixture. The constructor points the client's process-wide
// environment at that backend, so it has to run before a test signs in or builds a facade. Two
// tests go through the facade, whose answers arrive by callback while the main loop is pumped; the
// third sends HTTP requests itself to check statuses and bodies. The destructor undoes the shared
// settings, since they would otherwise outlive the fixture and name a port of a backend that is
// gone.
class DevOfficialAccountServiceTest : public DevBackendTest {
 protected:
  DevOfficialAccountServiceTest() {
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    IMEnvironment::setServiceHost(IMEnvironment::Service::OfficialAccounts,
                                  KQPComponentBase::getEnvironmnent(),
                                  endpoints["im_services"]["official_accounts"].stringValue());
    MyFriendsUri::setup();
    IMContactsServiceLayer::registerSigningHosts();
  }
  ~DevOfficialAccountServiceTest() override {
    // This body runs before the base fixture's members are destroyed, so the backend is still
    // there while the facade is dropped and its leftover work settles. Only then are the hosts
    // that work may use taken away.
    accounts.reset();
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(IMContactsServiceLayer::kSigningHostSourceName,
                                                        nullptr);
    IMEnvironment::resetSettings();
  }

  // A request to the account service signed with the signed-in user's key.
  httplib::Result send(const std::string& method, const std::string& target, const std::string& body = {}) {
    return signedCall(backend.officialAccounts().port(), method, target, body);
  }

  // Kept in the fixture rather than in a test's body, so that the destructor decides when it is
  // released, also after a failed ASSERT has left the body early.
  std::shared_ptr<IMSMyOfficialAccounts> accounts;
};

TEST_F(DevOfficialAccountServiceTest, ASignedInClientLoadsTheAccountsItFollows) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  std::mutex mutex;
  bool loaded = false;
  IMSMyOfficialAccounts::Sources sources;
  sources.uid = 1001;
  // Set before the sources are moved into the facade below; the flag and the waiting predicate
  // share one lock.
  sources.postNotice = [&](int) {
    std::lock_guard lock(mutex);
    loaded = true;
  };
  accounts = IMSMyOfficialAccounts::OfficialAccountsWithSources(std::move(sources));
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(mutex);
    return loaded;
  }));
  const auto list = accounts->myOfficialAccounts();
  // An ASSERT, because the lines below index the first element.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].pspId, 7001u);
  EXPECT_EQ(list[0].name, "Campus News");
  EXPECT_EQ(list[0].converId, "900001");
  EXPECT_EQ(list[0].status, IMSOfficialAccount::kStatusVerified);
  // With no match, the default account's pspId is compared, so the check fails without reading an
  // empty optional.
  EXPECT_EQ(accounts->getOfficialAccountByConvid("900001").value_or(IMSOfficialAccount{}).pspId, 7001u);
}

// The page that adds an account lists what the service proposes, a page at a time.
TEST_F(DevOfficialAccountServiceTest, ProposesTheCampusAccountsAPageAtATime) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  IMSMyOfficialAccounts::Sources sources;
  sources.uid = 1001;
  accounts = IMSMyOfficialAccounts::OfficialAccountsWithSources(std::move(sources));
  std::mutex mutex;
  std::vector<std::vector<IMSOfficialAccount>> pages;
  bool failed = false;
  // Both requests are started before either is awaited. With one proposal seeded, offset 0 gives
  // one account and offset 1 gives an empty page.
  for (const std::uint32_t offset : {0u, 1u})
    accounts->getProposeOfficialAccounts(
        offset, 10,
        [&](const std::vector<IMSOfficialAccount>& page, bool) {
          std::lock_guard lock(mutex);
          pages.push_back(page);
        },
        [&](const plat::Error&) {
          std::lock_guard lock(mutex);
          failed = true;
        });
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(mutex);
    // A failure ends the wait too, as the second page would then not come.
    return failed || pages.size() == 2;
  }));
  ASSERT_FALSE(failed);
  // The answers may arrive in either order, so the pages are ordered by size: sizes 1, 0 become 0,
  // 1, and the empty page is first.
  std::ranges::sort(pages, {}, &std::vector<IMSOfficialAccount>::size);
  EXPECT_TRUE(pages[0].empty());
  ASSERT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0].name, "Campus News");
}

// Bob is user 1002, so 1001 in a target stands for somebody else. Each needle is only searched for
// within the body, so a row does not pin the rest of the answer.
TEST_F(DevOfficialAccountServiceTest, AnswersQueriesAndRefusesWhatItMust) {
  ASSERT_TRUE(signIn("bob", "bob-pass"));
  struct Case {
    const char* name;
    std::string method, target, body;
    int status;
    std::string needle;
  };
  const Case cases[] = {
      {"the accounts asked for", "POST", "/v1.8/api/oas/actions/query", R"({"oa_ids": [7001, 1]})", 200,
       "\"oa_id\":7001"},
      {"ids that are no numbers", "POST", "/v1.8/api/oas/actions/query", R"({"oa_ids": ["x"]})", 400,
       "IMP/INVALID_ARGUMENT"},
      {"no JSON", "POST", "/v1.8/api/oas/actions/query", "{", 400, "IMP/INVALID_ARGUMENT"},
      {"another user's follows", "GET", "/v1.8/api/oas/users/1001/follows", "", 403, "IMP/FORBIDDEN"},
      {"the account's menu", "GET", "/v1.8/api/oas/7001/menus?uid=1002", "", 200, "\"name\":\"Timetable\""},
      {"no such account's menu", "GET", "/v1.8/api/oas/7002/menus", "", 404, "IMP/OA_NOT_FOUND"},
      {"the account as its agent", "GET", "/v0.2/api/agents/users/281474976720100", "", 200,
       "\"agent\":\"PSP\""},
      {"an address no agent has", "GET", "/v0.2/api/agents/users/1001", "", 404, "IMA/AGENT_USER_NOT_FOUND"},
      {"the account's follower count", "GET", "/v1.8/api/oas/7001/follow_counts", "", 200,
       R"({"follow_count":6,"is_visible":"VISIBLE"})"},
      {"no such account's count", "GET", "/v1.8/api/oas/7002/follow_counts", "", 404, "IMP/OA_NOT_FOUND"},
      {"an address not served", "GET", "/v1.8/api/oas/7001/nothing", "", 404, "IMP/NOT_FOUND"},
      {"proposals past the last", "GET", "/v1.8/api/oas/recommends?$offset=5&$limit=2", "", 200,
       R"({"items":[]})"},
  };
  for (const auto& c : cases) {
    const auto result = send(c.method, c.target, c.body);
    // A request that got no answer has no response to read, so the loop stops here before the
    // result is dereferenced.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    EXPECT_NE(result->body.find(c.needle), std::string::npos) << c.name << " " << result->body;
  }
  // Asks for bob's own follows without a signature, so the 401 differs from the 403 a signed
  // request for another user's gets.
  httplib::Client unsigned_("127.0.0.1", backend.officialAccounts().port());
  EXPECT_EQ(unsigned_.Get("/v1.8/api/oas/users/1002/follows")->status, 401);
}

}  // namespace
