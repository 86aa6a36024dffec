// The friend service through the client's own friend sync, over real sockets: alice signs in,
// her IM environment names the backend's friend service, and her friend facade syncs from it.
#include "devbackend/DevFriendService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "DevBackendFixture.h"
#include "container/KQPComponentBase.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "im/sdk/services/IMContactsServiceLayer.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// Covers the friend service from two sides: the client's facade fills an empty address book from
// it, and single HTTP requests probe its refusals and paging. The constructor points the client's
// shared IM settings at the fixture's backend, so they are in place before a test body runs, and
// the destructor undoes them. A test signs in first; syncAlice then opens the database, binds both
// stores to it and starts the facade, whose callback shares notices with the waiting test under
// mutex.
class DevFriendServiceTest : public DevBackendTest {
 protected:
  DevFriendServiceTest() {
    // What the app does with the endpoints file and at the IM services' set-up.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    IMEnvironment::setServiceHost(IMEnvironment::Service::Friends, KQPComponentBase::getEnvironmnent(),
                                  endpoints["im_services"]["friends"].stringValue());
    MyFriendsUri::setup();
    IMContactsServiceLayer::registerSigningHosts();
  }
  ~DevFriendServiceTest() override {
    // The facade goes before the settings it was started with are undone.
    friends.reset();
    time.settle();
    // The delegate object is a singleton that outlives this fixture, so a source left under this
    // name would still be there for the next test in the process.
    UCDelegateObject::singleton()->addServiceHostSource(IMContactsServiceLayer::kSigningHostSourceName,
                                                        nullptr);
    IMEnvironment::resetSettings();
  }

  // Alice's friend facade over a fresh address book, synced until every list is announced.
  void syncAlice() {
    database = std::make_shared<IMGroupDataBaseManager>();
    // ASSERT macros return without a value, so this helper has to stay void.
    ASSERT_TRUE(database->setupDatabase(sandbox.path("Documents/im/1001")));
    friendDao = std::make_shared<IMFriendDao>();
    friendDao->setDatabaseSource(database);
    addressBook = std::make_shared<IMSAddressBookDB>();
    addressBook->setDatabaseSource(database);
    friends = IMSMyFriends::friendsWithSources({1001, friendDao, addressBook,
                                                [this](int type, const plat::Value&) {
                                                  // The lock lets a notice arrive on another thread
                                                  // than the one polling below.
                                                  std::lock_guard lock(mutex);
                                                  notices.insert(type);
                                                },
                                                nullptr});
    ASSERT_TRUE(support::runMainUntil([&] {
      std::lock_guard lock(mutex);
      // A set counts distinct types: notices 1, 1, 2 would leave the size at 2 and the wait would
      // go on.
      return notices.size() == 3;
    }));
  }

  // A GET to the friend service signed with alice's key, or with a wrong MAC.
  httplib::Result get(const std::string& target, bool wrongMac = false) {
    return signedCall(backend.friends().port(), "GET", target, {}, signingOf(wrongMac, true));
  }

  std::shared_ptr<IMGroupDataBaseManager> database;
  std::shared_ptr<IMFriendDao> friendDao;
  std::shared_ptr<IMSAddressBookDB> addressBook;
  std::mutex mutex;
  std::set<int> notices;
  // Declared last, so it is destroyed before the mutex and the set that its callback uses.
  std::shared_ptr<IMSMyFriends> friends;
};

TEST_F(DevFriendServiceTest, ASignedInClientSyncsTheSeededFriendsWithTheirConversations) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  syncAlice();
  const auto list = friends->friendList();
  ASSERT_TRUE(list);
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& f : *list)
    got.emplace_back(f.uri, f.convId);
  // Sorting by uri keeps the comparison independent of the order in which the facade lists
  // friends.
  std::ranges::sort(got);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"1002", "c-alice-bob"},
                                                                   {"1003", "c-alice-carol"}}));
  EXPECT_EQ(friends->getConvidFromUri("1002"), "c-alice-bob");
  EXPECT_FALSE(friends->isMyFriend("1004"));  // bob's friend, not alice's
  EXPECT_EQ(friends->friendGroupCount(), 1u);
  EXPECT_EQ(friends->getFriendListByGroupId(DevFriendService::kFriendGroupId).size(), 2u);
  EXPECT_EQ(friends->blackCount(), 0u);
  // The revision is stored: the next sign-in loads the table instead of asking again.
  EXPECT_EQ(addressBook->getUpdateTime(IMSAddressBookDB::kFriendList), DevFriendService::kRevision);
}

TEST_F(DevFriendServiceTest, RefusesUnsignedOrBadRequestsAndOldRevisions) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  struct Case {
    const char* name;
    std::string target;
    bool wrongMac;
    int status;
    std::string code;
  };
  // Each refusal has one thing wrong with it, so the status can be pinned to that cause. The last
  // case is a success: skipping one of alice's two friends leaves only carol, so the needle is a
  // conversation id instead of an error code.
  const Case cases[] = {
      {"a wrong MAC", "/v0.1/friends/", true, 401, "UC/MAC_SIGN_INVALID"},
      {"an old revision", "/v0.1/sync/friends?rev=0&$limit=100", false, 400, "IMF/SYNC_REV_REDUNDANT"},
      {"an offset that is no number", "/v0.1/friends/?$offset=x", false, 400, "IMF/INVALID_ARGUMENT"},
      {"an address not served", "/v0.1/nothing", false, 404, "IMF/NOT_FOUND"},
      {"the second page of one", "/v0.1/friends/?$offset=1&$limit=1", false, 200, "c-alice-carol"},
  };
  for (const auto& c : cases) {
    const auto result = get(c.target, c.wrongMac);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    // The added quotes make the needle match a whole JSON string, not the beginning of a longer
    // code.
    EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name << " " << result->body;
  }
  // A plain client sends no credentials at all, which gets a different code from the wrong MAC
  // above.
  httplib::Client unsigned_("127.0.0.1", backend.friends().port());
  const auto result = unsigned_.Get("/v0.1/sync/revisions");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 401);
  EXPECT_NE(result->body.find("UC/AUTH_INVALID_TOKEN"), std::string::npos);
}

}  // namespace
