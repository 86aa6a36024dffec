#pragma once
// The message-list layer of the chat page, which the four conversation-kind layers extend. It
// owns the title view with the no-disturb icon, the header that spins while earlier messages
// load and links to the server-side history once nothing earlier is stored, the first load and
// the paging, attachment pre-loading, chat effects on load, the row array with its time tips,
// arriving messages and recalls, the new-messages button and the unread-above banner.
//
// What differs per kind is one row of the family table (ConversationFamily) handed over by the
// subclass, plus the hooks loadLastMessages, loadMessagesEarlierThan, registerNotification and
// controllerWillPopToParent. The shared message handling of the four kinds (arrival, transfer
// progress, read marking, recent-list notices, the last-message check) lives here, once.
//
// Rows, views and flags change only on the main thread; background work holds the layer weakly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/shared/IMSConversationObserver.h"
#include "im/ui/cells/IMToastBarView.h"
#include "im/ui/chat/AudioControlDelegate.h"
#include "im/ui/chat/MessageDecorator.h"
#include "im/ui/shell/IMTimeText.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NetworkReturnWatch.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class IMSConversation;
class UiNotification;

// One column of the family table of the conversation-kind layers.
struct ConversationFamily {
  // Page-view log name.
  std::string pageName;
  // The back button's analytics event (parameter "返回"); empty: the call is passed on.
  std::string backEvent;
  // Sent messages reach the list (the system page sends nothing).
  bool observesSent = true;
  // Custom messages (typing notices, shakes) reach the list; only person chats handle them.
  bool listsCustomMessages = false;
  // Transfer progress reaches the visible cells.
  bool tracksTransfers = true;
  // A redelivered message replaces every equal row, also one with a replace id (system page).
  bool replacesEveryEqualRow = false;
  // Texts are checked for chat effects as they arrive.
  bool checksEffects = true;
  // Every arriving message is marked read, the user's own too (nothing in the system page is).
  bool marksOwnRead = false;
  // The code of the recent-list notice.
  std::uint32_t recentCode = 0;
  // The code posted when the last-message check finds no message; none: not answered.
  std::optional<std::uint32_t> emptyHistoryCode;
};

class MessageContentDecorator : public MessageDecorator,
                                public IMSConversationObserver,
                                public IMToastBarViewDelegate,
                                public std::enable_shared_from_this<MessageContentDecorator> {
 public:
  static constexpr long kPageMessageCount = 15;
  static constexpr std::uint64_t kTimeTipGapSeconds = 60;
  static constexpr double kNavigationBarBottom = 64;
  static constexpr double kBannerShownHeight = 44;
  static constexpr double kBannerHiddenHeight = 12;
  static constexpr double kUnreadAreaSide = 44;
  static constexpr const char* kTaskQueueLabel = "MessageContentDecoratorTaskQueue";
  static constexpr const char* kMuteChangedName = "2654";

  MessageContentDecorator(std::shared_ptr<IMSConversation> conversation, ConversationFamily family);
  ~MessageContentDecorator() override;
  std::string className() const override { return "MessageContentDecorator"; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  const ConversationFamily& family() const { return family_; }
  std::weak_ptr<AudioControlDelegate> audioControlDelegate;

  // State (main thread).
  bool isLoading() const { return isLoading_; }
  bool isAllLoaded() const { return isAllLoaded_; }
  bool shouldLoad() const { return shouldLoad_; }
  long pageMessageCount() const { return pageMessageCount_; }
  unsigned long unreadCount() const { return unreadCount_; }
  unsigned long lastUnReadCount() const { return lastUnReadCount_; }
  const IMSMessage::Ptr& firstUnReadMsg() const { return firstUnReadMsg_; }
  const plat::ViewPtr& unreadContainerView() const { return unreadContainerView_; }
  const std::shared_ptr<plat::BadgeView>& unreadView() const { return unreadView_; }
  const std::shared_ptr<plat::Button>& unreadButton() const { return unreadButton_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  const std::shared_ptr<plat::Label>& onlineStateLable() const { return onlineStateLable_; }
  const std::shared_ptr<plat::ImageView>& noDisturbImageView() const { return noDisturbImageView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& refreshSpinner() const { return refreshSpinner_; }
  // The load-more link of the header, once shown.
  const std::shared_ptr<plat::Button>& loadMoreHistoryButton() const { return loadMoreButton_; }
  const std::shared_ptr<IMToastBarView>& lastUnReadContainerView() const { return banner_; }
  const plat::DispatchQueuePtr& taskQueue();

  // Hooks of the kinds.
  virtual std::vector<IMSMessage::Ptr> loadLastMessages();
  virtual std::vector<IMSMessage::Ptr> loadMessagesEarlierThan(const IMSMessage::Ptr& anchor);
  virtual void registerNotification() {}
  virtual void controllerWillPopToParent();

  // The page's chain.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void removeFromParentViewController() override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override;
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override;
  void leftHeaderButtonClick() override;
  void avatarDidClickOnMessage(const IMSMessage::Ptr& message) override;
  bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) override;
  void notifyRecentChange(const IMSMessage::Ptr& message) override;
  void checkRecentLastMessage(const IMSMessage::Ptr& message) override;

  // Conversation observer (main queue).
  void onMessageSend(const Message& message) override;
  void onMessageReceived(const Message& message) override;
  void onMessageFileTransmitStatusChanged(const Message& message,
                                          const std::shared_ptr<IMSFile>& file) override;
  void onRecallMessage(const Message& message) override;

  // Arrival of a sent or received message that passed the kind's filter.
  virtual void notify_ReceiveMessage(const IMSMessage::Ptr& message);

  // Loading.
  void firstLoadData();
  void startLoading();
  void stopLoading();
  void downHistoryMsg();
  void changeToLoadMoreHeaderView();
  void onClickLoadMoreHistoryBtn();
  void checkAudioAndPicture(const IMChatRows& rows);
  static void checkMessage(const IMSMessage::Ptr& message);
  void checkEffect(const IMChatRows& rows);
  void notifyRecentChangeLastMsg();
  void resumeMessagesState();
  void configNavItemTitleView();
  void updateNoDisturbImageViewConstraint();

  // New messages, recall and unread indicators.
  void addNewMessage(const IMSMessage::Ptr& message);
  void deleteReplaceMessage(const IMSMessage::Ptr& message);
  void setUnreadCount(unsigned long count);
  void unreadButtonClick();
  void setLastUnReadCount(unsigned long count);
  void lastUnReadContainerViewShow(bool show);
  void onToastBarViewClick() override;
  bool isFirstUnReadMsgPassWithFirstRow(long firstRow, long allCount);
  void scrollToFirstUnReadMsg();
  void downUnReadMsg();

  // Whether the message was sent by the signed-in user.
  static bool isMine(const IMSMessage& message);
  // Whether a system message asks to be listed ("isShow" a non-zero integer).
  static bool isShown(const IMSMessage& message);

 protected:
  // Observes the notification on the default centre for this layer's lifetime; the block runs
  // with the layer alive.
  template <class Self>
  void observe(const std::string& name, void (Self::*handler)(const plat::Notification&)) {
    std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
    plat::NotificationCenter::defaultCenter()->addObserver(
        shared_from_this(), name, [weakSelf, handler](const plat::Notification& notification) {
          if (auto self = std::dynamic_pointer_cast<Self>(weakSelf.lock())) ((*self).*handler)(notification);
        });
  }
  // The UiNotification a notification carries, if any.
  static std::shared_ptr<UiNotification> uiNotificationOf(const plat::Notification& notification);
  // Its "conversationId" payload equals this conversation's id.
  bool isForThisConversation(const UiNotification& notification) const;
  // Posts a notice of the code with status 200 and the payload on the main queue.
  static void postOnMain(std::shared_ptr<UiNotification> notification);
  // The row array and table of the page.
  IMChatRows* rows() const;
  std::shared_ptr<plat::TableView> table() const;
  // Updates the first visible cell showing an equal message.
  void updateVisibleCell(const IMSMessage::Ptr& message, bool status, const std::shared_ptr<IMSFile>& file);
  // The last message row, walking up from the bottom.
  IMSMessage::Ptr lastMessageRow() const;
  void markAllReadInBackground();

  std::shared_ptr<plat::Label> titleLable_;
  std::shared_ptr<plat::Label> onlineStateLable_;

 private:
  void layoutTitleView();
  void placeBanner();
  void appEnterForeground(const plat::Notification& notification);
  // A message of this conversation failed for being longer than the server takes: says so.
  void onMessageTooLong(const plat::Notification& notification);
  void fontSizeNotification(const plat::Notification& notification);
  void onConversationMuteStatusChange(const plat::Notification& notification);

  std::shared_ptr<IMSConversation> conversation_;
  ConversationFamily family_;
  bool isLoading_ = false;
  bool isAllLoaded_ = false;
  bool shouldLoad_ = false;
  bool firstLoadDone_ = false;
  bool markReadAfterLoad_ = false;
  long pageMessageCount_ = kPageMessageCount;
  plat::ViewPtr unreadContainerView_;
  std::shared_ptr<plat::BadgeView> unreadView_;
  std::shared_ptr<plat::Button> unreadButton_;
  std::shared_ptr<plat::ActivityIndicatorView> refreshSpinner_;
  // Attachments that failed while the network was away are asked again when it is back.
  std::unique_ptr<plat::NetworkReturnWatch> networkReturn_;
  std::shared_ptr<plat::Button> loadMoreButton_;
  unsigned long unreadCount_ = 0;
  unsigned long lastUnReadCount_ = 0;
  IMSMessage::Ptr firstUnReadMsg_;
  std::shared_ptr<plat::ImageView> noDisturbImageView_;
  plat::ViewPtr titleContainer_;
  plat::ViewPtr titleInner_;
  plat::KeyValueObservationController titleTextObservation_;
  std::shared_ptr<IMToastBarView> banner_;
  plat::DispatchQueuePtr taskQueue_;
};
