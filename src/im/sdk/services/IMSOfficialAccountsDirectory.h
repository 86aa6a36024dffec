#pragma once
// The official-account side of the user's directory: a conversation id names an official account
// the user follows, and a message from an official account not yet followed has the facade look
// it up. Everything else is answered as by an empty directory.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/shared/IMConversationDirectory.h"

class IMSMyOfficialAccounts;

class IMSOfficialAccountsDirectory : public IMConversationDirectory {
 public:
  explicit IMSOfficialAccountsDirectory(std::weak_ptr<IMSMyOfficialAccounts> accounts);

  std::optional<OfficialAccount> officialAccountByConvId(const std::string& convId) override;
  // Blocks on the official-account service: the receive path calls it on the IM user queue.
  void checkOfficialAccount(const std::string& uid) override;

 private:
  std::weak_ptr<IMSMyOfficialAccounts> accounts_;
};
