// The collection and cloud-disk bridges and the display helpers of SDK objects.

#include "container/KQPPageUri.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/component/CollectionModuleTransfer.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/IMNetDiskFileHelper.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/shell/IMBundleManager.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/net/CredentialPolicy.h"
#include "support/LogCapture.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVMessageHud.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Strings = std::vector<std::string>;

class BridgesTest : public ComponentTest {
 protected:
  struct Outcome {
    bool called = false;
    bool sent = false;
    std::shared_ptr<IMSConversation> conversation;
  };
  IMNetDiskFileHelper::Completion record(Outcome& outcome) {
    return [&outcome](bool sent, const std::shared_ptr<IMSConversation>& conversation) {
      outcome = {true, sent, conversation};
    };
  }
  static IMNetDiskFile diskFile(const std::string& md5) {
    return IMNetDiskFile::fromJSONDictionary(
        plat::Value::dictionary({{"name", "a.pdf"}, {"size", 10}, {"md5", md5}, {"localPath", ""}}));
  }
};

TEST_F(BridgesTest, SavingToTheCollectionNamesItsSource) {
  start();
  auto message = IMSTextMessage::messageWithText("keep");
  message->conversationId = "c";
  message->msgId = 12;
  const plat::Value item = CollectionModuleTransfer::collectionItem(*message, "Ann", "https://i/a.png");
  EXPECT_EQ(item["source_id"], "zad.av.uvariz.ed_c_12");
  EXPECT_EQ(item["title"], "Ann");
  EXPECT_EQ(item["icon"], "https://i/a.png");
  EXPECT_EQ(item["content"], plat::Value::dictionary({{"text", "keep"}}));

  // The component's answer decides; without one the save counts as failed.
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    if (answered) EventListener::answer("collection_save_event", plat::Value::dictionary({{"result", true}}));
    std::optional<bool> saved;
    CollectionModuleTransfer::addMessageToCollection(message, "Ann", "icon", [&](bool ok) {
      EXPECT_EQ(plat::DispatchQueue::currentLabel(), plat::DispatchQueue::main()->label());
      saved = ok;
    });
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, answered);
    EventListener::clear();
  }
}

TEST_F(BridgesTest, CollectedFilesAreRefusedWhereFilesMayNotBeSentAndTheRestStillGoes) {
  sdk->addConversation("c1", 1);
  const auto from = showSource();
  const plat::Value result = plat::Value::dictionary(
      {{"result",
        plat::Value::array(
            {plat::Value::dictionary(
                 {{"content_type", "FILE"},
                  {"content",
                   plat::Value::dictionary(
                       {{"file", plat::Value::dictionary({{"md5", "f"}})}, {"name", "a"}, {"size", "1"}})}}),
             plat::Value::dictionary(
                 {{"content_type", "TEXT"}, {"content", plat::Value::dictionary({{"text", "t"}})}})})}});
  CollectionModuleTransfer::sendCollectionResult(from, result, "c1", false);
  EXPECT_EQ(hudTexts(from->view()), Strings{"CollectionSendFileMessage_DeptGroup_Deny"});
  drainSerialQueue();
  auto sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSTextMessage>(sent[0].message));

  CollectionModuleTransfer::sendCollectionResult(from, result, "c1", true);
  drainSerialQueue();
  sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSFileMessage>(sent[1].message));
  // A result without "result" sends nothing.
  CollectionModuleTransfer::sendCollectionResult(from, plat::Value::dictionary(), "c1", true);
  drainSerialQueue();
  EXPECT_EQ(sdk->sentMessages().size(), 3u);
}

// The collection component's sending page: answers its result at once with what `picked` holds.
class CollectionComponent : public KQPComponentBase {
 public:
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override {
    opened.push_back(uri->getPageName().value_or("") + " " +
                     std::to_string(param["KEY_CMP_SRC_CONTROLLER"].isObject()));
    if (result) result(plat::Value::dictionary({{"result", picked}}));
  }
  static inline Strings opened;
  static inline plat::Value picked;
};

TEST_F(BridgesTest, ItemsPickedInTheCollectionAreSentIntoTheChat) {
  plat::ClassFactory::shared().registerClass<CollectionComponent>("TestCollectionComponent");
  CollectionComponent::opened.clear();
  CollectionComponent::picked =
      plat::Value::array({plat::Value::dictionary({{"content_type", "TEXT"},
                                                   {"content", plat::Value::dictionary({{"text", "a"}})}}),
                          plat::Value::dictionary({{"content_type", "TEXT"},
                                                   {"content", plat::Value::dictionary({{"text", "b"}})}})});
  startWith(R"({"namespace": "rar.od.irodov", "name": "collection"})", "TestCollectionComponent");
  sdk->addConversation("c1", 1);
  const auto from = showSource();
  CollectionModuleTransfer::selectCollection(from, "c1");
  EXPECT_EQ(CollectionComponent::opened, Strings{"collection_send_page 1"});
  drainSerialQueue();
  const auto sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(sent[0].message)->text, "a");
  EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(sent[1].message)->text, "b");
}

TEST_F(BridgesTest, CloudDiskSendingReportsWhatReallyWent) {
  const auto member = sdk->addGroup(7, "Dept", IMNetDiskFileHelper::kDepartmentGroupTag,
                                    IMNetDiskFileHelper::kOrdinaryMemberRole);
  const auto admin = sdk->addGroup(8, "Dept2", IMNetDiskFileHelper::kDepartmentGroupTag, 2);
  const auto agent = sdk->addConversation("a1", 0);
  sdk->addPerson(2002);
  sdk->names[2002] = "Ann";
  const auto helper = IMNetDiskFileHelper::sharedInstance();

  struct Case {
    const char* name;
    std::function<void(IMNetDiskFileHelper::Completion)> send;
    std::string alertMessage;
    long button;
    bool sent;
    std::string convId;
  };
  const Case cases[] = {
      {"user", [&](auto done) { helper->sendNetDiskFileForUserId(diskFile("m"), 2002, done); }, "Ann", 1,
       true, "f2002"},
      {"cancelled", [&](auto done) { helper->sendNetDiskFileForUserId(diskFile("m"), 2002, done); }, "Ann", 0,
       false, ""},
      {"user without conversation",
       [&](auto done) { helper->sendNetDiskFileForUserId(diskFile("m"), 3003, done); }, "", 1, false, ""},
      {"administrator of a department group",
       [&](auto done) { helper->sendNetDiskFileForGroupInfo(diskFile("m"), admin, done); }, "Dept2", 1, true,
       "g8"},
      {"agent", [&](auto done) { helper->sendNetDiskFile(diskFile("m"), agent, "Helper", done); }, "Helper",
       1, true, "a1"},
      {"agent, file without md5",
       [&](auto done) { helper->sendNetDiskFile(diskFile(""), agent, "Helper", done); }, "Helper", 1, false,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = sdk->sentMessages().size();
    Outcome outcome;
    c.send(record(outcome));
    const auto alert = ui->currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "CellHandler_make_sure_send_to");
    EXPECT_EQ(alert->message, c.alertMessage);
    ASSERT_TRUE(ui->pressAlertButton(c.button));
    drainSerialQueue();
    ASSERT_TRUE(outcome.called);
    EXPECT_EQ(outcome.sent, c.sent);
    const auto sent = sdk->sentMessages();
    if (c.sent) {
      ASSERT_TRUE(outcome.conversation);
      EXPECT_EQ(outcome.conversation->conversationID(), c.convId);
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back().convId, c.convId);
      EXPECT_TRUE(std::dynamic_pointer_cast<IMSFileMessage>(sent.back().message));
    } else {
      EXPECT_FALSE(outcome.conversation);
      EXPECT_EQ(sent.size(), before);
    }
  }

  // An ordinary member of a department group may not send files.
  Outcome outcome;
  helper->sendNetDiskFileForGroupInfo(diskFile("m"), member, record(outcome));
  ASSERT_TRUE(ui->pressAlertButton(1));
  EXPECT_TRUE(outcome.called);
  EXPECT_FALSE(outcome.sent);
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(hud->detailsLabelText(), IMNetDiskFileHelper::kDepartmentGroupRefusal);
  time.advance(support::seconds(support::kPastAnyNotice));
  ui->runAnimations();
  EXPECT_FALSE(hud->isShown());
}

TEST_F(BridgesTest, CloudDiskFileSizesAcceptNumbersAndDecimalTexts) {
  const std::pair<plat::Value, std::optional<std::uint64_t>> cases[] = {{plat::Value("2048"), 2048},
                                                                        {plat::Value(4096), 4096},
                                                                        {plat::Value("12kb"), std::nullopt},
                                                                        {plat::Value(), std::nullopt}};
  for (const auto& [size, expected] : cases)
    EXPECT_EQ(IMNetDiskFile::fromJSONDictionary(plat::Value::dictionary({{"size", size}})).size, expected)
        << size.description();
}

TEST_F(BridgesTest, DisplayNamesFallBackInOrder) {
  struct Case {
    std::string nick, nickFull, nickShort;
    plat::Value orgExInfo;
    Strings expected;  // display name, full pinyin, initials
  };
  const Case cases[] = {
      {"Nick", "nick", "n", plat::Value::dictionary({{"real_name", "Real"}}), {"Nick", "nick", "n"}},
      {"",
       "",
       "",
       plat::Value::dictionary({{"real_name", "Real"}, {"real_name_full", "real"}, {"real_name_short", "r"}}),
       {"Real", "real", "r"}},
      {"", "", "", plat::Value::dictionary({{"real_name", ""}, {"real_name_full", 3}}), {"1001", "", ""}},
  };
  for (const auto& c : cases) {
    UCUser user;
    user.setUid(1001);
    user.setNickName(c.nick);
    user.setNickNameFull(c.nickFull);
    user.setNickNameShort(c.nickShort);
    user.setOrgExInfo(c.orgExInfo);
    EXPECT_EQ((Strings{IMEGetUserDisplayName(user), IMEGetNickNameFull(user), IMEGetNickNameShort(user)}),
              c.expected);
  }

  const std::pair<const char*, const char*> agents[] = {
      {"281474976720001", "RecentMsgHandle_group_msg_assistant"},
      {"281474976720002", "RecentMsgHandle_friend_msg_assistant"},
      {"281474976720009", "RecentMsgHandle_the_public_assistant"},
      {"281474976720003", "Chat_PopUpMenu_File_Assistant_Title"},
      {"281474976720077", ""},
      {"1001", ""},
  };
  for (const auto& [uri, name] : agents) {
    IMSAgentUser agent;
    agent.uri = uri;
    EXPECT_EQ(displayName(agent), *name ? IMBundleManager::localizedText(name) : "") << uri;
  }

  // A conversation's group comes from the local store.
  const auto group = sdk->addGroup(7, "Team");
  EXPECT_EQ(getGroup(*sdk->getConversation("g7")), group);
  EXPECT_FALSE(getGroup(*sdk->addConversation("g9", 1)));
}

class MacSigner : public ZXUHTTPRequestHandleDelegate {
 public:
  void HandleBeforeRequest(plat::URLRequest& request) override {
    request.setValue(R"(MAC id="tok-1", nonce="170:ab", mac="m+a/c=")", "Authorization");
  }
};

TEST_F(BridgesTest, TheRoamingPageCarriesATokenAndIsNeverLogged) {
  start();
  std::string opened;
  IMScreens::shared().webViewController = [&](const std::string& url, const std::string& pageClass) {
    opened = url;
    return std::make_shared<IMPlaceholderViewController>(pageClass, plat::Value::dictionary());
  };
  const auto signer = std::make_shared<MacSigner>();
  ZXUHTTPRequestHandlePool::sharedPool().addHandler(signer);
  LogCapture log;

  const auto page = IMRoamMessagePage::imui_roamControllerWithConvId("c 1");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->className(), "RoamMsgWebViewController");
  const std::string token = zxu_base64EncodedString(std::string("m+a/c=\r\ntok-1\r\n170:ab"));
  EXPECT_EQ(opened, "https://im-roam.campus.example/static/message.html?conv_id=c%201&token=" + token +
                        "&lang=zh-Hans-CN");
  EXPECT_EQ(log.all().find(token), std::string::npos) << log.all();

  // Without https the page does not open, but on loopback while plain loopback is allowed (the
  // development backend).
  IMRoamMessagePage::setHost(8, "http://roam.campus.example");
  opened.clear();
  EXPECT_FALSE(IMRoamMessagePage::imui_roamControllerWithConvId("c1"));
  EXPECT_TRUE(opened.empty());
  IMRoamMessagePage::setHost(8, "http://127.0.0.1:1");
  plat::CredentialPolicy::setAllowsPlainLoopback(false);
  EXPECT_FALSE(IMRoamMessagePage::imui_roamControllerWithConvId("c1"));
  plat::CredentialPolicy::setAllowsPlainLoopback(true);
  EXPECT_TRUE(IMRoamMessagePage::imui_roamControllerWithConvId("c1"));
  EXPECT_TRUE(opened.starts_with("http://127.0.0.1:1/static/message.html?conv_id=c1&token=")) << opened;
  IMRoamMessagePage::setHost(8, IMRoamMessagePage::defaultHosts()[8]);
  ZXUHTTPRequestHandlePool::sharedPool().removeHandler(signer);

  // An environment without its own service uses production's.
  write("wendel/zh-CN/app/config.json", R"({"stage": "release", "env": 9})");
  KQPWendel::resetConfiguration();
  EXPECT_EQ(IMRoamMessagePage::roamingMessageHost(), "https://im-roam.campus.example");
  EXPECT_NE(log.all().find("无此环境配置, 9"), std::string::npos);
  EXPECT_EQ(ConferenceSessionDao().resourceURI(),
            "https://conference.campus.example/api/conferences/${conference_id}/cs_sessions");
}

}  // namespace
