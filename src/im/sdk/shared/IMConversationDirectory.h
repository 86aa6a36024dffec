#pragma once
// What the conversation layer asks of the contact facades (friends, groups, official accounts)
// and of the container: resolving what a conversation id is, the do-not-disturb switch at the
// server, the group and friend notices carried in system messages and the container events
// carried in "event/json" messages. The contact layer implements it; until it does, every
// lookup finds nothing and every request fails.
//
// The lookups are called from the main thread (screens asking for a conversation) as well as the
// IM queues: they answer from the facades' caches and never wait for the server on the main
// thread (a missing record is fetched in the background and found on a later request).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/shared/IMNoticeOutcome.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSMessage;

class IMConversationDirectory {
 public:
  struct OfficialAccount {
    std::string name;
    std::string uri;
  };
  // The detail of a two-person group conversation: its group and both members' ids.
  struct GroupP2PDetail {
    std::uint64_t gid = 0;
    std::string member1;
    std::string member2;
  };
  struct EntityGroupInfo {
    std::string groupId;
    std::int64_t type = 0;
  };
  using Success = std::function<void(const plat::Value& answer)>;
  using Failure = std::function<void(const plat::Error& error)>;

  virtual ~IMConversationDirectory() = default;

  // The uri of the friend whose conversation this is.
  virtual std::optional<std::string> friendUriByConvId(const std::string& /*convId*/) { return std::nullopt; }
  // The id of the group whose conversation this is.
  virtual std::optional<std::uint64_t> groupIdByConvId(const std::string& /*convId*/) { return std::nullopt; }
  virtual std::optional<OfficialAccount> officialAccountByConvId(const std::string& /*convId*/) {
    return std::nullopt;
  }
  virtual std::optional<GroupP2PDetail> groupP2PDetailByConvId(const std::string& /*convId*/) {
    return std::nullopt;
  }
  virtual std::optional<EntityGroupInfo> entityGroupInfoByConvId(const std::string& /*convId*/) {
    return std::nullopt;
  }
  // A message arrived from an official account: the facade refreshes what it knows of it.
  virtual void checkOfficialAccount(const std::string& /*uid*/) {}

  // Switches do-not-disturb of a conversation at the server; answers on any queue.
  virtual void postNoDisturb(const std::string& /*convId*/, bool /*noDisturb*/, Success /*success*/,
                             Failure failure) {
    if (failure) failure(plat::Error("im", 501, plat::Value::dictionary({{"error", "no contact service"}})));
  }

  // Applies a group or friend notice; answers the message to keep (with its notice dictionary)
  // or nothing when the notice is fully handled.
  virtual std::shared_ptr<IMSMessage> handleGrpMessage(const std::shared_ptr<IMSMessage>& message) {
    return message;
  }
  // The same, with whether the notice's changes were all written (see IMNoticeOutcome).
  virtual IMNoticeOutcome applyNotice(const std::shared_ptr<IMSMessage>& message) {
    return IMNoticeOutcome(handleGrpMessage(message));
  }
  // Raises a container event named by a message.
  virtual void triggerEvent(const std::string& /*eventName*/, const plat::Value& /*param*/) {}
};
