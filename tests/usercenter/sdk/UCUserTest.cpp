#include "usercenter/sdk/UCUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "SilentOrgNodeAbility.h"
#include "UCTestSupport.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCRole.h"

namespace {

class UCUserTest : public UserCenterTest {};

// Answers detail loads from fixed records and counts what it was asked.
class FakeAbility : public UCUserAbility {
 public:
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string& realm, plat::Error*) override {
    if (asked) asked();
    std::lock_guard lock(mutex);
    userCalls.push_back(std::to_string(uid) + "/" + realm);
    if (failUsers) return nullptr;
    auto user = UCUser::fromJSONDictionary(record);
    return user;
  }
  std::shared_ptr<UCOrgNode> getOrgNode(std::uint64_t orgId, std::uint64_t nodeId, bool usingCache,
                                        plat::Error*) override {
    if (asked) asked();
    std::lock_guard lock(mutex);
    nodeCalls.push_back(std::to_string(orgId) + "/" + std::to_string(nodeId) + (usingCache ? "/cache" : ""));
    if (!fullNode) return nullptr;
    return fullNode->copy();
  }

  std::mutex mutex;
  plat::Value record;
  bool failUsers = false;
  std::shared_ptr<UCOrgNode> fullNode;
  std::vector<std::string> userCalls;
  std::vector<std::string> nodeCalls;
  std::function<void()> asked;  // told of each call, on the thread that makes it
};

TEST_F(UCUserTest, ServerRowsBecomeUsersWithTheirExtraProperties) {
  const plat::Value rows = plat::Value::fromJSON(R"([
    {"user_id": 7, "nick_name": "n", "org__real_name": "A", "uc__vqj__jw__signature": "s",
     "org_exinfo": {"real_name": "B"}},
    {"user_id": 8, "org.node_id": 3, "x.y": 1, "a__b": 2, "nick_name": "m", "_z": 0, ".lead": 5},
    {"user_id": "not a number"}
  ])");
  const auto users = UCUser::getUsersFromJsonDictionaryArray(rows);
  ASSERT_TRUE(users);
  ASSERT_EQ(users->size(), 3u);

  const UCUser& first = *(*users)[0];
  EXPECT_EQ(first.uid(), 7u);
  EXPECT_EQ(first.orgExInfo(), plat::Value::dictionary({{"real_name", "B"}}));  // the row's own entry wins
  EXPECT_EQ(first.realmExInfo(), plat::Value::dictionary({{"uc.vqj.jw.signature", "s"}}));
  EXPECT_EQ(first.uce_signature(), "s");

  const UCUser& second = *(*users)[1];
  EXPECT_EQ(second.orgExInfo(), plat::Value::dictionary({{"node_id", 3}}));
  EXPECT_EQ(second.realmExInfo(), plat::Value::dictionary({{"x.y", 1}, {"a.b", 2}}));
  EXPECT_EQ(second.nickName(), "m");

  // A row that does not map stands as an empty user.
  EXPECT_TRUE((*users)[2]->isEqualUser(UCUser()));

  // Users pass through; anything else spoils the whole answer.
  const auto existing = std::make_shared<UCUser>();
  existing->setUid(99);
  const auto mixed = UCUser::getUsersFromJsonDictionaryArray(plat::Value::array({existing, rows[0]}));
  ASSERT_TRUE(mixed);
  EXPECT_EQ((*mixed)[0], existing);
  EXPECT_EQ(UCUser::getUsersFromJsonDictionaryArray(plat::Value::array({rows[0], "text"})), std::nullopt);
  EXPECT_EQ(UCUser::getUsersFromJsonDictionaryArray(plat::Value::array({rows[0], 5})), std::nullopt);
  EXPECT_EQ(UCUser::getUsersFromJsonDictionaryArray(plat::Value()), std::nullopt);
  EXPECT_EQ(UCUser::getUsersFromJsonDictionaryArray(plat::Value::array())->size(), 0u);
}

TEST_F(UCUserTest, DisplayNameTakesTheFirstNameThatIsNotBlank) {
  const struct {
    const char* json;
    std::optional<std::string> name;
  } cases[] = {
      {R"({"user_id": 1, "nick_name": "Nick", "user_name": "u", "org_exinfo": {"real_name": "R"}})", "Nick"},
      {R"({"user_id": 1, "nick_name": "  \n", "user_name": "u", "org_exinfo": {"real_name": "R"}})", "R"},
      {R"({"user_id": 1, "org_exinfo": {"real_name": " ", "org.real_name": "OR"}, "user_name": "u"})", "OR"},
      {R"({"user_id": 1, "org_exinfo": {"real_name": null}, "user_name": "u"})", "u"},
      {R"({"user_id": 42})", "42"},
      {R"({"user_id": 18446744073709551615})", "18446744073709551615"},
      {R"({"user_id": 0, "user_name": " "})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto user = UCUser::fromJSONDictionary(plat::Value::fromJSON(c.json));
    ASSERT_TRUE(user) << c.json;
    EXPECT_EQ(user->uce_displayName(), c.name) << c.json;
  }
  EXPECT_EQ(UCUser().uce_signature(), "");
}

TEST_F(UCUserTest, AMemberOfTheWrongTypeFailsTheRecord) {
  const char* rows[] = {R"({"user_id": "7"})", R"({"user_id": -1})", R"({"nick_name": 5})",
                        R"({"realm_exinfo": []})", R"({"org_exinfo": "x"})"};
  for (const char* row : rows) {
    plat::Error error;
    EXPECT_EQ(UCUser::fromJSONDictionary(plat::Value::fromJSON(row), &error), nullptr) << row;
    EXPECT_FALSE(error.empty()) << row;
  }
  const auto user = UCUser::fromJSONDictionary(plat::Value::fromJSON(
      R"({"user_id": 5, "user_name": "u", "nick_name": null, "role_name": "r", "nick_name_full": "f",
          "nick_name_short": "s", "realm_exinfo": {"a.b": 1}, "org_exinfo": {"org_id": 2}})"));
  ASSERT_TRUE(user);
  EXPECT_TRUE(UCUser::fromJSONDictionary(user->JSONDictionary())->isEqualUser(*user));
  EXPECT_TRUE(user->copy()->isEqualUser(*user));
  EXPECT_EQ(user->dictionaryValue()["nickNameFull"], "f");
  EXPECT_EQ(user->dictionaryValue()["uid"], 5);
}

TEST_F(UCUserTest, DetailsLoadOncePerRealmAndOnlyTheRealmsOwnKeysComeBack) {
  auto ability = std::make_shared<FakeAbility>();
  ability->record = plat::Value::fromJSON(R"({
    "user_id": 5, "user_name": "alice", "nick_name": "Al", "role_name": "ignored",
    "realm_exinfo": {"uc.vqj.jw.signature": "hi", "uc.vqj.jw.age": 3, "uc.vqj.jwx.a": "other",
                     "elearning.level": 2},
    "org_exinfo": {"org_id": 11, "node_id": 22, "real_name": "Alice"}})");
  ability->fullNode = std::make_shared<UCOrgNode>();
  ability->fullNode->orgId = 11;
  ability->fullNode->nodeId = 22;
  ability->fullNode->nodeName = "Class 1";
  UCUser::injectAbility(ability);

  UCUser user;
  user.setUid(5);
  user.setRoleName("kept");
  readOffTheMainThread([&] {
    EXPECT_EQ(user.getUserExInfo(std::string("uc.vqj.jw")),
              plat::Value::dictionary({{"signature", "hi"}, {"age", 3}}));
    EXPECT_EQ(user.userName(), "alice");
    EXPECT_EQ(user.roleName(), "kept");
    EXPECT_EQ(user.getOrgNode()->nodeName, "Class 1");
    EXPECT_EQ(user.getUserExInfo(std::vector<std::string>{"age", "missing"}, std::string("uc.vqj.jw")),
              plat::Value::dictionary({{"age", 3}}));
    EXPECT_EQ(user.getUserExInfo(std::nullopt).size(), 4u);  // every entry for no realm
    EXPECT_EQ(user.getOrgNode()->nodeName, "Class 1");
  });

  // One load for "uc.vqj.jw" and one for no realm, each with its full node.
  EXPECT_EQ(ability->userCalls, (std::vector<std::string>{"5/uc.vqj.jw", "5/"}));
  EXPECT_EQ(ability->nodeCalls, (std::vector<std::string>{"11/22/cache", "11/22/cache"}));
}

TEST_F(UCUserTest, AFailedLoadChangesNothingAndIsTriedAgain) {
  auto ability = std::make_shared<FakeAbility>();
  ability->failUsers = true;
  UCUser::injectAbility(ability);

  UCUser user;
  user.setUid(5);
  user.setNickName("before");
  readOffTheMainThread([&] {
    EXPECT_EQ(user.getUserExInfo(std::string("r")), plat::Value());
    EXPECT_EQ(user.getOrgNode(), nullptr);
    EXPECT_EQ(user.nickName(), "before");

    // The user comes back without extra properties; the node from org_exinfo stays when the full
    // node cannot be fetched.
    ability->failUsers = false;
    ability->record = plat::Value::fromJSON(R"({"user_id": 5, "nick_name": "after",
                                              "org_exinfo": {"org_id": 1, "node_id": 2, "node_name": "mapped"}})");
    EXPECT_EQ(user.getUserExInfo(std::string("r")), plat::Value());
    EXPECT_EQ(user.nickName(), "after");
    EXPECT_EQ(user.realmExInfo(), plat::Value::dictionary());
    EXPECT_EQ(user.getOrgNode()->nodeName, "mapped");
    EXPECT_EQ(ability->userCalls.size(), 4u);  // twice failed, then "r" and no realm

    // An org_exinfo that does not map to a node leaves the realm unloaded.
    ability->record = plat::Value::fromJSON(R"({"user_id": 5, "org_exinfo": {"org_id": "x"}})");
    user.getUserExInfo(std::string("s"));
    user.getUserExInfo(std::string("s"));
  });
  EXPECT_EQ(ability->userCalls.size(), 6u);
}

// A page of people reads their names and nodes on the main thread: it never waits there on a
// load (the store may be busy with a long write, the server slow). It reads what memory holds,
// the node its organisation ex-info names included, and the load runs off it, once, for the reads
// after.
TEST_F(UCUserTest, TheMainThreadReadsWhatMemoryHoldsAndTheLoadRunsOffIt) {
  auto ability = std::make_shared<FakeAbility>();
  ability->record = plat::Value::fromJSON(R"({"user_id": 5, "nick_name": "Al",
    "realm_exinfo": {"uc.vqj.jw.signature": "hi"}, "org_exinfo": {"org_id": 11, "node_id": 22}})");
  ability->fullNode = std::make_shared<UCOrgNode>();
  ability->fullNode->orgId = 11;
  ability->fullNode->nodeId = 22;
  ability->fullNode->nodeName = "Class 1";
  std::atomic<int> onMain{0};
  ability->asked = [&] {
    if (plat::isMainThread()) ++onMain;
  };
  UCUser::injectAbility(ability);

  const auto user = std::make_shared<UCUser>();
  user->setUid(5);
  user->setOrgExInfo(plat::Value::dictionary({{"org_id", 11}, {"node_id", 22}}));
  const auto node = user->getOrgNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->orgId, 11u);
  EXPECT_EQ(node->nodeName, "");
  EXPECT_EQ(user->getUserExInfo(std::string("uc.vqj.jw")), plat::Value());
  ASSERT_TRUE(support::runMainUntil([&] {
    const auto full = user->getOrgNode();
    std::lock_guard lock(ability->mutex);
    return ability->userCalls.size() == 2 && full && full->nodeName == "Class 1" &&
           user->getUserExInfo(std::string("uc.vqj.jw")) == plat::Value::dictionary({{"signature", "hi"}});
  }));
  EXPECT_EQ(user->nickName(), "Al");
  EXPECT_EQ(onMain.load(), 0);
  {
    std::lock_guard lock(ability->mutex);
    EXPECT_EQ(ability->userCalls, (std::vector<std::string>{"5/", "5/uc.vqj.jw"})) << "one load each";
  }

  // A load that waits on the store holds the user's lock: the organisation read on the main
  // thread meanwhile does not wait for it.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    std::lock_guard lock(ability->mutex);
    return ability->nodeCalls.size() == 2;
  }));
  std::atomic<bool> loading{false}, released{false}, loaded{false}, answeredWhileLoading{false};
  ability->asked = [&] {
    if (plat::isMainThread()) ++onMain;
    loading = true;
    support::runMainUntil(
        support::Pump::None, [&] { return released.load(); }, std::chrono::seconds(10));
    loaded = true;
  };
  user->getUserExInfo(std::string("other"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return loading.load(); }));
  user->organization();
  answeredWhileLoading = !loaded.load();
  released = true;
  EXPECT_TRUE(answeredWhileLoading.load());
  // The load ends before what it tells of goes.
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    std::lock_guard lock(ability->mutex);
    return ability->nodeCalls.size() == 3;
  }));
  EXPECT_EQ(onMain.load(), 0);
}

// Stands for the store: answers organisations, and holds every read while `hold` is set.
class HeldOrganizations : public SilentOrgNodeAbility {
 public:
  std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t orgId, plat::Error*) override {
    if (plat::isMainThread()) ++onMain;
    ++reads;
    if (hold) {
      holding = true;
      support::runMainUntil(
          support::Pump::None, [&] { return released.load(); }, std::chrono::seconds(10));
    }
    auto organization = std::make_shared<UCOrganization>();
    organization->orgId = orgId;
    organization->orgName = "School " + std::to_string(reads.load());
    return organization;
  }

  std::atomic<int> onMain{0}, reads{0};
  std::atomic<bool> hold{false}, holding{false}, released{false};
};

// The send-flower page, the plugin page and the address book read the signed-in user's
// organisation on the main thread: they get what memory keeps, read where the user's detail load
// runs, and never wait while the store's queue is held by a long write.
TEST_F(UCUserTest, TheMainThreadReadsTheOrganisationFromMemoryWhileTheStoreIsHeld) {
  UCOrgNode::resetAbilityForTesting();
  auto users = std::make_shared<FakeAbility>();
  users->record = plat::Value::fromJSON(R"({"user_id": 5, "org_exinfo": {"org_id": 11, "node_id": 22}})");
  users->fullNode = std::make_shared<UCOrgNode>();
  users->fullNode->orgId = 11;
  users->fullNode->nodeId = 22;
  UCUser::injectAbility(users);
  const auto store = std::make_shared<HeldOrganizations>();
  UCOrgNode::injectOrgNode(store);

  std::atomic<bool> mayLoad{false};
  users->asked = [&] {
    support::runMainUntil(
        support::Pump::None, [&] { return mayLoad.load(); }, std::chrono::seconds(10));
  };

  const auto user = std::make_shared<UCUser>();
  user->setUid(5);
  // Nothing is kept yet: no organisation, and the load goes off the main thread.
  EXPECT_EQ(user->getOrganization(), nullptr);
  mayLoad = true;
  ASSERT_TRUE(support::runMainUntil([&] { return user->getOrganization() != nullptr; }));
  EXPECT_EQ(user->getOrganization()->orgId, 11u);
  EXPECT_EQ(store->reads.load(), 1) << "read once, by the detail load";

  // A read off the main thread holds the store; the main thread's reads answer meanwhile.
  store->hold = true;
  std::thread writer([&] { user->getOrgNode()->getOrganizationWithError(nullptr); });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return store->holding.load(); }));
  const auto viaUser = user->getOrganization();
  const auto kept = user->organization();
  const auto viaNode = user->getOrgNode()->getOrganizationWithError(nullptr);
  const bool answeredWhileHeld = !store->released.load();
  store->released = true;
  writer.join();
  EXPECT_TRUE(answeredWhileHeld);
  for (const auto& organization : {viaUser, kept, viaNode}) {
    ASSERT_TRUE(organization);
    EXPECT_EQ(organization->orgName, "School 1");
  }
  // The read off the main thread is what memory keeps after it.
  EXPECT_EQ(user->getOrganization()->orgName, "School 2");
  EXPECT_EQ(store->onMain.load(), 0);
  UCOrgNode::resetAbilityForTesting();
}

TEST_F(UCUserTest, CurrentUserReadsItsTokenAndRoles) {
  UCCurrentUser user;
  EXPECT_EQ(user.getRefreshTokenTime().secondsSince1970, 0);
  ASSERT_TRUE(user.user());
  EXPECT_EQ(user.user()->uid(), 0u);
  EXPECT_TRUE(user.rolesArr().empty());

  auto token = std::make_shared<UCMacToken>();
  token->setCurrentTime(plat::Date{1699990000.987});
  user.setMacToken(token);
  EXPECT_DOUBLE_EQ(user.getRefreshTokenTime().secondsSince1970, 1699990000.987);

  const std::pair<const char*, std::int64_t> roles[] = {{"a", 1}, {"b", 2}, {"a", 3}};
  for (const auto& [realm, id] : roles) {
    auto role = std::make_shared<UCRole>();
    role->realm = realm;
    role->roleId = id;
    user.addRole(role);
  }
  const auto inA = user.getRoles("a");
  ASSERT_EQ(inA.size(), 2u);
  EXPECT_EQ(inA[0]->roleId, 1);
  EXPECT_EQ(inA[1]->roleId, 3);
  EXPECT_TRUE(user.getRoles("c").empty());
}

}  // namespace
