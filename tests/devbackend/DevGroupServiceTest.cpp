// The group service through the client's own group sync, over real sockets: alice signs in, her
// IM environment names the backend's group service, and her group facade loads her groups.
#include "devbackend/DevGroupService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <mutex>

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
#include "rest/VXRSecurityChannel.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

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
    groups.reset();
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(IMContactsServiceLayer::kSigningHostSourceName,
                                                        nullptr);
    IMEnvironment::resetSettings();
  }

  // A GET to the group service signed with the signed-in user's key.
  httplib::Result get(const std::string& target) {
    const auto port = backend.groups().port();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + target;
    const auto token = *backend.sessions().byAccessToken(UCKeyChain::lastLoginMacToken()->accessToken());
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(backend.sessions().now().time_since_epoch())
            .count();
    const auto header = VXRSecurityChannel::generateHMACContentWithRequest(
        plat::URLRequest(url, "GET"), token.macKey, std::to_string(ms) + ":devtests", token.accessToken,
        UCDelegateObject::kAlgorithm, VXRSecurityChannel::kOutputStyleHeader);
    httplib::Client client("127.0.0.1", port);
    return client.Get(target, {{"Authorization", header.value_or("")}});
  }

  std::mutex mutex;
  std::vector<int> notices;
  std::shared_ptr<IMSMyGroups> groups;
};

TEST_F(DevGroupServiceTest, ASignedInClientLoadsItsSeededGroupsWithTheirConversationsAndRoles) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto database = std::make_shared<IMGroupDataBaseManager>();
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
    return !notices.empty();
  }));
  auto list = groups->groupListFromDB();
  std::ranges::sort(list, {}, &IMSGroup::groupId);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].convId, "g-class-1a");
  EXPECT_EQ(list[0].name, "Class 1A");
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
  const Case cases[] = {
      {"another user's groups", "/v0.2/entities/1001/groups/", 403, "IMG/FORBIDDEN"},
      {"an offset that is no number", "/v0.2/entities/1005/groups/?$offset=x", 400, "IMG/INVALID_ARGUMENT"},
      {"an address not served", "/v0.2/nothing", 404, "IMG/NOT_FOUND"},
      {"one's own second page", "/v0.2/entities/1005/groups/?$offset=1&$limit=1", 200, "\"items\":[]"},
      {"one's own list", "/v0.2/entities/1005/groups/", 200, "g-teachers"},
  };
  for (const auto& c : cases) {
    const auto result = get(c.target);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    EXPECT_NE(result->body.find(c.needle), std::string::npos) << c.name << " " << result->body;
  }
  httplib::Client unsigned_("127.0.0.1", backend.groups().port());
  EXPECT_EQ(unsigned_.Get("/v0.2/sync/entities/1005")->status, 401);
}

}  // namespace
