#include "im/sdk/services/IMSContactsDirectory.h"

void IMSContactsDirectory::connect(std::shared_ptr<IMConversationDirectory> chain) {
  std::lock_guard lock(mutex_);
  chain_ = std::move(chain);
}

std::shared_ptr<IMConversationDirectory> IMSContactsDirectory::chain() const {
  std::lock_guard lock(mutex_);
  return chain_;
}

std::optional<std::string> IMSContactsDirectory::friendUriByConvId(const std::string& convId) {
  const auto c = chain();
  return c ? c->friendUriByConvId(convId) : std::nullopt;
}

std::optional<std::uint64_t> IMSContactsDirectory::groupIdByConvId(const std::string& convId) {
  const auto c = chain();
  return c ? c->groupIdByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::OfficialAccount> IMSContactsDirectory::officialAccountByConvId(
    const std::string& convId) {
  const auto c = chain();
  return c ? c->officialAccountByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::GroupP2PDetail> IMSContactsDirectory::groupP2PDetailByConvId(
    const std::string& convId) {
  const auto c = chain();
  return c ? c->groupP2PDetailByConvId(convId) : std::nullopt;
}

std::optional<IMConversationDirectory::EntityGroupInfo> IMSContactsDirectory::entityGroupInfoByConvId(
    const std::string& convId) {
  const auto c = chain();
  return c ? c->entityGroupInfoByConvId(convId) : std::nullopt;
}

void IMSContactsDirectory::checkOfficialAccount(const std::string& uid) {
  if (const auto c = chain()) c->checkOfficialAccount(uid);
}

void IMSContactsDirectory::postNoDisturb(const std::string& convId, bool noDisturb, Success success,
                                         Failure failure) {
  if (const auto c = chain())
    return c->postNoDisturb(convId, noDisturb, std::move(success), std::move(failure));
  IMConversationDirectory::postNoDisturb(convId, noDisturb, std::move(success), std::move(failure));
}

std::shared_ptr<IMSMessage> IMSContactsDirectory::handleGrpMessage(
    const std::shared_ptr<IMSMessage>& message) {
  const auto c = chain();
  return c ? c->handleGrpMessage(message) : message;
}

void IMSContactsDirectory::triggerEvent(const std::string& eventName, const plat::Value& param) {
  if (const auto c = chain()) c->triggerEvent(eventName, param);
}
