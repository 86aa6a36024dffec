#pragma once
// The tail link of the recent page's chain: keeps the list in step with the user's groups and
// subscribed official accounts. Once both lists have been loaded (notices 14 and 31) it drops the
// entries of groups and accounts that are gone and brings back the entries the conversation link
// held back while the lists were loading; afterwards it follows the server's notices about groups
// and accounts. A notice changes the list only when a server sent it and it names a conversation
// of its own kind; a list that cannot be read is never taken for an empty one. An account that
// joins the followed list (followed again, say) has its row redrawn with its name and picture.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/recent/RecentDecorator.h"

class IMSSystemMessage;
struct GroupDetailInfo;

class RecentCommonDecorator : public RecentDecorator, public IMSObserver {
 public:
  // Posted with the group id (unsigned 64-bit) as the object when a group's avatar changed.
  static constexpr const char* kGroupIconChangedNotification = "4500";
  static constexpr std::uint32_t kNeedRefresh = 2001;
  static constexpr std::uint32_t kConversationRemoved = 2608;
  static constexpr std::uint32_t kGroupDetailChanged = 2634;

  // Notice types (`notifyType` of a system message).
  enum NoticeType : std::int64_t {
    kGroupListSynchronised = 14,
    kGroupDismissed = 16,
    kGroupInfoChanged = 23,
    kRemovedFromGroup = 29,
    kLeftGroup = 30,
    kAccountUnsubscribed = 34,
    kOfficialAccountsLoaded = 31,
    kNoDisturbListLoaded = 40,
    kGroupAvatarChanged = 45,
  };

  using RecentDecorator::RecentDecorator;
  std::string name() const override { return "RecentCommonDecorator"; }

  void registerNotification() override;
  void historyDataDidLoad() override;
  void onMessageReceived(const Message& message) override;
  void onBatchMessageReceived(const Messages& messages, std::int32_t remain) override;

  void synchroRecentlist();
  void modifyCurRecentList(const std::shared_ptr<IMSSystemMessage>& notice);
  // Empties the conversation's settings, marks it read, deletes its messages and saves; only
  // when all three went through is it removed and 2608 posted. Answers whether it was removed.
  static bool setNotificationWithContactId(const std::string& conversationId);
  // Makes the cached avatar stale one second after its date (drops it on systems before 8.0)
  // and forgets the address in the redirect cache.
  static void refreshGroupAvatar(const std::string& address);
  static void notifyGroupDetailModify(const std::optional<GroupDetailInfo>& detail);

  bool isGroupListInit() const { return isGroupListInit_; }
  bool isOfficialAccountInit() const { return isOfficialAccountInit_; }
  const std::map<std::string, Message>& batchCache() const { return batchCache_; }

 private:
  void onReceiveNeedRefresh();
  void onAccountAdded(const std::string& conversationId);
  void reloadPage();
  std::weak_ptr<RecentCommonDecorator> weakSelf();

  std::map<std::string, Message> batchCache_;
  bool isGroupListInit_ = false;
  bool isOfficialAccountInit_ = false;
};
