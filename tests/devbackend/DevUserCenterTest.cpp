// The user centre's sign-in road through the client's own session code, over real sockets.
#include "devbackend/DevUserCenter.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "DevBackendFixture.h"
#include "rest/NSError+VXRHelper.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

using DevUserCenterTest = DevBackendTest;

// Follows one sign-in from the token to the signed lookups that depend on it: the user's record,
// the node, the organisation and its members.
TEST_F(DevUserCenterTest, ASeededUserSignsInWithARealMacTokenAndSignsRequests) {
  const auto user = signIn("alice", "alice-pass");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->user()->uid(), 1001u);
  const auto token = user->macToken();
  ASSERT_TRUE(token);
  // The server's session is found by the client's access token, and both sides must hold the same
  // MAC key, or the signatures would not agree.
  const auto issued = backend.sessions().byAccessToken(token->accessToken());
  ASSERT_TRUE(issued);
  EXPECT_EQ(issued->macKey, token->macKey());
  EXPECT_TRUE(validate());

  // The signed record of the user and its organisation node (synchronous: off the main thread).
  std::shared_ptr<UCOrgNode> node;
  // Joining at once keeps the captured locals alive for the thread and leaves the assertions on
  // the test's own thread. The other blocking calls in these tests follow the same pattern.
  std::thread([&] { node = user->user()->getOrgNode(); }).join();
  EXPECT_EQ(user->user()->uce_displayName(), "Alice");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->nodeName, "Class 1A");
  EXPECT_EQ(node->orgId, backend.seed().orgId);
  // ... and the organisation it belongs to.
  std::shared_ptr<UCOrganization> organization;
  plat::Error error;
  std::thread([&] { organization = node->getOrganizationWithError(&error); }).join();
  ASSERT_TRUE(organization) << error.localizedDescription();
  EXPECT_EQ(organization->orgId, backend.seed().orgId);
  EXPECT_EQ(organization->orgName, "demo-school");
  // ... with its members, a page at a time.
  std::int64_t members = 0;
  std::optional<UCOrganization::UserList> second;
  // Asks for two members from beyond the start of the list; the seed has enough users to fill that
  // page.
  std::thread([&] {
    members = organization->getOrganizationAllUsersCount();
    second = organization->getAllUserWithSize(2, 1, &error);
  }).join();
  EXPECT_EQ(members, static_cast<std::int64_t>(backend.seed().users.size()));
  ASSERT_TRUE(second) << error.localizedDescription();
  ASSERT_EQ(second->size(), 2u);
}

// The organisation page and the people search read the tree a level at a time and search its
// members; each member comes back named, not as an empty record.
TEST_F(DevUserCenterTest, TheOrganisationsTreeOpensALevelAtATimeAndItsMembersAreFoundByName) {
  const auto user = signIn("alice", "alice-pass");
  ASSERT_TRUE(user);
  // Serves nodes and users alike: the requires test picks nodeName where the item has one, and the
  // display name otherwise. The branch not taken is never compiled for that item type. A user
  // without a name becomes an empty string, so the comparison fails instead of the member silently
  // dropping out.
  const auto names = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& item : list) {
      if constexpr (requires { item->nodeName; })
        out.push_back(item->nodeName);
      else
        out.push_back(item->uce_displayName().value_or(""));
    }
    // Sorted because these tests fix who is listed, not the order in which the server lists them.
    std::sort(out.begin(), out.end());
    return out;
  };
  plat::Error error;
  // An empty optional means the call failed or was not reached; an optional holding an empty list
  // means the server found nothing. The assertions below tell the two apart.
  std::optional<UCOrganization::NodeList> top, again, below;
  std::optional<UCOrganization::UserList> classMembers, found, none;
  // The lookups run in sequence on one thread because each level is opened from an object the
  // level above returned. An early return leaves the later optionals empty, and the assertions
  // after the join report it.
  std::thread([&] {
    const auto organization = user->user()->getOrgNode()->getOrganizationWithError(&error);
    if (!organization) return;
    // With size -1 the test expects the whole level back: one school here, its three nodes below.
    top = organization->getSubOrgNodesWithSize(-1, 0, &error);
    if (!top || top->empty()) return;
    // A second opening reads the same level again (from the list cache).
    again = organization->getSubOrgNodesWithSize(-1, 0, &error);
    below = top->front()->getSubOrgNodesWithSize(-1, 0, &error);
    for (const auto& node : below.value_or(UCOrganization::NodeList{}))
      if (node->nodeName == "Class 1A") classMembers = node->getUserWithSize(-1, 0, &error);
    // The search ignores case and looks inside the name: "A" finds Alice by her first letter and
    // Carol, Dave and Frank by a later one, but neither Bob nor Erin.
    found = organization->searchUsersWithKey("A", 20, 0, &error);
    none = organization->searchUsersWithKey("zz", 20, 0, &error);
  }).join();
  ASSERT_TRUE(top) << error.localizedDescription();
  EXPECT_EQ(names(*top), std::vector<std::string>{"Demo School"});
  ASSERT_TRUE(again) << error.localizedDescription();
  EXPECT_EQ(names(*again), std::vector<std::string>{"Demo School"});
  ASSERT_TRUE(below) << error.localizedDescription();
  EXPECT_EQ(names(*below), (std::vector<std::string>{"Class 1A", "Class 1B", "Teachers"}));
  ASSERT_TRUE(classMembers) << error.localizedDescription();
  EXPECT_EQ(names(*classMembers), (std::vector<std::string>{"Alice", "Bob"}));
  ASSERT_TRUE(found) << error.localizedDescription();
  EXPECT_EQ(names(*found), (std::vector<std::string>{"Alice", "Carol", "Dave", "Frank"}));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  // A bare HTTP client, so no Authorization header goes along although alice is signed in.
  httplib::Client client("127.0.0.1", backend.userCenter().port());
  for (const char* path : {"/uc/v0.93/organizations/100/orgnodes/99/childs",
                           "/uc/v0.93/organizations/7/orgnodes/0/users/actions/search?name=a"}) {
    const auto result = client.Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 401) << path;  // unsigned: nothing of the tree is told
  }
}

// The organisation lists and finds its members by the nickname they have now: the people search
// and the organisation page show the nickname, so a renamed member is found by her new name.
TEST_F(DevUserCenterTest, ARenamedMemberIsListedAndFoundByHerNewName) {
  // Alice renames herself and bob then looks, so the new name has to come from the server's
  // listing and not from the session that made the change.
  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  plat::Error error;
  bool renamed = false;
  std::thread([&] { renamed = alice->updateNickName("Alice W", &error); }).join();
  ASSERT_TRUE(renamed) << error.localizedDescription();
  const auto bob = signIn("bob", "bob-pass");
  ASSERT_TRUE(bob);
  // A list that never arrived counts as empty, so a failed lookup shows up as a mismatch with the
  // error printed beside it.
  const auto names = [](const std::optional<UCOrganization::UserList>& list) {
    std::vector<std::string> out;
    for (const auto& user : list.value_or(UCOrganization::UserList{}))
      out.push_back(user->uce_displayName().value_or(""));
    std::sort(out.begin(), out.end());
    return out;
  };
  std::optional<UCOrganization::UserList> byNewName, classMembers, everyone;
  std::thread([&] {
    const auto organization = bob->user()->getOrgNode()->getOrganizationWithError(&error);
    if (!organization) return;
    byNewName = organization->searchUsersWithKey("Alice W", 50, 0, &error);
    everyone = organization->getAllUserWithSize(100, 0, &error);
    // Walks from the organisation through the school to its classes. value_or returns the list by
    // value, so the range keeps it alive while the loop runs.
    for (const auto& school :
         organization->getSubOrgNodesWithSize(-1, 0, &error).value_or(UCOrganization::NodeList{}))
      for (const auto& node :
           school->getSubOrgNodesWithSize(-1, 0, &error).value_or(UCOrganization::NodeList{}))
        if (node->nodeName == "Class 1A") classMembers = node->getUserWithSize(-1, 0, &error);
  }).join();
  EXPECT_EQ(names(byNewName), std::vector<std::string>{"Alice W"}) << error.localizedDescription();
  EXPECT_EQ(names(classMembers), (std::vector<std::string>{"Alice W", "Bob"}))
      << error.localizedDescription();
  const auto all = names(everyone);
  // Both checks are needed: the new name alone would also pass if the member were listed twice,
  // once under each name. The match is on the whole name, so "Alice W" does not count as "Alice".
  EXPECT_NE(std::find(all.begin(), all.end(), "Alice W"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "Alice"), all.end());
}

// The wrong password is bob's real one, so a password must be checked against the account named
// and not merely be known to the server.
TEST_F(DevUserCenterTest, RefusesAWrongPasswordOrAnUnknownAccountAndInstallsNothing) {
  for (const auto& [name, password, code] : {std::tuple{"alice", "bob-pass", "UC/PASSWORD_NOT_CORRECT"},
                                             std::tuple{"mallory", "x", "UC/ACCOUNT_NOT_EXIST"}}) {
    plat::Error error;
    EXPECT_FALSE(signIn(name, password, &error)) << name;
    EXPECT_TRUE(vxr_errorCodeHasSuffix(error, code)) << name << " " << error.localizedDescription();
    // A refused sign-in must leave no current user behind; this also holds the second round to a
    // clean start.
    EXPECT_FALSE(UCManager::getCurrentUser()) << name;
  }
}

// The backend sends no SMS: the seed's one development code signs in any seeded mobile.
TEST_F(DevUserCenterTest, ASeededMobileSignsInWithTheDevelopmentSmsCode) {
  const auto& seed = backend.seed();
  const std::string mobile = seed.userByLogin("bob")->mobile;
  // Without a number in the seed the sign-in below would prove nothing.
  ASSERT_FALSE(mobile.empty());
  bool sent = false;
  plat::Error sendError;
  std::thread([&] { sent = UCManager::sendSMSCodeToUser(mobile, 0, &sendError); }).join();
  EXPECT_TRUE(sent) << sendError.localizedDescription();

  // Only one thing is wrong in a round, first the code and then the number, so the refusal shows
  // which check failed. The seed's own code must therefore differ from 000000.
  for (const auto& [number, code, refusal] :
       {std::tuple{mobile, std::string("000000"), "UC/SMS_INVALID"},
        std::tuple{std::string("19900000000"), seed.smsCode, "UC/ACCOUNT_NOT_EXIST"}}) {
    bool done = false;
    plat::Error error;
    // Both callbacks set done, so the wait ends either way. A sign-in that wrongly succeeds leaves
    // error unset and fails the check of the refusal.
    UCManager::loginSmsCode(
        number, code, std::nullopt, [&](const auto&) { done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    EXPECT_TRUE(vxr_errorCodeHasSuffix(error, refusal)) << number << " " << error.localizedDescription();
    EXPECT_FALSE(UCManager::getCurrentUser()) << number;
  }

  // The good sign-in comes last, because the loop above expects that there is no current user.
  std::shared_ptr<UCCurrentUser> user;
  bool done = false;
  UCManager::loginSmsCode(
      mobile, seed.smsCode, std::nullopt, [&](const auto& u) { user = u, done = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_TRUE(user);
  // Bob's uid: the number alone has to lead to his account.
  EXPECT_EQ(user->user()->uid(), 1002u);
  EXPECT_TRUE(validate());
}

// What the sign-up and reset pages ask, through the client's calls: a new number registers with
// the development code and signs in with its number; a reset password replaces the old one.
TEST_F(DevUserCenterTest, ANewNumberRegistersSignsInAndResetsItsPassword) {
  const std::string code = backend.seed().smsCode;
  // Must not be a number in the seed, or the first registration would be refused as taken.
  const std::string number = "13900000077";
  std::shared_ptr<UCUser> made;
  plat::Error error;
  std::thread([&] { made = UCManager::registerUser(number, "first-pass", code, &error); }).join();
  ASSERT_TRUE(made) << error.localizedDescription();
  EXPECT_NE(made->uid(), 0u);
  ASSERT_TRUE(signIn(number, "first-pass"));
  // Signing in by the number must reach the account just made, not merely succeed.
  EXPECT_EQ(UCManager::getCurrentUser()->user()->uid(), made->uid());

  // One number was registered a moment ago and the other is bob's from the seed. The code is
  // correct in both rounds, so the taken number is the only ground for refusal.
  for (const auto& [who, refusal] :
       {std::pair{number, "UC/PHONE_HAS_REGISTER"},
        std::pair{backend.seed().userByLogin("bob")->mobile, "UC/PHONE_HAS_REGISTER"}}) {
    plat::Error refused;
    std::shared_ptr<UCUser> again;
    std::thread([&] { again = UCManager::registerUser(who, "other-pass", code, &refused); }).join();
    EXPECT_FALSE(again) << who;
    EXPECT_TRUE(vxr_errorCodeHasSuffix(refused, refusal)) << who << " " << refused.localizedDescription();
  }

  // Tries to set second-pass for the given number and tells whether the call succeeded; the new
  // password is fixed, so only the number and the code vary.
  const auto reset = [&](const std::string& mobile, const std::string& smsCode, plat::Error* failure) {
    bool done = false;
    std::thread([&] { done = UCManager::resetPassword("second-pass", mobile, smsCode, failure); }).join();
    return done;
  };
  for (const auto& [mobile, smsCode, refusal] :
       {std::tuple{number, std::string("000000"), "UC/SMS_INVALID"},
        std::tuple{std::string("19900000000"), code, "UC/ACCOUNT_NOT_EXIST"}}) {
    plat::Error refused;
    EXPECT_FALSE(reset(mobile, smsCode, &refused)) << mobile;
    EXPECT_TRUE(vxr_errorCodeHasSuffix(refused, refusal)) << mobile << " " << refused.localizedDescription();
  }
  // The refused resets must have changed nothing: the first password still signs in.
  EXPECT_TRUE(signIn(number, "first-pass"));
  ASSERT_TRUE(reset(number, code, &error)) << error.localizedDescription();
  plat::Error old;
  // The old password has to stop working as well; a check of the new one alone would pass if both
  // were accepted.
  EXPECT_FALSE(signIn(number, "first-pass", &old));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(old, "UC/PASSWORD_NOT_CORRECT"));
  EXPECT_TRUE(signIn(number, "second-pass"));
}

// The account page's own changes through the client's calls: a mobile number confirmed by the
// code that no other account has, and a password given the present one; each then signs in.
TEST_F(DevUserCenterTest, AUserChangesHerMobileAndPasswordAndSignsInWithThem) {
  const auto erin = signIn("erin", "erin-pass");
  ASSERT_TRUE(erin);
  const std::string code = backend.seed().smsCode;
  // Uses the session of erin's first sign-in, which is still the current one while the number is
  // being changed.
  const auto changeMobile = [&](const std::string& mobile, const std::string& smsCode, plat::Error* failure) {
    bool done = false;
    std::thread([&] { done = erin->updateMobile(mobile, smsCode, failure); }).join();
    return done;
  };
  // Asked of whoever is signed in now.
  const auto changePassword = [&](const std::string& old, plat::Error* failure) {
    bool done = false;
    // Read at each call, because the sign-in after the reset replaces the current user. With
    // nobody signed in the helper returns false instead of following a null pointer.
    const auto me = UCManager::getCurrentUser();
    std::thread([&] { done = me && me->updatePassword(old, std::string("erin-new"), failure); }).join();
    return done;
  };
  // The first round has a free number with a wrong code, the second the right code with bob's
  // number, so each refusal has one cause.
  for (const auto& [mobile, smsCode, refusal] :
       {std::tuple{std::string("13900000088"), std::string("000000"), "UC/SMS_INVALID"},
        std::tuple{backend.seed().userByLogin("bob")->mobile, code, "UC/PHONE_HAS_REGISTER"}}) {
    plat::Error refused;
    EXPECT_FALSE(changeMobile(mobile, smsCode, &refused)) << mobile;
    EXPECT_TRUE(vxr_errorCodeHasSuffix(refused, refusal)) << mobile << " " << refused.localizedDescription();
  }
  plat::Error error;
  ASSERT_TRUE(changeMobile("13900000088", code, &error)) << error.localizedDescription();
  // The new number is hers now: a reset by it sets her password.
  bool reset = false;
  // The reset is given only the number, so the sign-in by login name that follows proves the
  // number now belongs to erin.
  std::thread([&] { reset = UCManager::resetPassword("erin-reset", "13900000088", code, &error); }).join();
  ASSERT_TRUE(reset) << error.localizedDescription();
  ASSERT_TRUE(signIn("erin", "erin-reset"));

  plat::Error refused;
  // The reset has already replaced erin-pass, so giving it as the present password must be
  // refused.
  EXPECT_FALSE(changePassword("erin-pass", &refused));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(refused, "UC/PASSWORD_NOT_CORRECT")) << refused.localizedDescription();
  ASSERT_TRUE(changePassword("erin-reset", &error)) << error.localizedDescription();
  plat::Error old;
  // After the change only erin-new may work; the password it replaced is tried first.
  EXPECT_FALSE(signIn("erin", "erin-reset", &old));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(old, "UC/PASSWORD_NOT_CORRECT"));
  EXPECT_TRUE(signIn("erin", "erin-new"));
}

// A user of several nodes is told them all and works in the one chosen; a nickname changes the
// user's own record only.
TEST_F(DevUserCenterTest, AUserOfSeveralNodesChoosesOneAndRenamesOnlyThemselves) {
  const auto erin = signIn("erin", "erin-pass");
  ASSERT_TRUE(erin);
  std::shared_ptr<UCUser> fresh;
  plat::Error error;
  std::thread([&] { fresh = UCManager::getUserByID(1005, "", false, &error); }).join();
  ASSERT_TRUE(fresh) << error.localizedDescription();
  // The list of nodes comes inside the user's extended organisation record. Its order matters
  // here, since the items are checked by index.
  const plat::Value items = fresh->orgExInfo()["node_items"];
  ASSERT_TRUE(items.isArray());
  ASSERT_EQ(items.size(), 2u);
  // The full name is the path from the school down to the node, joined with a bar; node_name is
  // the last part alone.
  EXPECT_EQ(items[0]["node_full_name"].stringValue(), "Demo School|Teachers");
  EXPECT_EQ(items[1]["node_name"].stringValue(), "Class 1A");

  std::shared_ptr<UCUser> chosen, refused;
  plat::Error refusal;
  std::thread([&] {
    // Each call has its own error, so the expected refusal cannot hide a failure of the first
    // choice.
    chosen = erin->setCurrentNode(3, &error);
    refused = erin->setCurrentNode(4, &refusal);  // a class she does not teach
  }).join();
  ASSERT_TRUE(chosen) << error.localizedDescription();
  EXPECT_EQ(chosen->orgExInfo()["node_id"].unsignedLongLongValue(), 3u);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(vxr_errorCodeHasSuffix(refusal, "UC/NODE_NOT_EXIST")) << refusal.localizedDescription();

  bool renamed = false;
  std::thread([&] { renamed = erin->updateNickName("Erin W", &error); }).join();
  EXPECT_TRUE(renamed) << error.localizedDescription();

  // The record as the server now holds it (the client's lookups may answer from its cache), and
  // another's record, which erin may not change.
  const std::string host = "127.0.0.1:" + std::to_string(backend.userCenter().port());
  httplib::Client client("127.0.0.1", backend.userCenter().port());
  // Makes the header for one method and one full URL, host and port included, so it has to be
  // built again for every request. Without a signed-in user it is empty.
  const auto signedBy = [&](const std::string& path, const std::string& method) {
    return httplib::Headers{
        {"Authorization",
         UCManager::getAuthorizationHeaderWithURL("http://" + host + path, method).value_or("")}};
  };
  const auto own = client.Get("/uc/v0.93/users/1005", signedBy("/uc/v0.93/users/1005", "GET"));
  ASSERT_TRUE(own);
  const auto record = nlohmann::json::parse(own->body, nullptr, false);
  EXPECT_EQ(record.value("nick_name", ""), "Erin W") << own->body;
  // Read from the server's answer, so the chosen node was stored there and not only in the
  // client's copy.
  EXPECT_EQ(record["org_exinfo"].value("node_id", 0), 3) << own->body;
  // 1001 is alice. The request carries erin's valid signature, so the answer is 403 and not 401:
  // the server knows who asks and refuses the change. One body serves both routes, with the
  // nickname for the first and the node for the second.
  for (const std::string path :
       {"/uc/v0.93/users/1001", "/uc/v0.93/organizations/100/users/1001/current_node"}) {
    const auto result = client.Patch(path, signedBy(path, "PATCH"), R"({"nick_name":"Mallory","node_id":3})",
                                     "application/json");
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 403) << path << " " << result->body;
  }
}

TEST_F(DevUserCenterTest, AnExpiredTokenIsRenewedByTheClient) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // Kept before the call that renews it, since the key chain then holds the new token.
  const auto old = UCKeyChain::lastLoginMacToken()->accessToken();
  // Moves the expiry one second into the past on the server only. The client is not told, so it
  // signs the next request with a token it still takes for good.
  backend.sessions().setExpiry(old, std::chrono::system_clock::now() - std::chrono::seconds(1));
  plat::Error error;
  EXPECT_FALSE(validate(&error));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(error, "UC/AUTH_TOKEN_EXPIRED"));
  // The signer renewed the session on that refusal: the new token works, the old one is spent.
  const auto renewed = UCKeyChain::lastLoginMacToken()->accessToken();
  // The test signs in only once, so a different token in the key chain can only come from the
  // renewal.
  EXPECT_NE(renewed, old);
  EXPECT_FALSE(backend.sessions().byAccessToken(old));
  EXPECT_TRUE(validate());
}

TEST_F(DevUserCenterTest, AClockTenMinutesOffIsRefusedUntilTheClientResynchronises) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // 600 seconds are ten minutes. The test never sets the offset back, so the second validate()
  // passes only if the client corrected its time after the refusal.
  offsetSeconds = 600;
  plat::Error error;
  EXPECT_FALSE(validate(&error));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(error, "UC/AUTH_INVALID_TIMESTAMP"));
  EXPECT_TRUE(validate());
}

}  // namespace

namespace {

// Bad input over plain HTTP: each gets its error answer and the server goes on.
TEST_F(DevUserCenterTest, RefusesBadInputWithItsErrorAnswer) {
  const auto port = backend.userCenter().port();
  httplib::Client client("127.0.0.1", port);
  // An empty code means that only the status is checked, as for the oversized body.
  struct Case {
    const char* name;
    std::string method;
    std::string path;
    std::string body;
    int status;
    std::string code;
  };
  // The oversized body is one byte over the limit, the smallest that must be refused. The unsigned
  // request asks for a user who exists, so its 401 is about the signature and not the id.
  const Case cases[] = {
      {"malformed JSON", "POST", "/uc/v0.93/tokens", "{\"login_name\":", 400, "UC/INVALID_ARGUMENT"},
      {"an oversized body", "POST", "/uc/v0.93/tokens", std::string(DevUserCenter::kMaxBody + 1, 'x'), 413,
       ""},
      {"an unsigned request", "GET", "/uc/v0.93/users/1001", "", 401, "UC/AUTH_INVALID_TOKEN"},
      {"a refresh token that was never issued", "POST", "/uc/v0.93/tokens/nope/actions/refresh", "", 400,
       "UC/TOKEN_REFRESH_FAILURE"},
  };
  for (const auto& c : cases) {
    // Whatever is not GET goes out as POST, so a case with another method needs its own branch
    // here.
    const auto result =
        c.method == "GET" ? client.Get(c.path) : client.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    if (!c.code.empty()) {
      // The quotes are part of the search, so the code must be a whole JSON string and not the
      // start of a longer one.
      EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name;
    }
  }
  // The same backend must still sign a user in after the bad requests.
  EXPECT_TRUE(signIn("alice", "alice-pass"));
}

// A number alice moved to is hers: no account registers with it, before or after a restart, and
// the number she left is free again. What people changed outlives the backend; a reset forgets it.
TEST(DevUserCenterState, ANumberTakenByAChangeStaysTakenAcrossARestart) {
  // Declared before the backends, so the folder outlives them; they run one after another over it
  // and each picks up what the last one left.
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  // Refers into the seed, which the running backends do not change: alice.mobile stays the number
  // she leaves, even after the move.
  const DevUser& alice = *seed.userByLogin("alice");
  ASSERT_FALSE(alice.mobile.empty());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  const std::string moved = "13900000555";
  // These requests bypass the client, so the password is put into its digest form here.
  // Registration and sign-in must send the same digest.
  const std::string digest = *stringByEncryptSaltMD5WithPasswordContent("new-pass");
  // No answer becomes status 0, which fails the comparison instead of reading an empty result.
  const auto status = [](const httplib::Result& result) { return result ? result->status : 0; };
  // Registers with the correct code, so a refusal can only be about the number.
  const auto registering = [&](DevBackend& backend, const std::string& number) {
    httplib::Client client("127.0.0.1", backend.userCenter().port());
    const nlohmann::json body{{"mobile", number}, {"password", digest}, {"mobile_code", seed.smsCode}};
    return client.Post("/uc/v0.93/users", body.dump(), "application/json");
  };
  // A 400 alone could mean another fault in the request, so the code in the body is compared too.
  const auto refusedAsTaken = [&](const httplib::Result& result) {
    return result && result->status == 400 &&
           nlohmann::json::parse(result->body, nullptr, false).value("code", "") == "UC/PHONE_HAS_REGISTER";
  };
  {
    DevBackend backend(seed, options);
    // Issued directly for alice's uid, so no password sign-in is needed before the signed change.
    const auto token = backend.sessions().issue(alice.uid);
    const std::string target = "/uc/v0.93/users/" + std::to_string(alice.uid) + "/mobile";
    const nlohmann::json change{{"new_mobile", moved}, {"mobile_code", seed.smsCode}};
    ASSERT_EQ(status(signedRequestTo(backend.sessions(), token, backend.userCenter().port(), "PUT", target,
                                     change.dump())),
              200);
    // Refused first by the backend that made the change, then in the next block by one that knows
    // of it only from the folder.
    EXPECT_TRUE(refusedAsTaken(registering(backend, moved)));
  }
  {
    DevBackend backend(seed, options);
    EXPECT_TRUE(refusedAsTaken(registering(backend, moved)));
    // The number she left is no one's now.
    EXPECT_EQ(status(registering(backend, alice.mobile)), 201);
  }
  {
    // The third start must know the account made in the second: its number is taken, and it signs
    // in with that number and password.
    DevBackend backend(seed, options);
    EXPECT_TRUE(refusedAsTaken(registering(backend, alice.mobile)));
    httplib::Client client("127.0.0.1", backend.userCenter().port());
    const nlohmann::json signIn{{"login_name", alice.mobile}, {"password", digest}};
    EXPECT_EQ(status(client.Post("/uc/v0.93/tokens", signIn.dump(), "application/json")), 201);
  }
  // The same folder with the reset flag: alice's move is forgotten, so the number that was refused
  // twice can now be registered.
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_EQ(status(registering(backend, moved)), 201);
}

}  // namespace
