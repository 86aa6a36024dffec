#pragma once
// The only layer of a system-notice page (group, friend and public-account notices, agents): the
// list takes the whole page, the title names the sender, and the header button clears every
// notice.

#include <memory>
#include <string>

#include "im/ui/chat/MessageContentDecorator.h"
#include "platform/ui/AlertView.h"

class SystemMessageDecorator : public MessageContentDecorator, public plat::AlertViewDelegate {
 public:
  explicit SystemMessageDecorator(std::shared_ptr<IMSConversation> conversation);
  std::string className() const override { return "SystemMessageDecorator"; }

  void viewDidLoad() override;
  void rightHeaderButtonClick() override;
  void registerNotification() override;
  void avatarDidClickOnMessage(const IMSMessage::Ptr& message) override;

  void handleNotify(const plat::Notification& notification);
  void onReceiveDeleteAllSystermMsg(const std::shared_ptr<UiNotification>& notification);
  void reloadTable();
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;

 private:
  std::shared_ptr<plat::ActionSheet> sheet_;
};
