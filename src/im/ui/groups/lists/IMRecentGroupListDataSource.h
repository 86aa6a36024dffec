#pragma once
// The user's groups that have a group chat in the conversation list, in that list's order
// (pinned first, then the most recently active). The list is derived anew at every rebuild from
// the conversations and the local group table, on the serial "IMRecentGroupListDataSourceTaskQueue",
// and published on the main queue as an immutable snapshot that replaces the last one whole
// (observable key "recentGroupList"; every rebuild publishes, an empty list too).
//
// Rebuilds follow the group notices (system notices of types 15, 16, 17, 23, 27, 29 and 30),
// every sent or received message of a group conversation and the removal of a conversation
// (the UI notification 2608). A message of any other conversation causes none.

#include <cstdint>
#include <memory>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "platform/base/Guarded.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/KeyValueObserving.h"

class IMSConversation;

// A published list: never changed once made.
using IMSGroupList = std::shared_ptr<const std::vector<IMSGroup>>;

class IMRecentGroupListDataSource : public plat::KeyValueObject, public IMSObserver {
 public:
  static constexpr const char* kTaskQueueLabel = "IMRecentGroupListDataSourceTaskQueue";
  static constexpr const char* kRecentGroupListKey = "recentGroupList";

  // Registers with the IM client and the notification centre.
  static std::shared_ptr<IMRecentGroupListDataSource> init();
  IMRecentGroupListDataSource();
  ~IMRecentGroupListDataSource() override;
  std::string className() const override { return "IMRecentGroupListDataSource"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  // The current snapshot (never null); safe to read from any thread.
  IMSGroupList recentGroupList() const { return list_.get(); }
  // Queues a rebuild.
  void refreshRecentGroupList();
  // The list from the conversations and groups given, in conversation order (the conversations
  // are sorted here).
  static std::vector<IMSGroup> recentGroups(std::vector<std::shared_ptr<IMSConversation>> groupConversations,
                                            const std::vector<IMSGroup>& groups);

  void onMessageReceived(const Message& message) override;
  void onMessageSend(const Message& message) override;
  void handleNotify(const plat::Notification& notification);
  // A rebuild when the message's conversation is a group conversation (looked up off the main queue).
  void handleMessage(const Message& message);

 private:
  std::weak_ptr<IMRecentGroupListDataSource> weakSelf();
  void rebuild();
  void publish(IMSGroupList list);

  std::shared_ptr<plat::DispatchQueue> taskQueue_;
  plat::Guarded<IMSGroupList> list_;
};
