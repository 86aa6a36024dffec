#pragma once
// The head link of the recent page's chain: follows the IM SDK's message callbacks (sent,
// received, read, recalled, batches, inbox batches, unread changes) and the IM UI's notifications
// (history cleared, last message changed, conversation removed, put on top, no-disturb changed,
// all read), keeps the page's entries current, plays the new-message alert and, in the
// background, presents a local notification. Callbacks on the main queue; notifications from any
// thread are moved to the main thread.

#include <map>
#include <memory>
#include <string>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/recent/RecentDecorator.h"
#include "platform/dispatch/DispatchQueue.h"

class IMSMessage;
class UiNotification;

class RecentConversationDecorator : public RecentDecorator, public IMSObserver {
 public:
  static constexpr const char* kPushQueueLabel = "push.queue";
  static constexpr const char* kHeldBackKeyPrefix = "RECENTLIST_DUMMY_DELETE-";
  static constexpr const char* kLocalNotificationSound = "breed.wav";

  RecentConversationDecorator(std::weak_ptr<RecentViewController> controller,
                              std::shared_ptr<RecentDecorator> previous);
  std::string name() const override { return "RecentConversationDecorator"; }

  void registerNotification() override;
  void historyDataDidLoad() override;

  void onMessageSend(const Message& message) override;
  void onMessageReceived(const Message& message) override;
  void onBatchMessageReceived(const Messages& messages, std::int32_t remain) override;
  void onInboxMessageReceived(const Messages& messages, std::int32_t remain) override;
  void onUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) override;
  void onMessageRead(const Message& message) override;
  void onRecallMessage(const Message& message) override;

  void handleMessageReceived(const Message& message, bool isNeedRefresh);
  // Typing notices and the like are not content: only shake-window messages among the custom ones.
  static bool counts(const IMSMessage& message);
  static bool isShakeWindowMessage(const IMSMessage& message);
  static bool isMySelf(const std::string& uriString);
  // The held-back key of the signed-in user.
  static std::string heldBackKey();
  const plat::DispatchQueuePtr& localPushQueue() const { return localPushQueue_; }

 private:
  void handleNotify(const std::shared_ptr<UiNotification>& notification);
  void notifyReceiveMessage(const Message& message, bool isNeedRefresh);
  void handleMessage(const Message& message);
  void pushMsgInLocal(const Message& message);
  void keep(const Messages& messages);
  void applyBatch();
  void onReceiveDeleteConversationMessage(const std::shared_ptr<UiNotification>& notification);
  void onReceiveResetConversationMessage(const std::shared_ptr<UiNotification>& notification);
  void onReceivePutTopChatMsg();
  void onReceiveMuteChatMsg(const std::shared_ptr<UiNotification>& notification);
  void onReceiveSetAllMsgReaded();
  std::weak_ptr<RecentConversationDecorator> weakSelf();

  plat::DispatchQueuePtr localPushQueue_;
  std::map<std::string, std::shared_ptr<IMSMessage>> batchCache_;
};
