#pragma once
// The directory a user's conversations resolve through. The conversation layer is made with it
// before the contact facades exist; once they do, connect() hands it the chain that answers
// (the group side, then the friend side). Until then it answers as an empty directory.

#include <memory>
#include <mutex>

#include "im/sdk/shared/IMConversationDirectory.h"

class IMSContactsDirectory : public IMConversationDirectory {
 public:
  void connect(std::shared_ptr<IMConversationDirectory> chain);

  std::optional<std::string> friendUriByConvId(const std::string& convId) override;
  std::optional<std::uint64_t> groupIdByConvId(const std::string& convId) override;
  std::optional<OfficialAccount> officialAccountByConvId(const std::string& convId) override;
  std::optional<GroupP2PDetail> groupP2PDetailByConvId(const std::string& convId) override;
  std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& convId) override;
  void checkOfficialAccount(const std::string& uid) override;
  void postNoDisturb(const std::string& convId, bool noDisturb, Success success, Failure failure) override;
  std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message) override;
  void triggerEvent(const std::string& eventName, const plat::Value& param) override;

 private:
  std::shared_ptr<IMConversationDirectory> chain() const;

  mutable std::mutex mutex_;
  std::shared_ptr<IMConversationDirectory> chain_;
};
