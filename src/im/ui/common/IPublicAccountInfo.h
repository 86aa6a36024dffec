#pragma once
// What the IM screens know of an official (public) account: its identity, texts, state and the
// preview of its conversation's latest message. Two infos of one account are equal (isEqual by
// publicId), whatever object each wraps.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct IMSOfficialAccount;

class IPublicAccountInfo {
 public:
  virtual ~IPublicAccountInfo() = default;

  // The preview computed off the main thread and handed over on the main queue.
  virtual void getLastMessageWithCompletion(
      std::function<void(const std::optional<std::string>& text)> completion) = 0;
  // The preview computed now (reads the message database).
  virtual std::optional<std::string> getLastMessage() = 0;
  virtual std::optional<IMSOfficialAccount> getOfficialAccount() const = 0;
  // Nothing for an info without an account.
  virtual std::optional<std::uint64_t> publicId() const = 0;
  virtual std::optional<std::string> name() const = 0;
  virtual bool isAuth() const = 0;
  virtual std::optional<std::string> desc() const = 0;
  // What avatar views and conversations take: the wrapped account.
  virtual std::optional<IMSOfficialAccount> avatarUserInfo() const = 0;
  virtual std::optional<IMSOfficialAccount> conversationUserInfo() const = 0;
  virtual std::optional<std::string> conversationId() const = 0;
  // 1 to 7 by the register-type text; nothing for any other text.
  virtual std::optional<long> registerType() const = 0;
  virtual std::optional<std::string> spell() const = 0;
  virtual std::optional<std::string> spellIndex() const = 0;
  virtual bool isCancel() const = 0;
  virtual bool isEnterpriseisAccount() const = 0;
  // Every account but an enterprise one is visible; an enterprise one as the SDK says.
  virtual bool isVisible() const = 0;
  virtual const std::optional<std::string>& lastMessage() const = 0;
  virtual void setLastMessage(std::optional<std::string> text) = 0;
  virtual std::optional<std::string> appId() const = 0;

  virtual bool isEqual(const IPublicAccountInfo& other) const = 0;
  virtual std::size_t hash() const = 0;
};

using IPublicAccountInfoPtr = std::shared_ptr<IPublicAccountInfo>;

// Equality by account, for lookups in lists of infos.
inline bool samePublicAccount(const IPublicAccountInfoPtr& a, const IPublicAccountInfoPtr& b) {
  if (!a || !b) return !a && !b;
  return a->isEqual(*b);
}
