#pragma once
// The friend side of the user's directory: a conversation id names a friend when the friend
// facade's list holds a friend with that conversation; the do-not-disturb switch goes to the IM
// tool service; container events named by messages go to the event trigger the app installed.
// Official accounts are asked of the next directory, if any.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/shared/IMForwardingDirectory.h"

class IMSMyFriends;

class IMSFriendsDirectory : public IMForwardingDirectory {
 public:
  // Raises a container event; called on the IM user queue.
  using EventTrigger = std::function<void(const std::string& eventName, const plat::Value& param)>;

  IMSFriendsDirectory(std::weak_ptr<IMSMyFriends> friends, EventTrigger trigger,
                      std::shared_ptr<IMConversationDirectory> next = nullptr);

  std::optional<std::string> friendUriByConvId(const std::string& convId) override;
  void postNoDisturb(const std::string& convId, bool noDisturb, Success success, Failure failure) override;
  void triggerEvent(const std::string& eventName, const plat::Value& param) override;

 protected:
  std::shared_ptr<IMConversationDirectory> next() const override { return next_; }

 private:
  std::weak_ptr<IMSMyFriends> friends_;
  EventTrigger trigger_;
  std::shared_ptr<IMConversationDirectory> next_;
};
