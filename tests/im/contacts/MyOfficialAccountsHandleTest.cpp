#include <gtest/gtest.h>

#include "OfficialAccountsTestSupport.h"
#include "im/sdk/contacts/MyOfficialAccountsHandle.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"

using namespace official_test;

namespace {

using contacts_test::contentOf;
using contacts_test::typeOf;

constexpr std::uint32_t kAuthTime = 100;
const std::uint64_t kLogin = std::uint64_t{kAuthTime} << 32;

class MyOfficialAccountsHandleTest : public OfficialAccountsTest {
 protected:
  void SetUp() override {
    OfficialAccountsTest::SetUp();
    IMSOfficialAccount withMenu = account(1);
    withMenu.menu = R"({"buttons":[]})";
    ASSERT_TRUE(db->saveOfficialAccounts({withMenu, account(2), account(3)}));
    makeFacade();
    handle = std::make_unique<MyOfficialAccountsHandle>(MyOfficialAccountsHandle::Sources{
        facade, [] { return kAuthTime; }, [this](const auto& message) { posted.push_back(message); }});
  }

  static std::shared_ptr<IMSMessage> notice(const std::string& cmd, std::uint64_t pspId,
                                            std::int64_t senderType = IMSURITypeOfficialAccount,
                                            std::uint64_t time = kLogin + 1) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = R"({"cmd":")" + cmd + R"(","oa_id":)" + std::to_string(pspId) + "}";
    message->time = time;
    message->conversationId = "c9";
    message->sender = IMSURI::initWithStringUid("705");
    message->sender->setUriType(senderType);
    return message;
  }
  std::unique_ptr<MyOfficialAccountsHandle> handle;
  std::vector<std::shared_ptr<IMSMessage>> posted;
};

}  // namespace

TEST_F(MyOfficialAccountsHandleTest, ServerNoticesChangeTheListAndTheTable) {
  const auto unsubscribed = handle->handleOfficialAccountsSystemMessage(notice("OA_UNSUBSCRIBE", 2));
  ASSERT_TRUE(unsubscribed);
  EXPECT_EQ(typeOf(unsubscribed), 34);
  EXPECT_EQ(contentOf(unsubscribed)["psp_id"], plat::Value(2));
  EXPECT_EQ(contentOf(unsubscribed)["convid"].stringValue(), "c9");
  EXPECT_EQ(contentOf(unsubscribed)["isShow"], plat::Value(0));
  EXPECT_TRUE(contentOf(unsubscribed).contains("avatarUrl"));

  struct Case {
    const char* cmd;
    std::uint64_t pspId;
    int type;
  } const cases[] = {{"OA_CANCEL", 3, 37},    {"OA_CHANGE_MENU", 1, 38}, {"OA_COLLECT", 3, 43},
                     {"OA_UNCOLLECT", 1, 44}, {"OA_SUBSCRIBE", 1, 33},   {"OA_SUBSCRIBE", 9, 33}};
  for (const auto& c : cases) {
    const auto result = handle->handleOfficialAccountsSystemMessage(notice(c.cmd, c.pspId));
    ASSERT_TRUE(result) << c.cmd;
    EXPECT_EQ(typeOf(result), c.type) << c.cmd;
    EXPECT_EQ(contentOf(result)["psp_id"], plat::Value(c.pspId)) << c.cmd;
  }
  // Only the follow of an account not held asked the service.
  EXPECT_EQ(requestsTo(kQuery), 1u);
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 3, 9}));
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 3, 9}));
  const auto first = facade->getOfficialAccountById(1);
  const auto third = facade->getOfficialAccountById(3);
  EXPECT_TRUE(first->menu.empty());
  EXPECT_FALSE(first->isVisible);
  EXPECT_EQ(third->status, IMSOfficialAccount::kStatusCancelled);
  EXPECT_TRUE(third->isVisible);
  const auto rows = db->getOfficialAccounts();
  EXPECT_TRUE(rows[0].menu.empty());
  EXPECT_EQ(rows[1].status, IMSOfficialAccount::kStatusCancelled);
  EXPECT_TRUE(rows[1].isVisible);
}

TEST_F(MyOfficialAccountsHandleTest, NoticesFromPeopleOrOfflineAreShownWithoutEffect) {
  struct Case {
    std::int64_t senderType;
    std::uint64_t time;
  } const cases[] = {
      {IMSURITypePerson, kLogin + 1}, {IMSURITypeUnknown, kLogin + 1}, {IMSURITypeSystem, kLogin}};
  for (const auto& c : cases) {
    for (const char* cmd :
         {"OA_UNSUBSCRIBE", "OA_CANCEL", "OA_SUBSCRIBE", "OA_CHANGE_INFO", "OA_CHANGE_MENU"}) {
      const auto result = handle->handleOfficialAccountsSystemMessage(
          notice(cmd, cmd[3] == 'S' ? 9 : 2, c.senderType, c.time));
      ASSERT_TRUE(result) << cmd;
      EXPECT_NE(typeOf(result), 0) << cmd;
    }
  }
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(facade->getOfficialAccountById(2)->status, IMSOfficialAccount::kStatusVerified);
  EXPECT_FALSE(facade->getOfficialAccountById(1)->menu.empty());
  EXPECT_EQ(storedIds(), (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(MyOfficialAccountsHandleTest, InfoChangeRefetchesAndKeepsTheMenu) {
  const auto result =
      handle->handleOfficialAccountsSystemMessage(notice("OA_CHANGE_INFO", 1, IMSURITypeSystem));
  ASSERT_TRUE(result);
  EXPECT_EQ(contentOf(result), plat::Value::fromJSON(R"({"psp_id":1,"isShow":0})"));
  const auto changed = facade->getOfficialAccountById(1);
  EXPECT_TRUE(changed->isVisible);  // the service's copy
  EXPECT_EQ(changed->menu, R"({"buttons":[]})");
  EXPECT_EQ(db->getOfficialAccounts()[0].menu, R"({"buttons":[]})");
  EXPECT_EQ(requestsTo(kQuery), 1u);
}

TEST_F(MyOfficialAccountsHandleTest, OtherMessagesAreNotConsumed) {
  auto text = std::make_shared<IMSTextMessage>();
  text->content = R"({"cmd":"OA_CANCEL","oa_id":1})";
  EXPECT_EQ(handle->handleOfficialAccountsSystemMessage(text), text);
  EXPECT_FALSE(handle->handleOfficialAccountsSystemMessage(notice("NTF_SOMETHING_NEW", 1)));
  EXPECT_EQ(idsOf(facade->myOfficialAccounts()), (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(MyOfficialAccountsHandleTest, TheListLoadedNoticeGoesToTheObservers) {
  handle->postSystemMessageWithDictionary(plat::Value::dictionary(),
                                          IMSMyOfficialAccounts::kNoticeListLoaded);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(typeOf(posted[0]), IMSMyOfficialAccounts::kNoticeListLoaded);
  EXPECT_EQ(contentOf(posted[0]), plat::Value::fromJSON(R"({"isShow":0})"));
}

TEST_F(MyOfficialAccountsHandleTest, AvatarAddressesNameOneFileOfTheAgentFolder) {
  setIMAgentServiceName("agents");
  const auto result = handle->handleOfficialAccountsSystemMessage(notice("OA_SUBSCRIBE", 1));
  ASSERT_TRUE(result);
  const std::string url = contentOf(result)["avatarUrl"].stringValue();
  EXPECT_NE(url.find("/static/agents/agent_user_avatar/705.jpg"), std::string::npos) << url;
  for (const char* uri : {"", "../../etc/passwd", "a/b", "a\\b"})
    EXPECT_FALSE(IMSMyOfficialAccounts::getAvatarUrl(uri)) << uri;
  EXPECT_EQ(MyOfficialAccountsHandle::avatarUrlFromUri(""), "");
}
