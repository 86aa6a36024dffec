// The group service through the client's own group sync, over real sockets: alice signs in, her
// IM environment names the backend's group service, and her group facade loads her groups.
#include "devbackend/DevGroupService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "DevBackendFixture.h"
#include "container/KQPComponentBase.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// Runs the group service against the client's group facade, then against signed requests whose
// JSON is read directly. As the constructor has already redirected the client's shared IM
// settings, a test only has to sign in before it calls get or builds the facade. Two views are
// compared: what the signed-in user may see, and how the member list changes between revisions
// when the backend's directory is altered underneath the service.
class DevGroupServiceTest : public DevBackendTest {
 protected:
  DevGroupServiceTest() {
    // What the app does with the endpoints file and at the IM services' set-up.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    IMEnvironment::setServiceHost(IMEnvironment::Service::Groups, KQPComponentBase::getEnvironmnent(),
                                  endpoints["im_services"]["groups"].stringValue());
    MyFriendsUri::setup();
    IMContactsServiceLayer::registerSigningHosts();
  }
  ~DevGroupServiceTest() override {
    // Released while the redirected settings still stand, since the facade was started under them.
    groups.reset();
    time.settle();
    // Replaces the source with null in the singleton, which would otherwise carry it into later
    // tests.
    UCDelegateObject::singleton()->addServiceHostSource(IMContactsServiceLayer::kSigningHostSourceName,
                                                        nullptr);
    IMEnvironment::resetSettings();
  }

  // A request to the group service signed with the signed-in user's key.
  httplib::Result get(const std::string& target, const std::string& method = "GET") {
    // The key is that of whoever signed in last, so the same call speaks for alice at one point of
    // a test and for erin after the next signIn.
    return signedCall(backend.groups().port(), method, target);
  }

  std::mutex mutex;
  std::vector<int> notices;
  // Last member, hence first destroyed: the facade's callback writes to the mutex and vector
  // above.
  std::shared_ptr<IMSMyGroups> groups;
};

TEST_F(DevGroupServiceTest, ASignedInClientLoadsItsSeededGroupsWithTheirConversationsAndRoles) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto database = std::make_shared<IMGroupDataBaseManager>();
  // The database is opened before the three stores are bound to it, and they share this one
  // instance.
  ASSERT_TRUE(database->setupDatabase(sandbox.path("Documents/im/1001")));
  const auto groupDB = std::make_shared<IMGroupInfoDao>();
  groupDB->setDatabaseSource(database);
  const auto memberDB = std::make_shared<IMGroupMemberDao>();
  memberDB->setDatabaseSource(database);
  const auto addressBook = std::make_shared<IMSAddressBookDB>();
  addressBook->setDatabaseSource(database);
  groups = IMSMyGroups::groupsWithSources({1001, groupDB, memberDB, addressBook,
                                           [this](int type) {
                                             std::lock_guard lock(mutex);
                                             notices.push_back(type);
                                           },
                                           nullptr, nullptr, nullptr});
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(mutex);
    // One notice of whatever type ends the wait; the test then reads the stored rows rather than
    // the notice.
    return !notices.empty();
  }));
  auto list = groups->groupListFromDB();
  // Ordering by group id puts the class, 5001, at index 0 and the teachers' room, 5002, at index
  // 1, whatever order the database returns.
  std::ranges::sort(list, {}, &IMSGroup::groupId);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].convId, "g-class-1a");
  EXPECT_EQ(list[0].name, "Class 1A");
  // Spelled for the lists' index: "我的所有群" files it under C, not "#".
  EXPECT_EQ(list[0].nameFullSequencer, "Class 1A");
  // Alice owns the class but is a plain member of the teachers' room, so a role copied from one
  // group to the other would show.
  EXPECT_EQ(list[0].role, DevGroupService::kGradeOwner);
  EXPECT_EQ(list[1].convId, "g-teachers");
  EXPECT_EQ(list[1].role, DevGroupService::kGradeMember);
}

TEST_F(DevGroupServiceTest, RefusesAnotherUsersEntityAndBadPages) {
  ASSERT_TRUE(signIn("erin", "erin-pass"));
  struct Case {
    const char* name;
    std::string target;
    int status;
    std::string needle;
  };
  // Erin is user 1005 and belongs to one group, so offset 1 of her own list is already empty. Two
  // groups are proposed to her: offset 0 starts at the class, offset 1 at the chess club, and
  // offset 2 is past the end yet still answers 200 with an empty list.
  const Case cases[] = {
      {"another user's groups", "/v0.2/entities/1001/groups/", 403, "IMG/FORBIDDEN"},
      {"an offset that is no number", "/v0.2/entities/1005/groups/?$offset=x", 400, "IMG/INVALID_ARGUMENT"},
      {"an address not served", "/v0.2/nothing", 404, "IMG/NOT_FOUND"},
      {"one's own second page", "/v0.2/entities/1005/groups/?$offset=1&$limit=1", 200, "\"items\":[]"},
      {"one's own list", "/v0.2/entities/1005/groups/", 200, "g-teachers"},
      // Erin is in the teachers' room only: the class and the chess club are proposed to her.
      {"the groups proposed", "/v0.2/recom/groups?$offset=0&$limit=10", 200, "\"gname\":\"Class 1A\""},
      {"the second page of proposals", "/v0.2/recom/groups?$offset=1&$limit=10", 200,
       "\"gname\":\"Chess club\""},
      {"proposals past the last", "/v0.2/recom/groups?$offset=2&$limit=10", 200, "\"items\":[]"},
      {"a proposal offset that is no number", "/v0.2/recom/groups?$offset=x", 400, "IMG/INVALID_ARGUMENT"},
      // A search finds her own groups and the others', by a word of the name in any case or by number.
      {"a keyword in another case", "/v0.2/groups/?gno=&keyword=CHESS&$offset=0&$limit=10", 200,
       "\"gname\":\"Chess club\""},
      {"a keyword of her own group", "/v0.2/groups/?gno=&keyword=room&$offset=0&$limit=10", 200,
       "\"total\":1"},
      {"a keyword nothing holds", "/v0.2/groups/?gno=&keyword=opera&$offset=0&$limit=10", 200,
       "\"items\":[]"},
      {"a group's number", "/v0.2/groups/?gno=5001&keyword=&$offset=0&$limit=10", 200, "\"gno\":\"5001\""},
      {"neither number nor keyword", "/v0.2/groups/?gno=&keyword=", 400, "IMG/INVALID_ARGUMENT"},
      {"her group's shared files", "POST /v0.2/groups/5002/content/session", 200,
       "\"path\":\"/groups/5002\""},
      {"another group's shared files", "POST /v0.2/groups/5001/content/session", 403, "IMG/FORBIDDEN"},
  };
  for (const auto& c : cases) {
    const bool post = c.target.starts_with("POST ");
    // A target may carry its method as a prefix: "POST " is five characters, so substr(5) leaves
    // the path beginning at its slash. Targets without the prefix go out as GET.
    const auto result = post ? get(c.target.substr(5), "POST") : get(c.target);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    // The body is searched as raw text, so needles with quotes and colons depend on the JSON being
    // written without spaces.
    EXPECT_NE(result->body.find(c.needle), std::string::npos) << c.name << " " << result->body;
  }
  httplib::Client unsigned_("127.0.0.1", backend.groups().port());
  EXPECT_EQ(unsigned_.Get("/v0.2/sync/entities/1005")->status, 401);
}

// The member sync a member's group page starts from: the revision, the members since it, and a
// removal told as one, so rows kept from before never hold a member who left.
TEST_F(DevGroupServiceTest, TellsAGroupsMemberRevisionAndItsMemberChangesSinceARevision) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto revision = get("/v0.2/sync/groups/5001");
  ASSERT_TRUE(revision);
  ASSERT_EQ(revision->status, 200) << revision->body;
  // Kept from before the removal below, as the revision a client would hold when it next asks for
  // changes.
  const auto before = nlohmann::json::parse(revision->body).at("member_rev").get<std::uint64_t>();

  // Revision 0 asks from the beginning, so the current members all come back as stores.
  const auto all = get("/v0.2/sync/groups/5001/members?rev=0&$limit=100");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->status, 200) << all->body;
  const auto page = nlohmann::json::parse(all->body);
  // The e field tells whether the page reached the end: 1 here, where four members fit within a
  // limit of 100, and 0 below, where a limit of 3 leaves one over.
  EXPECT_EQ(page.at("e"), 1);
  std::vector<std::string> uris;
  for (const auto& item : page.at("items")) {
    EXPECT_EQ(item.at("action"), DevDirectory::kActionStore);
    uris.push_back(item.at("info").at("uri").get<std::string>());
  }
  std::ranges::sort(uris);
  EXPECT_EQ(uris, (std::vector<std::string>{"1001", "1002", "1003", "1004"}));
  const auto paged = nlohmann::json::parse(get("/v0.2/sync/groups/5001/members?rev=0&$limit=3")->body);
  EXPECT_EQ(paged.at("items").size(), 3u);
  EXPECT_EQ(paged.at("e"), 0);

  // A false result means the removal went through. Alice, 1001, takes 1004 out of group 5001
  // directly in the directory, so the service has to notice a change that did not come through its
  // own address.
  ASSERT_FALSE(backend.directory().removeMember(1001, 5001, 1004));
  const auto since = nlohmann::json::parse(
      get("/v0.2/sync/groups/5001/members?rev=" + std::to_string(before) + "&$limit=100")->body);
  const auto& items = since.at("items");
  const auto gone =
      std::ranges::find_if(items, [](const auto& i) { return i.at("info").at("uri") == "1004"; });
  // Has to be an ASSERT, because the iterator is dereferenced on the next line.
  ASSERT_NE(gone, items.end()) << since.dump();
  EXPECT_EQ(gone->at("action"), DevDirectory::kActionDelete);
  // Strictly greater: with an equal revision, a client comparing numbers could not tell that its
  // rows are out of date.
  EXPECT_GT(nlohmann::json::parse(get("/v0.2/sync/groups/5001")->body).at("member_rev").get<std::uint64_t>(),
            before);
  const auto full = nlohmann::json::parse(get("/v0.2/groups/5001/members?$offset=0&$limit=50")->body);
  // The full list has no trace of the removal: four members less one gives a total of 3, with the
  // owner first.
  EXPECT_EQ(full.at("total"), 3);
  EXPECT_EQ(full.at("items").at(0).at("grade"), DevGroupService::kGradeOwner);

  // From here get signs as erin, who is outside group 5001. An existing group she is not in
  // answers 403, while 5009, which does not exist, answers 404.
  ASSERT_TRUE(signIn("erin", "erin-pass"));
  EXPECT_EQ(get("/v0.2/sync/groups/5001/members?rev=0&$limit=100")->status, 403);
  EXPECT_EQ(get("/v0.2/sync/groups/5001")->status, 403);
  EXPECT_EQ(get("/v0.2/sync/groups/5009")->status, 404);
}

}  // namespace
