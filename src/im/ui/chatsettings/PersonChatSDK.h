#pragma once
// What the person chat settings page asks of the IM SDK and the user centre, behind one narrow
// interface: the real one (the default) talks to IMSManager's friend facade, the conversation and
// the user-information cache; tests put a double in its place.
//
// Friend reads answer before they return; friend writes and the mute call answer on the main
// queue. Without a running IM service every friend call fails at once with the SDK's not-ready
// error. Calls marked "may block" never run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSConversation;
class IMSObserver;

class PersonChatSDK {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using Done = std::function<void()>;

  virtual ~PersonChatSDK() = default;

  static std::shared_ptr<PersonChatSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<PersonChatSDK> sdk);

  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);

  // The friend facade: the whole blacklist and every friend of every group.
  virtual void getBlackList(const std::function<void(const std::vector<std::string>&)>& success,
                            const Failure& failure);
  virtual void getFriendList(const std::function<void(const std::vector<IMSFriend>&)>& success,
                             const Failure& failure);
  virtual void addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure);
  virtual void removeFriend(const std::string& uri, const Done& success, const Failure& failure);
  virtual void getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                            const Failure& failure);

  // The organisation of the user's node from the user-information cache (may block); nothing,
  // with the error, when the user cannot be read.
  virtual std::optional<std::uint64_t> userOrganizationId(std::uint64_t uid, plat::Error* error);
  // The signed-in user's organisation (may block); 0 without one.
  virtual std::uint64_t currentOrganizationId();

  // The conversation: the per-user settings file, the server's no-disturb setting and the
  // stored messages.
  [[nodiscard]] virtual bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation);
  virtual void setMuteNotification(const std::shared_ptr<IMSConversation>& conversation, bool mute,
                                   const Done& success, const Failure& failure);
  [[nodiscard]] virtual bool setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation);
  [[nodiscard]] virtual bool deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation);
  virtual std::vector<IMSMessage::Ptr> getAllPictureMessage(
      const std::shared_ptr<IMSConversation>& conversation);

  // The IM user's temporary folder; empty without a running IM service.
  virtual std::string tmpPath();
};
