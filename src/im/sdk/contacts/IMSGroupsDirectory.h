#pragma once
// The group side of the conversation layer's directory: group ids from the group table, entity
// groups and two-person details from the group facade's memory, and system notices handed to the
// group notice handler. What is not known yet is fetched from the server: at once off the main
// thread (the receive path, which drops a message it cannot place), in the background on the
// main thread (found on a later request), so no screen waits for the server. Everything about friends,
// official accounts and container events goes to the next directory (the friend side), if any.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/shared/IMForwardingDirectory.h"

class IMSMyGroups;
class MyGroupsCoreMessageHandle;

class IMSGroupsDirectory : public IMForwardingDirectory {
 public:
  IMSGroupsDirectory(std::weak_ptr<IMSMyGroups> groups, std::shared_ptr<MyGroupsCoreMessageHandle> notices,
                     std::shared_ptr<IMConversationDirectory> next = nullptr);

  std::optional<std::uint64_t> groupIdByConvId(const std::string& convId) override;
  std::optional<GroupP2PDetail> groupP2PDetailByConvId(const std::string& convId) override;
  std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& convId) override;
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message) override;
  IMNoticeOutcome applyNotice(const std::shared_ptr<IMSMessage>& message) override;

 protected:
  std::shared_ptr<IMConversationDirectory> next() const override { return next_; }

 private:
  std::weak_ptr<IMSMyGroups> groups_;
  std::shared_ptr<MyGroupsCoreMessageHandle> notices_;
  std::shared_ptr<IMConversationDirectory> next_;
};
