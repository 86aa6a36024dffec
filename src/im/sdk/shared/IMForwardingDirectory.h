#pragma once
// A link of a chain of directories: every question it does not answer itself goes to the next
// link, and past the last link it is answered as by an empty directory. A link overrides only
// what it knows (the groups, the friends, the official accounts) and forwards the rest.

#include <memory>

#include "im/sdk/shared/IMConversationDirectory.h"

class IMForwardingDirectory : public IMConversationDirectory {
 public:
  std::optional<std::string> friendUriByConvId(const std::string& convId) override;
  std::optional<std::uint64_t> groupIdByConvId(const std::string& convId) override;
  std::optional<OfficialAccount> officialAccountByConvId(const std::string& convId) override;
  std::optional<GroupP2PDetail> groupP2PDetailByConvId(const std::string& convId) override;
  std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& convId) override;
  void checkOfficialAccount(const std::string& uid) override;
  void postNoDisturb(const std::string& convId, bool noDisturb, Success success, Failure failure) override;
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message) override;
  IMNoticeOutcome applyNotice(const std::shared_ptr<IMSMessage>& message) override;
  void triggerEvent(const std::string& eventName, const plat::Value& param) override;

 protected:
  // The link questions are forwarded to; none past the last one.
  virtual std::shared_ptr<IMConversationDirectory> next() const = 0;
};
