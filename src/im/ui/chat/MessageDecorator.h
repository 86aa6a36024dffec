#pragma once
// The base of every behaviour layer of the chat page. The page holds the outermost layer; each
// layer holds the one inward of it (`previousDecorator`) and knows the page weakly. Every call of
// the base only hands the same call to the previous layer; a subclass overrides what it cares
// about and calls the base to keep the chain going.

#include <memory>
#include <string>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/base/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

class MessageViewController;

class MessageDecorator {
 public:
  virtual ~MessageDecorator();
  virtual std::string className() const { return "MessageDecorator"; }

  const std::shared_ptr<MessageDecorator>& previousDecorator() const { return previousDecorator_; }
  void setPreviousDecorator(std::shared_ptr<MessageDecorator> previous) {
    previousDecorator_ = std::move(previous);
  }
  // Null once the page is gone.
  std::shared_ptr<MessageViewController> controller() const { return controller_.lock(); }
  void setController(const std::shared_ptr<MessageViewController>& controller) { controller_ = controller; }

  virtual void viewDidLoad();
  virtual void viewWillAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewDidDisappear(bool animated);
  virtual void removeFromParentViewController();
  virtual void didReceiveMemoryWarning();
  virtual void scrollViewWillBeginDragging(plat::ScrollView& scrollView);
  virtual void scrollViewDidScroll(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDecelerating(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate);
  virtual void scrollViewDidScrollToTop(plat::ScrollView& scrollView);
  virtual void didBeginLoadData();
  virtual void didEndLoadData();
  virtual void leftHeaderButtonClick();
  virtual void rightHeaderButtonClick();
  virtual void avatarDidClickOnMessage(const IMSMessage::Ptr& message);
  virtual void avatarLongPressOnMessage(const IMSMessage::Ptr& message);
  virtual void stopPlayAudio();
  // Whether a layer has set the avatar; false when no layer does.
  virtual bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message);
  // The message that is now the conversation's last one.
  virtual void notifyRecentChange(const IMSMessage::Ptr& message);
  virtual void checkRecentLastMessage(const IMSMessage::Ptr& message);

 private:
  std::shared_ptr<MessageDecorator> previousDecorator_;
  std::weak_ptr<MessageViewController> controller_;
};
