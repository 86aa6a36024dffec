/*
 * Passes official-account questions to the facade while it lives; once the weak reference expires,
 * lookups find nothing and checks do nothing. An empty conversation id is answered here without
 * asking the facade.
 */
#include "im/sdk/services/IMSOfficialAccountsDirectory.h"

#include "im/sdk/contacts/IMSMyOfficialAccounts.h"

IMSOfficialAccountsDirectory::IMSOfficialAccountsDirectory(std::weak_ptr<IMSMyOfficialAccounts> accounts)
    : accounts_(std::move(accounts)) {}

std::optional<IMConversationDirectory::OfficialAccount> IMSOfficialAccountsDirectory::officialAccountByConvId(
    const std::string& convId) {
  const auto accounts = accounts_.lock();
  return accounts && !convId.empty() ? accounts->officialAccountByConvId(convId) : std::nullopt;
}

void IMSOfficialAccountsDirectory::checkOfficialAccount(const std::string& uid) {
  if (const auto accounts = accounts_.lock()) accounts->checkOfficialAccount(uid);
}
