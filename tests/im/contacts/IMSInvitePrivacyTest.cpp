// The user's group-invitation privacy read from the entity configuration: only an answer that
// carries it as a whole number is a privacy, never a text or nothing read as 0.
#include <gtest/gtest.h>

#include <mutex>

#include "ContactsServiceTest.h"
#include "ContactsTestSupport.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "support/BadAnswers.h"

namespace {

// Serves the configuration of user 1001 from a text the test can swap between reads.
class IMSInvitePrivacyTest : public contacts_test::ClockedContactsServiceTest {
 protected:
  void SetUp() override {
    ClockedContactsServiceTest::SetUp();
    setMyGroupsSDK_API_HOST(server.baseUrl() + "/g");
    ASSERT_TRUE(openDatabase());
    server.get("/g/entities/1001/configs", [this](const auto&, auto& response) {
      // The handler reads the body while serve() may replace it, so both take the same mutex.
      std::lock_guard lock(mutex);
      response.contentType = "application/json";
      response.body = body;
    });
    groups = IMSMyGroups::groupsWithSources({1001, dao<IMGroupInfoDao>(), dao<IMGroupMemberDao>(),
                                             dao<IMSAddressBookDB>(), [](int) {}, nullptr, nullptr, nullptr});
  }
  void TearDown() override {
    groups.reset();
    time.settle();
    ClockedContactsServiceTest::TearDown();
  }
  void serve(const std::string& answer) {
    std::lock_guard lock(mutex);
    body = answer;
  }

  std::mutex mutex;
  std::string body;
  std::shared_ptr<IMSMyGroups> groups;
};

// The good answer must pass and each bad one must end in an error. A number past 64 bits counts as
// bad too, rather than being cut down to fit.
TEST_F(IMSInvitePrivacyTest, OnlyAWholeNumberIsThePrivacy) {
  std::uint64_t privacy = 0;
  support::expectOnlyGoodAnswersPass(
      R"({"invite_cfg": 2, "uri": "1001"})",
      {{"a privacy that is a text", R"({"invite_cfg": "approve"})"},
       {"a privacy that is a flag", R"({"invite_cfg": true})"},
       {"no privacy", R"({"uri": "1001"})"},
       {"a privacy past 64 bits", std::string(R"({"invite_cfg": )") + support::kNumberPast64Bits + "}"}},
      [&](const std::string& answer) { serve(answer); },
      [&] {
        // Cleared before each read, so a value left by an earlier answer cannot be mistaken for
        // this one's.
        privacy = 0;
        return !contacts_test::awaitError([&](auto done, auto failed) {
          // The value is stored before done() ends the wait, so it is in place once awaitError
          // returns.
          groups->getMyGroupsPrivacy([&, done](std::uint64_t p) { privacy = p, done(); }, failed);
        });
      });
  // Differs from the 2 served above, so the final check shows that the new answer was read and not
  // an earlier one repeated.
  serve(R"({"invite_cfg": 3})");
  EXPECT_FALSE(contacts_test::awaitError([&](auto done, auto failed) {
    groups->getMyGroupsPrivacy([&, done](std::uint64_t p) { privacy = p, done(); }, failed);
  }));
  EXPECT_EQ(privacy, 3u);
}

}  // namespace
