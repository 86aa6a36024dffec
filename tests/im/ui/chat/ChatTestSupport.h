#pragma once
// The chat page's tests: the IM component's fixture (resources, signed-in user 1001, manual
// clock, container, a double of the IM SDK that records what is sent), conversations of every
// kind, a directory that completes group conversations, and helpers that open the page in a
// navigation stack and read what its table shows.

#include <memory>
#include <optional>
#include <string>

#include "foundation/audio/ZXUAudioRecorder.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "im/ui/LoopbackUserCentre.h"
#include "im/ui/chat/ChatDecorators.h"
#include "im/ui/chat/ChatInputSDK.h"
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Label.h"
#include "support/LoopbackHttpServer.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"

// Answers the entity group of listed conversations.
class GroupDirectory : public IMConversationDirectory {
 public:
  std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& convId) override {
    const auto found = groups.find(convId);
    if (found == groups.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, EntityGroupInfo> groups;
};

// The input layer's services without the network: an account's stored menu, else a failure.
class OfflineChatInputSDK : public ChatInputSDK {
 public:
  void getOfficialAccountMenus(const IMSOfficialAccount& account,
                               std::function<void(const plat::Value&)> success,
                               std::function<void(const plat::Error&)> failure) override {
    if (account.menu.empty()) return failure(plat::Error("IMSDK", -1));
    success(plat::Value::fromJSON(account.menu));
  }
};

class ChatTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    plat::UserDefaults::resetStandard();
    IMSKeywordDetectionDataSource::resetSharedDataSource();
    QYVSmileyManager::resetInstance();
    ChatInputSDK::setShared(std::make_shared<OfflineChatInputSDK>());
    imtest::keepUserCentreOnLoopback();
    // The senders the rows name are known, so no lookup leaves the process.
    UCEUserInfoCache::resetSharedForTesting();
    for (const std::uint64_t uid : {kMe, std::uint64_t{2002}, std::uint64_t{3003}}) {
      auto user = std::make_shared<UCUser>();
      user->setUid(uid);
      user->setNickName("user" + std::to_string(uid));
      UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, uid, false);
    }
    // A person chat asks the tool service whether the user may call; it answers here.
    toolService.get(".*/api/authorities", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      res.contentType = "application/json";
      res.body = phoneCallAllowed ? R"({"PHONE_CALL": "1"})" : R"({"PHONE_CALL": "0"})";
    });
    for (int environment = 0; environment <= 16; ++environment)
      IMEnvironment::setServiceHost(IMEnvironment::Service::Tool, environment, toolService.baseUrl());
  }
  void TearDown() override {
    EXPECT_TRUE(support::runMainUntil(support::Pump::None,
                                      [] { return ChatMsgDecorator::phoneChecksInFlight() == 0; }));
    // The input bar's recorder must not outlive the notification centre it reports to.
    ZXUAudioRecorder::resetSharedInstance();
    ChatInputSDK::setShared(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    IMSKeywordDetectionDataSource::resetSharedDataSource();
    QYVSmileyManager::resetInstance();
    plat::UserDefaults::resetStandard();
    ComponentTest::TearDown();
  }

  LoopbackHttpServer toolService;
  std::atomic<bool> phoneCallAllowed{false};

  // A conversation of entity type 0 with a peer of the URI type.
  std::shared_ptr<IMSConversation> peerConversation(const std::string& peer, std::int64_t uriType) {
    auto conversation = sdk->addConversation("f" + peer, 0);
    auto uri = IMSURI::initWithStringUid(peer);
    uri->setUriType(uriType);
    conversation->setContactURI(uri);
    return conversation;
  }
  std::shared_ptr<IMSConversation> person(std::uint64_t uid = 2002) {
    return peerConversation(std::to_string(uid), IMSURITypePerson);
  }

  // Opens the page on top of a navigation stack and lays it out.
  std::shared_ptr<MessageViewController> open(const std::shared_ptr<MessageViewController>& page) {
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    showSource();
    navigation->pushViewController(page, false);
    ui->runAnimations();
    ui->settle();
    return page;
  }
  // Replaces the rows as the message list does, and lets the table show them.
  void show(const std::shared_ptr<MessageViewController>& page, IMChatRows rows) {
    page->arrChatMsg = std::move(rows);
    page->tableView()->reloadData();
    ui->settle();
  }
  static plat::TableViewCellPtr cellAt(const std::shared_ptr<MessageViewController>& page, long row) {
    return page->tableView()->cellForRow(plat::IndexPath::forRow(row, 0));
  }
  static double heightAt(const std::shared_ptr<MessageViewController>& page, long row) {
    return page->heightForRow(*page->tableView(), plat::IndexPath::forRow(row, 0)).value_or(-1);
  }

  // The first layer of the class in the decorator chain.
  template <class T>
  static std::shared_ptr<T> layer(const std::shared_ptr<MessageViewController>& page) {
    for (auto d = page->imDecoratorController(); d; d = d->previousDecorator())
      if (auto found = std::dynamic_pointer_cast<T>(d)) return found;
    return nullptr;
  }
  static std::vector<std::string> layers(const std::shared_ptr<MessageViewController>& page) {
    std::vector<std::string> names;
    for (auto d = page->imDecoratorController(); d; d = d->previousDecorator())
      names.push_back(d->className());
    return names;
  }
  static std::vector<std::string> handlers(const std::shared_ptr<MessageViewController>& page) {
    std::vector<std::string> names;
    for (auto h = page->cellHandler(); h; h = h->successor())
      names.push_back(h->className());
    return names;
  }

  // A message from the sender.
  template <class T>
  static std::shared_ptr<T> from(std::uint64_t sender, std::shared_ptr<T> message = std::make_shared<T>()) {
    message->sender = IMSURI::initWithStringUid(std::to_string(sender));
    return message;
  }
};
