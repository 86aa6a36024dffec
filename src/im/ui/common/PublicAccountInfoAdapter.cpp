#include "im/ui/common/PublicAccountInfoAdapter.h"

#include <array>
#include <utility>

#include "im/ui/common/PublicAccountSDK.h"
#include "platform/dispatch/DispatchQueue.h"

PublicAccountInfoAdapter::PublicAccountInfoAdapter(std::optional<IMSOfficialAccount> account)
    : officalAccount_(std::move(account)) {}

void PublicAccountInfoAdapter::getLastMessageWithCompletion(
    std::function<void(const std::optional<std::string>& text)> completion) {
  std::weak_ptr<PublicAccountInfoAdapter> weak =
      std::static_pointer_cast<PublicAccountInfoAdapter>(shared_from_this());
  plat::DispatchQueue::global()->async([weak, completion = std::move(completion)] {
    std::optional<std::string> text;
    if (const auto self = weak.lock()) text = self->getLastMessage();
    plat::dispatchMainAsync([completion, text] {
      if (completion) completion(text);
    });
  });
}

std::optional<std::string> PublicAccountInfoAdapter::getLastMessage() {
  const auto id = conversationId();
  if (!id || id->empty()) return std::nullopt;
  return PublicAccountSDK::shared()->lastMessagePreview(*id);
}

std::optional<std::uint64_t> PublicAccountInfoAdapter::publicId() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->pspId;
}

std::optional<std::string> PublicAccountInfoAdapter::name() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->name;
}

bool PublicAccountInfoAdapter::isAuth() const {
  return officalAccount_ && officalAccount_->isAuth;
}

std::optional<std::string> PublicAccountInfoAdapter::desc() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->content;
}

std::optional<std::string> PublicAccountInfoAdapter::conversationId() const {
  if (!officalAccount_ || officalAccount_->converId.empty()) return std::nullopt;
  return officalAccount_->converId;
}

std::optional<long> PublicAccountInfoAdapter::registerTypeFromText(const std::string& text) {
  // "GOVENMENT" is spelled as the server sends it.
  static constexpr std::array<std::pair<const char*, long>, 7> kTypes{{{"PERSONAL", 1},
                                                                       {"GOVENMENT", 2},
                                                                       {"MEDIA", 3},
                                                                       {"ENTERPRISE", 4},
                                                                       {"OTHERS", 5},
                                                                       {"EDUCATIONAL", 6},
                                                                       {"ASSOCIATION", 7}}};
  for (const auto& [name, number] : kTypes)
    if (text == name) return number;
  return std::nullopt;
}

std::optional<long> PublicAccountInfoAdapter::registerType() const {
  if (!officalAccount_) return std::nullopt;
  return registerTypeFromText(officalAccount_->registerType);
}

std::optional<std::string> PublicAccountInfoAdapter::spell() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->spell;
}

std::optional<std::string> PublicAccountInfoAdapter::spellIndex() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->spellIndex;
}

bool PublicAccountInfoAdapter::isCancel() const {
  return officalAccount_ && officalAccount_->status == IMSOfficialAccount::kStatusCancelled;
}

bool PublicAccountInfoAdapter::isEnterpriseisAccount() const {
  return officalAccount_ && officalAccount_->type == IMSOfficialAccount::kTypeEnterprise;
}

bool PublicAccountInfoAdapter::isVisible() const {
  if (!officalAccount_) return false;
  return !isEnterpriseisAccount() || officalAccount_->isVisible;
}

std::optional<std::string> PublicAccountInfoAdapter::appId() const {
  if (!officalAccount_) return std::nullopt;
  return officalAccount_->appId;
}

bool PublicAccountInfoAdapter::isEqual(const IPublicAccountInfo& other) const {
  if (&other == this) return true;
  if (!dynamic_cast<const PublicAccountInfoAdapter*>(&other)) return false;
  return publicId() == other.publicId();
}

std::size_t PublicAccountInfoAdapter::hash() const {
  return std::hash<std::uint64_t>{}(publicId().value_or(0));
}
