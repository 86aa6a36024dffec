#pragma once
// The one account info of the IM screens: an SDK official account as the SDK handed it over.
// The SDK hands out accounts as values, so an adapter holds the copy it was made with; pages that
// need the newest state ask the provider again (every provider answer is a fresh adapter).

#include <optional>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/base/Object.h"

class PublicAccountInfoAdapter : public plat::Object, public IPublicAccountInfo {
 public:
  // Nothing gives an info whose every answer is nothing, false or 0.
  explicit PublicAccountInfoAdapter(std::optional<IMSOfficialAccount> account);
  static std::shared_ptr<PublicAccountInfoAdapter> initWithOfficialAccount(
      std::optional<IMSOfficialAccount> account) {
    return std::make_shared<PublicAccountInfoAdapter>(std::move(account));
  }
  std::string className() const override { return "PublicAccountInfoAdapter"; }

  const std::optional<IMSOfficialAccount>& officalAccount() const { return officalAccount_; }

  void getLastMessageWithCompletion(
      std::function<void(const std::optional<std::string>& text)> completion) override;
  std::optional<std::string> getLastMessage() override;
  std::optional<IMSOfficialAccount> getOfficialAccount() const override { return officalAccount_; }
  std::optional<std::uint64_t> publicId() const override;
  std::optional<std::string> name() const override;
  bool isAuth() const override;
  std::optional<std::string> desc() const override;
  std::optional<IMSOfficialAccount> avatarUserInfo() const override { return officalAccount_; }
  std::optional<IMSOfficialAccount> conversationUserInfo() const override { return officalAccount_; }
  std::optional<std::string> conversationId() const override;
  std::optional<long> registerType() const override;
  std::optional<std::string> spell() const override;
  std::optional<std::string> spellIndex() const override;
  bool isCancel() const override;
  bool isEnterpriseisAccount() const override;
  bool isVisible() const override;
  const std::optional<std::string>& lastMessage() const override { return lastMessage_; }
  void setLastMessage(std::optional<std::string> text) override { lastMessage_ = std::move(text); }
  std::optional<std::string> appId() const override;

  // Equal to any adapter of the same publicId (two without an account are equal too).
  bool isEqual(const IPublicAccountInfo& other) const override;
  std::size_t hash() const override;

  // The register-type texts the server sends, as numbers; nothing for any other text.
  static std::optional<long> registerTypeFromText(const std::string& text);

 private:
  std::optional<IMSOfficialAccount> officalAccount_;
  std::optional<std::string> lastMessage_;
};
