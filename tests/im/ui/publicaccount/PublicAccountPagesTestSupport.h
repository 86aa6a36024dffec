#pragma once
// The public-account pages' tests: the shared IM screen test world (skin, window and UI driver,
// signed-in user, scripted official-account SDK), conversations that keep their state between
// lookups, a scripted double of what the detail page asks of the SDK itself, notices as the
// server sends them, and the real pages in the coordinator's and the component's slots.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/common/CommonTestSupport.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/common/PublicAccountInfoAdapter.h"
#include "im/ui/common/PublicAccountRecommendedHeader.h"
#include "im/ui/publicaccount/PublicAccountPageScreens.h"
#include "im/ui/publicaccount/PublicAccountPagesSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"

// The scripted SDK whose conversations are the same object at every lookup.
class StatefulPublicAccountSDK : public FakePublicAccountSDK {
 public:
  std::map<std::string, std::shared_ptr<IMSConversation>> conversations;
  std::map<std::string, std::string> previews;

  std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId) override {
    if (conversationId.empty() || conversationId == "unknown") return nullptr;
    auto& conversation = conversations[conversationId];
    if (!conversation) conversation = std::make_shared<IMSConversation>(conversationId);
    return conversation;
  }
  std::optional<std::string> lastMessagePreview(const std::string& conversationId) override {
    const auto found = previews.find(conversationId);
    if (found == previews.end()) return std::nullopt;
    return found->second;
  }
};

// Follower counts, no-disturb and stored messages as a script: follower and no-disturb answers
// wait in `pending` until the test answers them.
class FakePagesSDK : public PublicAccountPagesSDK {
 public:
  std::vector<std::string> calls;
  std::deque<std::function<void()>> pending;
  std::optional<plat::Error> followError;
  plat::Value followCount = 12;
  bool followVisible = true;
  std::optional<plat::Error> muteError;
  bool deleteSucceeds = true;

  void answerAll() {
    while (!pending.empty()) {
      auto next = std::move(pending.front());
      pending.pop_front();
      next();
    }
  }
  void getFollowInfo(const IMSOfficialAccount& account,
                     std::function<void(const plat::Value& count, bool visible)> success,
                     Failure failure) override {
    calls.push_back("follow info " + std::to_string(account.pspId));
    // The SDK refuses enterprise accounts at once.
    if (account.type == IMSOfficialAccount::kTypeEnterprise)
      return failure(HTTPOperationHelper::errorWithCode("IMP/PSP_ENT_NOT_FOLLOW_INFO"));
    pending.push_back([this, success, failure] {
      if (followError)
        failure(*followError);
      else
        success(followCount, followVisible);
    });
  }
  void setMuteNotification(const std::shared_ptr<IMSConversation>& conversation, bool mute,
                           std::function<void()> success, Failure failure) override {
    calls.push_back(std::string("mute ") + (mute ? "on " : "off ") + conversation->conversationID());
    pending.push_back([this, conversation, mute, success, failure] {
      if (muteError) return failure(*muteError);
      conversation->setIsMuteNotification(mute);
      success();
    });
  }
  bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) override {
    calls.push_back("save " + conversation->conversationID());
    return !refuseConfig;
  }
  // The store refuses the settings write (as a full disk does).
  bool refuseConfig = false;
  bool setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation) override {
    std::lock_guard lock(mutex);
    calls.push_back("read " + conversation->conversationID());
    return true;
  }
  bool deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation) override {
    std::lock_guard lock(mutex);
    calls.push_back("delete " + conversation->conversationID());
    return deleteSucceeds;
  }
  std::vector<std::string> callsSoFar() {
    std::lock_guard lock(mutex);
    return calls;
  }

 private:
  std::mutex mutex;
};

inline IMSMessage::Ptr officialAccountNotice(std::int64_t notifyType, const plat::Value& info) {
  auto message = std::make_shared<IMSSystemMessage>();
  message->ext.set("notifyType", notifyType);
  message->content = info.toJSON();
  return message;
}

inline IPublicAccountInfoPtr infoOf(const IMSOfficialAccount& account) {
  return PublicAccountInfoAdapter::initWithOfficialAccount(account);
}

inline std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

class PublicAccountPagesTest : public CommonUITest {
 protected:
  PublicAccountPagesTest() {
    stateful = std::make_shared<StatefulPublicAccountSDK>();
    sdk = stateful;
    PublicAccountSDK::setShared(stateful);
    pages = std::make_shared<FakePagesSDK>();
    PublicAccountPagesSDK::setShared(pages);
    installPublicAccountPageScreens();
  }
  ~PublicAccountPagesTest() override {
    pages->answerAll();
    PublicAccountPagesSDK::setShared(nullptr);
  }
  std::shared_ptr<PublicAccountDataProviderAdapter> provider() {
    return PublicAccountDataProviderAdapter::sharedInstance();
  }
  // A server notice about an official account, as the IM SDK hands it over.
  void notice(std::int64_t notifyType, std::uint64_t pspId) {
    provider()->onMessageReceived(
        officialAccountNotice(notifyType, plat::Value::dictionary({{"psp_id", pspId}})));
  }
  void unfollowElsewhere(std::uint64_t pspId) {
    std::erase_if(sdk->subscribed, [&](const IMSOfficialAccount& a) { return a.pspId == pspId; });
    notice(34, pspId);
  }
  // The texts of the labels under a view, depth first.
  static std::vector<std::string> labelsIn(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view))
      if (!label->isHidden() && !label->text().empty()) texts.push_back(label->text());
    for (const auto& subview : view->subviews())
      for (auto& t : labelsIn(subview))
        texts.push_back(std::move(t));
    return texts;
  }

  std::shared_ptr<StatefulPublicAccountSDK> stateful;
  std::shared_ptr<FakePagesSDK> pages;
};
