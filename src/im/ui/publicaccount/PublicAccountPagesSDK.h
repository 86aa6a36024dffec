#pragma once
// What the public-account detail page asks of the IM SDK itself, behind one narrow interface: the
// account's follower information and its conversation's no-disturb flag, put-on-top settings and
// stored messages. The real one (the default) calls the SDK; tests put a double in its place.
// Follower and no-disturb answers arrive on the main queue; the rest answers before returning.

#include <functional>
#include <memory>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSConversation;

class PublicAccountPagesSDK {
 public:
  using Failure = std::function<void(const plat::Error& error)>;

  virtual ~PublicAccountPagesSDK() = default;

  static std::shared_ptr<PublicAccountPagesSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<PublicAccountPagesSDK> sdk);

  // The follower count (a number, or null) and whether the account shows it.
  virtual void getFollowInfo(const IMSOfficialAccount& account,
                             std::function<void(const plat::Value& count, bool visible)> success,
                             Failure failure);
  virtual void setMuteNotification(const std::shared_ptr<IMSConversation>& conversation, bool mute,
                                   std::function<void()> success, Failure failure);
  // Saves the conversation's settings (its ext among them) for the signed-in user.
  [[nodiscard]] virtual bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation);
  // May run on any queue.
  [[nodiscard]] virtual bool setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation);
  [[nodiscard]] virtual bool deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation);
};
