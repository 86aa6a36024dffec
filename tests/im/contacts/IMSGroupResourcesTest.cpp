/*
 * Pins the exact addresses that the contacts resources ask for, along with the error and host
 * settings around them. A resource hands out a template containing its service base, the
 * serializer binds JSON arguments into it, and the result is compared as a whole string. The bases
 * are process-wide settings, so each test that changes them resets them afterwards. The last test
 * checks how those bases are filled from the environment, which has settings of its own to reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSFriendResources.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "net/ZXUBindArgumentHTTPRequestSerializer.h"
#include "rest/VXRExtraErrorInfo.h"

namespace {

// Gives each of the four services a base differing in port and path, so a resource built on the
// wrong service yields a visibly different address. The tests here compare strings only; no server
// listens on these ports.
class IMSGroupResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setMyGroupsSDK_API_HOST("http://127.0.0.1:1/g/v0.1");
    setIMCoreToolSDK_API_HOST("http://127.0.0.1:2/t/v0.2");
    setIMAgentSDK_API_HOST("http://127.0.0.1:3/a/v0.3");
    setMYFriendsSDK_API_HOST("http://127.0.0.1:4/f/v0.1");
  }
  // The bases outlive the fixture. Without this reset, later tests in the same process would start
  // from these loopback addresses.
  void TearDown() override { resetContactsHostsForTesting(); }
};

// One row of the address table: how to build the resource, its arguments as JSON text, and the
// full address expected.
struct Case {
  std::function<std::unique_ptr<VXRRestDao>()> make;
  const char* arguments;
  const char* expected;
};

// Returns a factory rather than an object, so the table can hold different resource types in one
// column and nothing is constructed until the loop reaches the row.
template <class Dao>
std::function<std::unique_ptr<VXRRestDao>()> make() {
  return [] { return std::make_unique<Dao>(); };
}

}  // namespace

// The rows also fix the binding rules. Query parameters come out in name order whatever the
// argument order, with $ escaped: gno, offset, limit becomes %24limit, %24offset, gno. An argument
// that is not given leaves no trace, so one resource serves both /groups with paging and
// /groups/9999999999. A slash inside a value is escaped, u/2 becoming u%2F2, so it cannot split
// the path. Numbers keep all their digits up to 18446744073709551615, the largest unsigned 64-bit
// value.
TEST_F(IMSGroupResourcesTest, EveryResourceGivesItsAddressForItsArguments) {
  const Case cases[] = {
      {make<IMSSyncEntitiesDao>(), R"({"objectUri":"1001"})", "http://127.0.0.1:1/g/v0.1/sync/entities/1001"},
      {make<IMSEntitiesGroupsDao>(), R"({"objectUri":"1001","offset":0,"limit":50})",
       "http://127.0.0.1:1/g/v0.1/entities/1001/groups?%24limit=50&%24offset=0"},
      {make<IMSEntitiesGroupsDao>(), R"({"objectUri":"1001","groupId":9999999999})",
       "http://127.0.0.1:1/g/v0.1/entities/1001/groups/9999999999"},
      {make<IMSEntitiesConfigsDao>(), R"({"objectUri":"1001"})",
       "http://127.0.0.1:1/g/v0.1/entities/1001/configs"},
      {make<IMSEntitiesInviteesDao>(), R"({"objectUri":"1001","offset":20,"limit":20})",
       "http://127.0.0.1:1/g/v0.1/entities/1001/invitees?%24limit=20&%24offset=20"},
      {make<IMSGroupsDao>(), R"({"gno":"300","offset":0,"limit":10})",
       "http://127.0.0.1:1/g/v0.1/groups?%24limit=10&%24offset=0&gno=300"},
      {make<IMSGroupsDao>(), R"({"objectUri":77})", "http://127.0.0.1:1/g/v0.1/groups/77"},
      {make<IMSGroupsRequestsDao>(), R"({"objectUri":77,"memberUri":"u2"})",
       "http://127.0.0.1:1/g/v0.1/groups/77/requests/u2"},
      {make<IMSGroupsInviteesDao>(), R"({"objectUri":77})", "http://127.0.0.1:1/g/v0.1/groups/77/invitees"},
      {make<IMSGroupsMembersDao>(), R"({"objectUri":77,"memberUri":"u/2"})",
       "http://127.0.0.1:1/g/v0.1/groups/77/members/u%2F2"},
      {make<IMSGroupsAdminsDao>(), R"({"objectUri":77,"memberUri":"u2"})",
       "http://127.0.0.1:1/g/v0.1/groups/77/admins/u2"},
      {make<IMSGroupOwnerDao>(), R"({"objectUri":77})", "http://127.0.0.1:1/g/v0.1/groups/77/owner"},
      {make<IMSGroupsNoticesDao>(), R"({"objectUri":77,"noticeId":4})",
       "http://127.0.0.1:1/g/v0.1/groups/77/notices/4"},
      {make<IMSGroupsSessionDao>(), R"({"objectUri":77})",
       "http://127.0.0.1:1/g/v0.1/groups/77/content/session"},
      {make<IMSSyncGroupsDao>(), R"({"objectUri":77})", "http://127.0.0.1:1/g/v0.1/sync/groups/77"},
      {make<IMSSyncGroupsMembersDao>(), R"({"objectUri":77,"rev":18446744073709551615,"limit":100})",
       "http://127.0.0.1:1/g/v0.1/sync/groups/77/members?%24limit=100&rev=18446744073709551615"},
      {make<IMSRecommendGroupDao>(), R"({"offset":0,"limit":5})",
       "http://127.0.0.1:1/g/v0.1/recom/groups?%24limit=5&%24offset=0"},
      {make<IMCTGroupDao>(), R"({"convid":"c1"})", "http://127.0.0.1:2/t/v0.2/groups?convid=c1"},
      {make<IMSEntityGroupSessionDao>(), R"({"objectUri":"c1"})",
       "http://127.0.0.1:2/t/v0.2/conversations/c1/content/session"},
      {make<IMSConversationsNodisturbDao>(), R"({"convid":"c1"})",
       "http://127.0.0.1:2/t/v0.2/conversations/c1/policies/nodisturb"},
      {make<IMSAgentUserDao>(), R"({"objectUri":"281"})", "http://127.0.0.1:3/a/v0.3/agents/users/281"},
      {make<IMSFriendsDao>(), R"({"objectUri":"1001","tag_id":3,"offset":0,"limit":100})",
       "http://127.0.0.1:4/f/v0.1/friends/1001?%24limit=100&%24offset=0&tag_id=3"},
      {make<IMSFriendRequestDao>(), R"({"objectUri":"1001","approval":1})",
       "http://127.0.0.1:4/f/v0.1/requests/1001?approval=1"},
      {make<IMSBlacklistDao>(), R"({"objectUri":"1001","uri":"2002"})",
       "http://127.0.0.1:4/f/v0.1/blacklist/1001?uri=2002"},
      {make<IMSOrgPolicyDao>(), R"({"org_id":"9","policy":"friend"})",
       "http://127.0.0.1:4/f/v0.1/policies/org/9?policy=friend"},
      {make<IMSSyncRevisionDao>(), R"({})", "http://127.0.0.1:4/f/v0.1/sync/revisions"},
      {make<IMSSyncFriendsDao>(), R"({"syncType":"friends","rev":12,"limit":100})",
       "http://127.0.0.1:4/f/v0.1/sync/friends?%24limit=100&rev=12"},
      {make<IMSFriendsSyncDao>(), R"({})", "http://127.0.0.1:4/f/v0.1/sync"},
  };
  ZXUBindArgumentHTTPRequestSerializer binder;
  for (const auto& c : cases) {
    const auto dao = c.make();
    // All rows share one assertion, so the trace is what tells which resource and arguments
    // failed.
    SCOPED_TRACE(dao->className() + " " + c.arguments);
    // The expected text is wrapped in an optional, so a binding that yields no address shows up as
    // an ordinary mismatch.
    EXPECT_EQ(binder.serializerBindArguments(dao->resourceURI(), plat::Value::fromJSON(c.arguments)),
              std::optional<std::string>(c.expected));
  }
}

// One object is asked before and after the host changes. A base stored at construction would pass
// the first check and fail the second. The ${objectUri} placeholder is still there because binding
// is a separate step.
TEST_F(IMSGroupResourcesTest, TheBaseIsReadOnEveryCall) {
  IMSGroupOwnerDao dao;
  EXPECT_EQ(dao.resourceURI(), "http://127.0.0.1:1/g/v0.1/groups/${objectUri}/owner");
  setMyGroupsSDK_API_HOST("http://127.0.0.1:9/g");
  EXPECT_EQ(dao.resourceURI(), "http://127.0.0.1:9/g/groups/${objectUri}/owner");
}

// A locally made error has to be readable the same way as one from the server: the text code
// travels in the body that fromError parses, next to a numeric code of 400.
TEST(HTTPOperationHelperTest, ErrorsCarryTheirCodeLikeAServerRefusal) {
  const plat::Error error = HTTPOperationHelper::errorWithCode("IMSDK/GROUP_EXIST");
  EXPECT_EQ(error.domain, "AddressBookErrorDomain");
  EXPECT_EQ(error.code, 400);
  const auto body = VXRExtraErrorInfo::fromError(error);
  // Stops the test here if no body could be read, since the next line dereferences it.
  ASSERT_TRUE(body);
  EXPECT_EQ(body->code, "IMSDK/GROUP_EXIST");
  EXPECT_EQ(VXRExtraErrorInfo::fromError(HTTPOperationHelper::errorAddressBookException())->code,
            "IMSDK/ADDRESSBOOK_EXCEPTION");
  // An error that already exists passes through equal to what was given.
  EXPECT_EQ(HTTPOperationHelper::errorWith(error), error);
}

TEST(MyFriendsUriTest, SetUpCopiesTheServiceAddressesOfTheCurrentEnvironment) {
  // Fills every environment from 0 up to and including kProduction, so the expectations hold
  // whichever one is current.
  for (int environment = 0; environment <= IMEnvironment::kProduction; ++environment) {
    IMEnvironment::setServiceHost(IMEnvironment::Service::Groups, environment, "http://127.0.0.1:5");
    IMEnvironment::setServiceHost(IMEnvironment::Service::Friends, environment, "http://127.0.0.1:6");
    IMEnvironment::setServiceHost(IMEnvironment::Service::GroupContentBucket, environment, "group_files");
  }
  // Has to follow the loop: setup copies the values, so hosts set later would not reach the
  // contacts settings.
  MyFriendsUri::setup();
  // The groups and friends hosts gain a version suffix, v0.2 and v0.1, while the bucket name is
  // taken over unchanged.
  EXPECT_EQ(MyGroupsSDK_API_HOST(), "http://127.0.0.1:5/v0.2");
  EXPECT_EQ(MYFriendsSDK_API_HOST(), "http://127.0.0.1:6/v0.1");
  EXPECT_EQ(IMGroupContentServiceName(), "group_files");
  // These four were not overridden above, so they are compared with whatever the environment
  // itself reports.
  EXPECT_EQ(IMCoreToolSDK_API_HOST(), IMEnvironment::imCoreToolHost());
  EXPECT_EQ(MyOfficialAccountsSDK_API_HOST(), IMEnvironment::myOfficialAccountsHost());
  EXPECT_EQ(IMAgentSDK_API_HOST(), IMEnvironment::imAgentHost());
  EXPECT_EQ(IMAgentServiceName(), IMEnvironment::imAgentServiceHost());
  // This test has no fixture to clean up after it, and the environment and the copied hosts are
  // separate state, so both are reset here.
  IMEnvironment::resetSettings();
  resetContactsHostsForTesting();
}
