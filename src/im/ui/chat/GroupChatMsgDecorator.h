#pragma once
// The message-list layer of a group chat: the group's name as title, the group settings page,
// name changes, the group's removal, the banned-from-posting toast and a history cleared
// elsewhere.

#include <memory>
#include <string>

#include "im/ui/chat/MessageContentDecorator.h"

class IMSGroupObject;

class GroupChatMsgDecorator : public MessageContentDecorator {
 public:
  static constexpr const char* kNoPermissionName = "ErrorsEcRpcNoPermission";

  explicit GroupChatMsgDecorator(std::shared_ptr<IMSConversation> conversation);
  std::string className() const override { return "GroupChatMsgDecorator"; }

  void viewDidLoad() override;
  void rightHeaderButtonClick() override;
  void registerNotification() override;

  void handleNotify(const plat::Notification& notification);
  void onReceiveDeleteAllMsg(const std::shared_ptr<UiNotification>& notification);
  void onReceiveDeleteGroup(const std::shared_ptr<UiNotification>& notification);
  // The payload is the changed group's details, {"gid", "name", ...}.
  void onReceiveGroupInfoModify(const std::shared_ptr<UiNotification>& notification);
  void handleErrorsEcRpcNoPermission();

  const std::shared_ptr<IMSGroupObject>& groupInfo() const { return groupInfo_; }

 private:
  std::shared_ptr<IMSGroupObject> groupInfo_;
};

// Closes the chat page after its conversation went away: whatever it presents is dismissed, and
// the stack goes back to the page below the chat page when the chat page is in it.
void closeRemovedChat(const std::shared_ptr<plat::ViewController>& page);
